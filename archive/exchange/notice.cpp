/*
 * Shows the exchange's notices through the shared dialog service; the two overloads differ in that
 * one takes a parent window and the other its own title.
 */
#include "archive/exchange/notice.h"

#include "core/globals.h"
#include "platform/dialogs.h"

namespace archive {

void AvvisoScambio(const QString& testo, QWidget* parent) {
    platform::dialogs().MsgBox(testo, platform::MsgButtons::OK, platform::MsgIcon::Exclamation,
                               core::g::TitoloProgramma, parent);
}

void AvvisoScambio(const QString& testo, const QString& titolo) {
    platform::dialogs().MsgBox(testo, platform::MsgButtons::OK, platform::MsgIcon::Exclamation,
                               titolo);
}

} // namespace archive
