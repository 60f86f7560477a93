/*
 * Builds the Analyzer tab's widgets at fixed twip positions, under the names by which handlers
 * look them up. CreateAnalyzerTabControls finds the tab's frame, hands it to one helper per group,
 * and then puts the settings button on the graph. Both containers must therefore exist before it
 * runs. Nothing is connected here: the handlers come later, through the hooks object that
 * analyzerTabHooks() shares.
 */
#include "shell/analyzer_tab_controls.h"

#include "platform/control_registry.h"
#include "platform/ole_color.h"
#include "platform/xp_controls.h"
#include "shell/main_controls.h"
#include "shell/main_form.h"

#include <QLabel>

namespace shell {

namespace {

/// Twips: the width of the range boxes and their captions.
constexpr int FieldWidth = 1300;

/// A label of the label library showing "---"; a plain label where the library is missing.
void readout(QWidget* container, const char* name, int top) {
    QWidget* label = platform::CreateControl("Pro_Holtex.Holtex", container);
    if (label != nullptr)
        label->setProperty("Caption", QStringLiteral("---"));
    else
        label = new QLabel(QStringLiteral("---"), container);
    // Either widget goes under the same name, so lookups need not know which was made. The right
    // edge at 6450 + 2600 = 9050 stays clear of CMBManual at 9200.
    Placed(label, name, 6450, top, 2600, BoxHeight);
}

void createRange(QWidget* page) {
    // Two columns: the first ends at 150 + 1300 = 1450, the second starts at 1550. Each caption is
    // an argument of its box's call, so it exists before the box.
    PlacedBox(page, "TextFreqStart", 150, 840, FieldWidth,
              PlacedCaption(page, "LabelFreqStart", "Start MHz", 150, 600, FieldWidth));
    PlacedBox(page, "TextFreqStop", 1550, 840, FieldWidth,
              PlacedCaption(page, "LabelFreqStop", "Stop MHz", 1550, 600, FieldWidth));
    PlacedBox(page, "TextFreqCenter", 150, 1500, FieldWidth,
              PlacedCaption(page, "LabelFreqCenter", "Center MHz", 150, 1260, FieldWidth));
    PlacedBox(page, "TextFreqSpan", 1550, 1500, FieldWidth,
              PlacedCaption(page, "LabelFreqSpan", "Span MHz", 1550, 1260, FieldWidth));
}

void createLevelAndHoldTime(QWidget* page) {
    Placed(new XPButton(QStringLiteral("Ref Level +5"), page), "CMBRefLevelPiu", 2940, 1950, 1800,
           400);
    Placed(new XPButton(QStringLiteral("Ref Level -5"), page), "CMBRefLevelMeno", 2940, 2400, 1800,
           400);
    // The hold-time readout moves the frame between these two places (1250 and 1600 twips).
    auto* holdTime = Placed(new XPFrame(QStringLiteral("Hold Time (ms)"), page), "FRMHoldTime",
                            4900, 1600, 1450, 700);
    PlacedBox(holdTime, "TBHoldTimeAn", 100, 300, 1250);
}

void createDetectorAndChecks(QWidget* page) {
    auto* detector = Placed(new XPFrame(QStringLiteral("Detector"), page), "FRMDetectorAn", 6450,
                            100, 1700, 1150);
    const char* const detectors[] = {"Peak", "Average", "RMS"};
    // The position in the list is also the option's index. The tops run 250, 530, 810, so the last
    // option ends at 1065, inside the 1150 high frame.
    for (int i = 0; i < 3; ++i)
        Placed(new XPOption(QString::fromLatin1(detectors[i]), detector), "OPTDetector", 100,
               250 + 280 * i, 1500, 255, i);

    // Both checks share one name and differ by index, 0 for marker 1 and 1 for marker 2.
    Placed(new XPCheck(QStringLiteral("Marker 1"), page), "CHKMarkers", 8250, 150, 1575, 255, 0);
    Placed(new XPCheck(QStringLiteral("Marker 2"), page), "CHKMarkers", 8250, 450, 1575, 255, 1);
    Placed(new XPCheck(QStringLiteral("Max Hold"), page), "ChkMaxHold", 8250, 750, 1575, 255);
    Placed(new XPCheck(QStringLiteral("Hold When Done"), page), "ChkHoldWhenDone", 8250, 1050, 1575,
           255);
}

void createMarkerControls(QWidget* page) {
    // Shown while a marker is on (the marker check's handler).
    Placed(new XPButton(QStringLiteral("Mk -> Peak"), page), "CMBMarkerPeak", 9875, 100, 1125, 400)
        ->hide();
    Placed(new XPButton(QStringLiteral("Mk -> Center"), page), "CMBMarkerCenter", 9875, 550, 1125,
           400)
        ->hide();
    readout(page, "LBFreqMK", 1400);
    readout(page, "LBLevelMK", 1750);
    // readout returns nothing, so the two are looked up again by name; this works only after
    // Placed has named them.
    FindControl(*page, "LBFreqMK")->hide();
    FindControl(*page, "LBLevelMK")->hide();
    Placed(new XPButton(QStringLiteral("Tune Manual @"), page), "CMBManual", 9200, 1400, 1800, 600);
}

/// The settings-change button stands on the graph, where the Analyzer loop places it.
void createOnGraph(QWidget* graph) {
    Placed(new XPButton(QStringLiteral("Change Settings or press here"), graph), "CMBChangeSettigs",
           0, 0, 3300, 450)
        ->hide();
}

} // namespace

void CreateAnalyzerTabControls(MainForm& form) {
    QWidget* page = FindControl(form, "FrmPosition", core::mainwin::TabAnalyzer);
    createRange(page);
    createLevelAndHoldTime(page);
    createDetectorAndChecks(page);
    createMarkerControls(page);
    createOnGraph(FindControl(form, "MainPict"));
}

AnalyzerTabHooks& analyzerTabHooks() {
    // Built at the first call and shared by all callers; both functions start empty.
    static AnalyzerTabHooks hooks;
    return hooks;
}

} // namespace shell
