/*
 * Creates the bar-meter widgets at fixed pixel sizes, under the names and indexes by which they
 * are later found. Six equal sets go onto `ScalePict`, then the labels that exist once. Most
 * positions are provisional until the layout runs. Mouse moves over a tick picture pass through a
 * shared table of callbacks that is read at the moment of the move, so a handler can be installed
 * after the controls exist.
 */
#include "shell/manual_meter_controls.h"

#include "core/number_text.h"
#include "platform/control_registry.h"
#include "platform/ole_color.h"
#include "platform/picture_box.h"
#include "shell/main_controls.h"
#include "shell/main_form.h"

#include <QFont>
#include <QLabel>
#include <QPalette>

namespace shell {

namespace {

constexpr int NumDetectors = 6;
// Design sizes, pixels: the Manual panel's unit.
constexpr int BarTop = 20;
constexpr int BarWidth = 50;
constexpr int BarHeight = 360;
constexpr int StripWidth = 10;
constexpr int TickWidth = 55;
constexpr int LineMaxHeight = 3;
constexpr int TitleWidth = 70;
constexpr int TitleHeight = 18;
constexpr int ValueWidth = 100;
constexpr int ValueHeight = 25;
constexpr int CorrHeight = 20;
constexpr int RowCaptionLeft = 4;
constexpr int RowCaptionWidth = 92;
/// The max-hold line's colour, &H0000C0.
constexpr int32_t LineMaxColour = 0x0000C0;

QWidget* holtex(QWidget* container, const char* name, int index, const QString& caption,
                int pointSize) {
    // When the registry yields no control, a plain label takes its place; caption and font are set
    // as named properties because only a QWidget is known here.
    QWidget* label = platform::CreateControl("Pro_Holtex.Holtex", container);
    if (label == nullptr)
        label = new QLabel(container);
    label->setProperty("Caption", caption);
    QFont font = label->font();
    font.setPointSize(pointSize);
    label->setProperty("Font", font);
    NameControl(label, name, index);
    label->hide();
    return label;
}

/// A picture of bar `index`, said as `what` and the bar's number.
platform::PictureBox* picture(QWidget* container, const char* name, int index, int width,
                              const char* what) {
    auto* pict = NameControl(new platform::PictureBox(container), name, index);
    // Indexes count from 0 but the accessible name from 1, so index 0 gives "Level bar 1".
    pict->setAccessibleName(QString::fromLatin1(what) + QLatin1Char(' ') + core::StrInt(index + 1));
    pict->setGeometry(0, BarTop, width, BarHeight);
    pict->hide();
    return pict;
}

void createBar(platform::PictureBox* scalePict, int i) {
    platform::PictureBox* bar = picture(scalePict, "BarMeter", i, BarWidth, "Level bar");
    // Without tracking, Qt reports moves only while a mouse button is held.
    bar->setMouseTracking(true);
    auto* lineMax = NameControl(new QLabel(bar), "LineMax", i);
    lineMax->setGeometry(0, 0, BarWidth, LineMaxHeight);
    lineMax->setAutoFillBackground(true);
    QPalette palette = lineMax->palette();
    // OLE colours keep red in the lowest byte, so 0x0000C0 is red 192 without green or blue.
    palette.setColor(QPalette::Window, platform::OleColorToQColor(LineMaxColour));
    lineMax->setPalette(palette);
    lineMax->hide();
    // After the bar, so that the strips lie over its edges.
    picture(scalePict, "BarLimS", i, StripWidth, "Left limit strip");
    picture(scalePict, "BarLimD", i, StripWidth, "Right limit strip");

    platform::PictureBox* ticks = picture(scalePict, "PCTTacche", i, TickWidth, "Level scale");
    // The tick marks are drawn once per scale and kept; the bars repaint at every reading.
    ticks->SetAutoRedraw(true);
    ticks->setMouseTracking(true);
    // The index is captured by value because `i` is gone once this function returns; an unset
    // callback is skipped.
    QObject::connect(ticks, &platform::PictureBox::MouseMove, ticks,
                     [i](int, int, double, double y) {
                         if (manualMeterHooks().PCTTaccheMouseMove)
                             manualMeterHooks().PCTTaccheMouseMove(int16_t(i), y);
                     });

    holtex(scalePict, "LBTitoloBarMeter", i, QString(), 9)
        ->setGeometry(0, 0, TitleWidth, TitleHeight);
    holtex(scalePict, "MaxLevelPnl", i, QString(), 18)->resize(ValueWidth, ValueHeight);
    holtex(scalePict, "LevelPnl", i, QString(), 18)->resize(ValueWidth, ValueHeight);
    holtex(scalePict, "CorrLevelPnl", i, QString(), 12)->resize(ValueWidth, CorrHeight);
}

void createTickLabel(platform::PictureBox* firstTicks) {
    // The model of the labels the scale loads into every tick picture.
    auto* label = NameControl(new QLabel(firstTicks), "LbManual", 0);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The width of 55 - 15 = 40 keeps the right 15 pixels of the tick picture clear of the
    // right-aligned text.
    label->setGeometry(0, 0, TickWidth - 15, label->fontMetrics().height());
    label->hide();
}

} // namespace

// Built at the first call and then shared, so a callback set through the reference is seen by
// connections already made.
ManualMeterHooks& manualMeterHooks() {
    static ManualMeterHooks hooks;
    return hooks;
}

// Meant to run once per form, as a second run would add another set under the same names. Without
// `ScalePict` nothing is created.
void CreateManualMeterControls(MainForm& form) {
    auto* scalePict = FindControl<platform::PictureBox>(form, "ScalePict");
    if (scalePict == nullptr)
        return;
    for (int i = 0; i < NumDetectors; ++i)
        createBar(scalePict, i);
    // Must follow the loop, which creates tick picture 0.
    createTickLabel(FindControl<platform::PictureBox>(*scalePict, "PCTTacche", 0));
    // Over the titles' row, which the layout makes it span.
    holtex(scalePict, "LBOverRange", -1, QStringLiteral("OVER RANGE"), 9)
        ->setGeometry(0, 0, 300, TitleHeight);
    holtex(scalePict, "LBLevel", -1, QStringLiteral("Level"), 9)
        ->setGeometry(RowCaptionLeft, 0, RowCaptionWidth, ValueHeight);
    holtex(scalePict, "LBMaxOld", -1, QStringLiteral("Max Hold"), 9)
        ->setGeometry(RowCaptionLeft, 0, RowCaptionWidth, ValueHeight);
    // `holtex` hides what it creates, so this caption is shown explicitly; as a child it still
    // appears only together with `ScalePict`.
    FindControl(*scalePict, "LBLevel")->show();
}

} // namespace shell
