// The notices over the graph `LBDelayCR`: 0 the radiated input being set up, 1 the newer
// receivers' missing end marker, 2 "OVER RANGE", 3 the attenuation being adjusted. Hidden
// until a mode shows one.

#include "platform/control_registry.h"
#include "shell/main_controls.h"
#include "shell/main_form.h"

#include <QLabel>

namespace shell {

namespace {

constexpr int Left = 5000;
constexpr int Top = 600;
constexpr int Width = 5000;
constexpr int Height = 500;

} // namespace

void CreateStreamLabels(MainForm& form) {
    const QString captions[] = {QStringLiteral("Setting up radiated"), QString(),
                                QStringLiteral("OVER RANGE"), QString()};
    for (int i = 0; i < 4; ++i) {
        QWidget* label =
            platform::CreateControl(QStringLiteral("Pro_Holtex.Holtex"), form.centralWidget());
        if (label != nullptr)
            label->setProperty("Caption", captions[i]);
        else
            label = new QLabel(captions[i], form.centralWidget());
        NameControl(label, "LBDelayCR", i);
        twips::Move(label, Left, Top + i * Height, Width, Height);
        label->hide();
    }
}

} // namespace shell
