/*
 * Lays out a fixed window of controls that are made by ProgID and then set through Qt properties
 * by name, so the code needs neither control's own header. Builder::Make does the creating, naming
 * and placing, and returns null on failure, which makes the caller skip that control and go on
 * with the rest. A written property takes effect at once, so the order of the writes matters where
 * one value limits another, as a bar's range does its value.
 */
#include "controls/demo/controls_demo_window.h"

#include "platform/control_registry.h"

#include <QFont>
#include <QVariant>
#include <QWidget>

namespace controls_demo {

namespace {

// Red is in the lowest byte: Rgb(40, 80, 200) is 40 + 20480 + 13107200 = 13127720, or 0xC85028.
// The parts are not masked, so one above 255 would carry into the next colour.
constexpr int Rgb(int r, int g, int b) {
    return r + 256 * g + 65536 * b;
}

struct Builder {
    QWidget* window;
    QStringList* missing;

    // A failure adds the ProgID once per control, so the list can hold the same ProgID several
    // times; with a null list the failure goes unreported.
    QWidget* Make(const char* progId, const QString& name, int x, int y, int w, int h) {
        QWidget* control = platform::CreateControl(QLatin1String(progId), window);
        if (!control) {
            if (missing)
                missing->append(QLatin1String(progId));
            return nullptr;
        }
        control->setObjectName(name);
        control->setGeometry(x, y, w, h);
        return control;
    }
};

// Indexed by the Style number, so the order and the count of nine must match the label loop.
const char* const kLabelStyles[] = {
    "Round_Flat",
    "Round_Shaded",
    "Rect_Raised_Shaded",
    "Rect_Embedded_Shaded",
    "Round_Concentric",
    "Rect_Raised_Concentric",
    "Rect_Embedded_Concentric",
    "Rect_Raised",
    "Rect_Embedded",
};

// Indexed by the Style number as well; the horizontal bars put their entry in the caption.
const char* const kBarStyles[] = {"Low_To_High", "High_To_Low", "Left_To_Right", "Right_To_Left"};

} // namespace

// The window has no parent and is not shown here; the caller owns it and shows it.
QWidget* BuildDemoWindow(QStringList* missing) {
    auto* window = new QWidget;
    window->setObjectName(QStringLiteral("ControlsDemo"));
    window->setWindowTitle(QStringLiteral("Display controls"));
    window->resize(760, 470);
    Builder b{window, missing};

    // Three columns and three rows: style 5 lands at x = 10 + 2 * 195 = 400, y = 10 + 1 * 60 = 70.
    for (int style = 0; style < 9; ++style) {
        const int x = 10 + (style % 3) * 195;
        const int y = 10 + (style / 3) * 60;
        QWidget* label =
            b.Make("Pro_Holtex.Holtex", QStringLiteral("Label%1").arg(style), x, y, 190, 48);
        if (!label)
            continue;
        // The property hands out a copy of the font, so the changed size has to be written back.
        QFont small = label->property("Font").value<QFont>();
        small.setPointSize(8);
        label->setProperty("Font", small);
        label->setProperty("ColorBegin", Rgb(40, 80, 200));
        label->setProperty("ColorEnd", Rgb(230, 240, 255));
        label->setProperty("ColoreEtichetta", Rgb(255, 240, 170));
        label->setProperty("ColoreBordo", Rgb(0, 0, 128));
        label->setProperty("DimBordo", 2);
        label->setProperty("RaggioEtichetta", 16);
        label->setProperty("Style", style);
        label->setProperty(
            "Caption", QStringLiteral("%1 %2").arg(style).arg(QLatin1String(kLabelStyles[style])));
    }
    if (QWidget* cycling =
            b.Make("Pro_Holtex.Holtex", QStringLiteral("LabelCycling"), 10, 190, 385, 40)) {
        cycling->setProperty("ColorBegin", Rgb(255, 0, 0));
        cycling->setProperty("ColorEnd", Rgb(255, 192, 192));
        cycling->setProperty("Caption", QStringLiteral("TimerColore 40 (colour cycling)"));
        cycling->setProperty("TimerColore", 40);
    }
    if (QWidget* plain =
            b.Make("Pro_Holtex.Holtex", QStringLiteral("LabelPlainCaption"), 400, 190, 190, 40)) {
        plain->setProperty("ColoreSfondo", Rgb(255, 255, 255));
        plain->setProperty("ColoreCaption", Rgb(0, 0, 0));
        plain->setProperty("Caption", QStringLiteral("&EUT Height"));
    }

    // Bars: the two vertical styles side by side, the two horizontal ones below the labels.
    for (int style = 0; style < 2; ++style) {
        QWidget* bar = b.Make("Pro_Dravin.Dravin", QStringLiteral("Bar%1").arg(style),
                              620 + style * 70, 10, 40, 220);
        if (!bar)
            continue;
        bar->setProperty("Style", style);
        // The range goes in before the value, because the bar clamps Value to the range it holds
        // at that moment.
        bar->setProperty("ValueMin", 0);
        bar->setProperty("ValueMax", 100);
        // At a height of 220 these values fill 154 and 88 pixels.
        bar->setProperty("Value", style == 0 ? 70 : 40);
    }
    for (int style = 2; style < 4; ++style) {
        QWidget* bar = b.Make("Pro_Dravin.Dravin", QStringLiteral("Bar%1").arg(style), 10,
                              250 + (style - 2) * 50, 740, 30);
        if (!bar)
            continue;
        bar->setProperty("Style", style);
        bar->setProperty("ValueMin", 0);
        bar->setProperty("ValueMax", 100);
        bar->setProperty("Value", style == 2 ? 60 : 30);
        bar->setProperty("Caption",
                         QStringLiteral("%1 %2").arg(style).arg(QLatin1String(kBarStyles[style])));
    }
    // Progress colours of the program's windows, and a held peak above the current level.
    if (QWidget* bar =
            b.Make("Pro_Dravin.Dravin", QStringLiteral("BarPeakHold"), 10, 350, 740, 30)) {
        bar->setProperty("Color1", Rgb(0, 0, 255));
        bar->setProperty("Color2", Rgb(128, 128, 255));
        bar->setProperty("Color3", Rgb(255, 255, 255));
        bar->setProperty("Color4", Rgb(128, 255, 255));
        bar->setProperty("Color5", Rgb(0, 0, 255));
        bar->setProperty("ValueMin", 0);
        bar->setProperty("ValueMax", 100);
        // The hold time must be positive before the values are written, or no peak marker is
        // drawn; it must also fit 16 bits.
        bar->setProperty("TimeOutMax", 30000);
        // Both writes are needed: 85 takes the bar to 629 of 740 pixels and leaves the marker
        // there, then 45 shortens it to 333 and starts the hold time.
        bar->setProperty("Value", 85);
        bar->setProperty("Value", 45);
        bar->setProperty("Caption", QStringLiteral("TimeOutMax: peak held at 85"));
    }
    if (QWidget* bar = b.Make("Pro_Dravin.Dravin", QStringLiteral("BarLevel"), 10, 400, 740, 30)) {
        bar->setProperty("ValueMin", -100);
        bar->setProperty("ValueMax", 100);
        // The length counts from ValueMin, not from zero: (20 + 100) / 200 of 740 is 444 pixels.
        bar->setProperty("Value", 20);
        bar->setProperty("Caption", QStringLiteral("Default colours, -100 .. 100 at 20"));
    }
    return window;
}

} // namespace controls_demo
