/*
 * Builds two pairs of line and label on the picture, and a horizontal scroll bar that belongs to
 * the picture's parent. Everything starts hidden, and nothing is made when the picture is missing.
 */
#include "shell/sweep_zoom_controls.h"

#include "platform/app_font.h"
#include "platform/control_registry.h"
#include "platform/picture_box.h"
#include "shell/main_controls.h"
#include "shell/main_form.h"

#include <QFrame>
#include <QLabel>
#include <QScrollBar>

namespace shell {

void CreateSweepZoomControls(MainForm& form) {
    auto* mainPict = FindControl<platform::PictureBox>(form, "MainPict");
    if (!mainPict)
        return;
    for (int i = 0; i < 2; ++i) {
        auto* linea = NameControl(new QFrame(mainPict), "LineZoom", i);
        linea->setAttribute(Qt::WA_TransparentForMouseEvents);
        // No frame style is set, so the filled background is what makes the line visible.
        linea->setAutoFillBackground(true);
        linea->hide();
        QWidget* etichetta = platform::CreateControl("Pro_Holtex.Holtex", mainPict);
        // A plain label takes over when the registry yields no control; both get the same name, so
        // later lookups work either way.
        if (!etichetta)
            etichetta = new QLabel(mainPict);
        NameControl(etichetta, "LBZoom", i);
        etichetta->setProperty("Caption", QStringLiteral("---"));
        // On a plain label "Caption" is just a dynamic property that draws nothing, so the text is
        // set as well.
        if (auto* plain = qobject_cast<QLabel*>(etichetta)) {
            plain->setText(QStringLiteral("---"));
            plain->setAlignment(Qt::AlignCenter);
        }
        etichetta->setFont(platform::NamedFont(QStringLiteral("Courier"), 8));
        etichetta->setAttribute(Qt::WA_TransparentForMouseEvents);
        twips::Move(etichetta, 0, 0, 1500, 255);
        etichetta->hide();
    }
    auto* barra =
        NameControl(new QScrollBar(Qt::Horizontal, mainPict->parentWidget()), "SBZoomSweep");
    twips::Move(barra, 20, 0, 4500, 255);
    barra->hide();
}

} // namespace shell
