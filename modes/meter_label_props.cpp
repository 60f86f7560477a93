/*
 * Gives callers one way to set and read a label whatever its class. A QLabel goes through its own
 * setters, another widget keeps the values in the dynamic properties "Caption" and "Font", and
 * reading looks in the same place. A null control is ignored, or reads as empty or not visible.
 */
#include "modes/meter_label_props.h"

#include <QFont>
#include <QLabel>
#include <QVariant>
#include <QWidget>

namespace modes {

void ImpostaCaption(QWidget* etichetta, const QString& testo) {
    if (etichetta == nullptr)
        return;
    if (auto* semplice = qobject_cast<QLabel*>(etichetta))
        semplice->setText(testo);
    else
        etichetta->setProperty("Caption", testo);
}

QString CaptionDi(const QWidget* etichetta) {
    if (etichetta == nullptr)
        return {};
    if (const auto* semplice = qobject_cast<const QLabel*>(etichetta))
        return semplice->text();
    return etichetta->property("Caption").toString();
}

void ImpostaDimFont(QWidget* etichetta, int punti) {
    if (etichetta == nullptr)
        return;
    QFont font = etichetta->font();
    // A font kept in the property goes before the widget's own, so only the size changes.
    if (const QVariant proprio = etichetta->property("Font"); proprio.canConvert<QFont>())
        font = proprio.value<QFont>();
    font.setPointSize(punti);
    if (qobject_cast<QLabel*>(etichetta))
        etichetta->setFont(font);
    else
        etichetta->setProperty("Font", font);
}

bool Visibile(const QWidget* controllo) {
    return controllo != nullptr && !controllo->isHidden();
}

} // namespace modes
