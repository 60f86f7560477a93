// The notices over the graph `LBDelayCR`: 0 the radiated input being set up, 1 the newer
// receivers' missing end marker, 2 "OVER RANGE", 3 the attenuation being adjusted; and
// `LBFreqTrc`, the frequency a slow Analyzer sweep is passing. Hidden until a mode shows one.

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
constexpr int FreqLeft = 6000;
constexpr int FreqTop = 60;
constexpr int FreqWidth = 3000;
constexpr int FreqHeight = 255;

/// A label control with the caption; a plain label where the label library is missing.
QWidget* Label(MainForm& form, const QString& caption) {
    QWidget* label =
        platform::CreateControl(QStringLiteral("Pro_Holtex.Holtex"), form.centralWidget());
    if (label == nullptr)
        return new QLabel(caption, form.centralWidget());
    label->setProperty("Caption", caption);
    return label;
}

} // namespace

void CreateStreamLabels(MainForm& form) {
    const QString captions[] = {QStringLiteral("Setting up radiated"), QString(),
                                QStringLiteral("OVER RANGE"), QString()};
    for (int i = 0; i < 4; ++i) {
        QWidget* label = Label(form, captions[i]);
        NameControl(label, "LBDelayCR", i);
        twips::Move(label, Left, Top + i * Height, Width, Height);
        label->hide();
    }
    QWidget* frequenza = NameControl(Label(form, QString()), "LBFreqTrc");
    twips::Move(frequenza, FreqLeft, FreqTop, FreqWidth, FreqHeight);
    frequenza->hide();
}

} // namespace shell
