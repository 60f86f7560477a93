/*
 * Makes the window's labels, either from the label library or as a plain QLabel, and marks each
 * with a dynamic property, so that `EUnaEtichetta` can recognise both kinds although they share no
 * label class.
 */
#include "masttable/device_window/window_parts.h"

#include "core/window_style.h"
#include "platform/control_registry.h"
#include "shell/main_controls.h"

#include <QLabel>

namespace masttable {

namespace {

constexpr char ProprietaEtichetta[] = "EtichettaFrmDevice";

} // namespace

QWidget* Etichetta(QWidget* dove, const char* nome, const QString& caption, int x, int y,
                   int larghezza) {
    QWidget* etichetta = platform::CreateControl("Pro_Holtex.Holtex", dove);
    if (etichetta != nullptr) {
        etichetta->setProperty("Caption", caption);
    } else {
        etichetta = new QLabel(caption, dove); // the label library is missing
    }
    etichetta->setProperty(ProprietaEtichetta, true);
    core::ImpostaColoreCaption(etichetta, ColoreTestoPulsanti);
    return shell::Placed(etichetta, nome, x, y, larghezza, 300);
}

bool EUnaEtichetta(const QWidget* controllo) {
    // A widget without the property gives an invalid QVariant, which reads as false.
    return controllo->property(ProprietaEtichetta).toBool();
}

} // namespace masttable
