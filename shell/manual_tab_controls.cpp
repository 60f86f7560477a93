/*
 * Builds the controls that the Manual tab keeps beside the receiver's own. One helper per group
 * places captions, boxes, buttons and options at fixed coordinates, each under a name and, where
 * several share that name, an index. Those names and indices are how other code finds the
 * controls, since no pointer is handed out and no handler is connected here. The tab's frame must
 * exist before the entry point runs, because it is the parent of each group.
 */
#include "shell/manual_tab_controls.h"

#include "platform/xp_controls.h"
#include "shell/main_controls.h"
#include "shell/main_form.h"

#include <QLabel>
#include <QSlider>

namespace shell {

namespace {

/// The columns of the tab's frame: frequency and step (the frequency box is the receiver
/// controls'), the detector frame (likewise) and the unit, hold times, demodulator, data log.
constexpr int ColumnFrequency = 150;
constexpr int ColumnDetector = 3100;
constexpr int ColumnHoldTime = 5150;
constexpr int ColumnDemodulator = 6900;
constexpr int ColumnDataLog = 8750;
// The column ends at 5150 + 1600 = 6750, 150 short of the demodulator frame at 6900; a wider value
// eats into that gap.
constexpr int HoldTimeWidth = 1600;
constexpr int RowFirst = 60;
constexpr int RowSecond = 700;

void createFrequencyAndStep(QWidget* page) {
    PlacedCaption(page, "LBCapMa", "Frequency (MHz)", ColumnFrequency, RowFirst, 1900, 0);
    // Both step buttons share one name, so the index tells them apart: 0 steps up, 1 steps down.
    // The second ends at 2550 + 400 = 2950, the same right edge as the Analyzer button below (150
    // + 2800).
    Placed(new XPButton(QStringLiteral("+"), page), "CMBFrequencyPM", 2100, 300, 400, BoxHeight, 0);
    Placed(new XPButton(QStringLiteral("-"), page), "CMBFrequencyPM", 2550, 300, 400, BoxHeight, 1);
    PlacedBox(page, "TBStepMa", ColumnFrequency, RowSecond + CaptionHeight, 1900,
              PlacedCaption(page, "LBCapMa", "Step (MHz)", ColumnFrequency, RowSecond, 1900, 1));
    // Its caption names the Manual frequency once a panel is shown.
    Placed(new XPButton(QStringLiteral("Tune Analyzer @"), page), "CMBAnalyzer", ColumnFrequency,
           1450, 2800, 450);
}

/// The level unit of the bar meters, under the detector frame.
void createUnit(QWidget* page) {
    PlacedCaption(page, "LabelUnitMa", "Level Unit", ColumnDetector, 2000, 1000);
    // Starts 50 past the end of the 1000-wide caption and ends at 5000, before the hold-time
    // column at 5150. It is created without text.
    Placed(new QLabel(page), "LBUMManual", ColumnDetector + 1050, 2000, 850, CaptionHeight);
}

// The captions here continue the `LBCapMa` numbering at 2 and 3, after 0 and 1 for frequency and
// step; a repeated index would make two captions indistinguishable.
void createHoldTimes(QWidget* page) {
    PlacedBox(page, "TBHoldTimeMa", ColumnHoldTime, RowFirst + CaptionHeight, 1500,
              PlacedCaption(page, "LBCapMa", "Hold Time (ms)", ColumnHoldTime, RowFirst,
                            HoldTimeWidth, 2));
    // Hidden with the box while the max hold is infinite.
    PlacedBox(page, "TBMaxHoldMa", ColumnHoldTime, RowSecond + CaptionHeight, 1500,
              PlacedCaption(page, "LBCapMa", "Max Hold (ms)", ColumnHoldTime, RowSecond,
                            HoldTimeWidth, 3));
    Placed(new XPCheck(QStringLiteral("Max Hold Infinite"), page), "CHKMAxHoldInf", ColumnHoldTime,
           1400, HoldTimeWidth, 255);
}

void createDemodulator(QWidget* page) {
    auto* frame = Placed(new XPFrame(QStringLiteral("Demodulator"), page), "FrameDemodulatorMa",
                         ColumnDemodulator, RowFirst, 1700, 1800);
    const char* const modes[] = {"OFF", "AM", "FM"};
    for (int i = 0; i < 3; ++i) {
        // The options are children of the frame, with tops at 300, 570 and 840. The last one ends
        // at 840 + 255 = 1095, just above the volume caption at 1140, so a fourth mode would not
        // fit without moving the volume.
        auto* option = Placed(new XPOption(QString::fromLatin1(modes[i]), frame), "SwitchDem", 120,
                              300 + 270 * i, 1400, 255, i);
        // The demodulator starts off.
        option->setChecked(i == 0);
    }
    auto* volume = Placed(new QSlider(Qt::Horizontal, frame), "SLDVolume", 120, 1380, 1460, 330);
    // The slider is created first because the caption needs it as its buddy.
    PlacedCaption(frame, "LabelVolumeMa", "Volume", 120, 1140, 1400)->setBuddy(volume);
    volume->setRange(0, 100);
}

void createDataLog(QWidget* page) {
    Placed(new XPButton(QStringLiteral("Log Data"), page), "CMBLogData", ColumnDataLog, RowFirst,
           1750, 400);
    auto* loop = Placed(new XPCheck(QStringLiteral("Loop Log Data (s)"), page), "CheckLoopDataLog",
                        ColumnDataLog, 560, 1750, 255);
    // The box has no caption of its own, so it borrows the check box's text as its accessible
    // name.
    PlacedBox(page, "TBTimeLoopDataLog", ColumnDataLog, 880, 1000)->setAccessibleName(loop->text());
}

} // namespace

void CreateManualTabControls(MainForm& form) {
    QWidget* page = FindControl(form, "FrmPosition", core::mainwin::TabManual);
    createFrequencyAndStep(page);
    createUnit(page);
    createHoldTimes(page);
    createDemodulator(page);
    createDataLog(page);
}

} // namespace shell
