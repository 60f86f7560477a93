/*
 * Reads the text a control shows, whatever its class, by trying a "Caption" property first and
 * then the known Qt classes in turn.
 */
#include "reports/main_window_controls.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace reports::mw {

QString TestoControllo(const QWidget* controllo) {
    if (!controllo)
        return {};
    // A caption that exists but is empty is still valid and ends the search with empty text.
    if (const QVariant caption = controllo->property("Caption"); caption.isValid())
        return caption.toString();
    if (const auto* combo = qobject_cast<const QComboBox*>(controllo))
        return combo->currentText();
    if (const auto* box = qobject_cast<const QLineEdit*>(controllo))
        return box->text();
    if (const auto* pulsante = qobject_cast<const QAbstractButton*>(controllo))
        return pulsante->text();
    if (const auto* etichetta = qobject_cast<const QLabel*>(controllo))
        return etichetta->text();
    return {};
}

} // namespace reports::mw
