#include "shell/analyzer_tab_controls.h"

#include "platform/control_registry.h"
#include "platform/ole_color.h"
#include "platform/xp_controls.h"
#include "shell/main_controls.h"
#include "shell/main_form.h"

#include <QLabel>

namespace shell {

namespace {

constexpr int TabAnalyzer = 2;
/// Twips of a caption line and of an entry box.
constexpr int CaptionHeight = 240;
constexpr int BoxHeight = 300;

/// A marker symbol: a small triangle pointing down at the trace point under it.
/// A caption above an entry box; not a control the routines look for.
void caption(QWidget* container, const char* name, const char* text, int left, int top) {
    auto* label = Placed(new QLabel(QString::fromLatin1(text), container), name, left, top, 1300,
                         CaptionHeight);
    label->setAccessibleName(label->text());
}

XPText* box(QWidget* container, const char* name, int left, int top, int width = 1300) {
    return Placed(new XPText(container), name, left, top, width, BoxHeight);
}

/// A label of the label library showing "---"; a plain label where the library is missing.
void readout(QWidget* container, const char* name, int top) {
    QWidget* label = platform::CreateControl("Pro_Holtex.Holtex", container);
    if (label != nullptr)
        label->setProperty("Caption", QStringLiteral("---"));
    else
        label = new QLabel(QStringLiteral("---"), container);
    Placed(label, name, 6450, top, 2600, BoxHeight);
}

void createRange(QWidget* page) {
    caption(page, "LabelFreqStart", "Start MHz", 150, 600);
    box(page, "TextFreqStart", 150, 840);
    caption(page, "LabelFreqStop", "Stop MHz", 1550, 600);
    box(page, "TextFreqStop", 1550, 840);
    caption(page, "LabelFreqCenter", "Center MHz", 150, 1260);
    box(page, "TextFreqCenter", 150, 1500);
    caption(page, "LabelFreqSpan", "Span MHz", 1550, 1260);
    box(page, "TextFreqSpan", 1550, 1500);
}

void createLevelAndHoldTime(QWidget* page) {
    Placed(new XPButton(QStringLiteral("Ref Level +5"), page), "CMBRefLevelPiu", 2940, 1950, 1800,
           400);
    Placed(new XPButton(QStringLiteral("Ref Level -5"), page), "CMBRefLevelMeno", 2940, 2400, 1800,
           400);
    // The hold-time readout moves the frame between these two places (1250 and 1600 twips).
    auto* holdTime = Placed(new XPFrame(QStringLiteral("Hold Time (ms)"), page), "FRMHoldTime",
                            4900, 1600, 1450, 700);
    box(holdTime, "TBHoldTimeAn", 100, 300, 1250);
}

void createDetectorAndChecks(QWidget* page) {
    auto* detector = Placed(new XPFrame(QStringLiteral("Detector"), page), "FRMDetectorAn", 6450,
                            100, 1700, 1150);
    const char* const detectors[] = {"Peak", "Average", "RMS"};
    for (int i = 0; i < 3; ++i)
        Placed(new XPOption(QString::fromLatin1(detectors[i]), detector), "OPTDetector", 100,
               250 + 280 * i, 1500, 255, i);

    Placed(new XPCheck(QStringLiteral("Marker 1"), page), "CHKMarkers", 8300, 150, 1700, 255, 0);
    Placed(new XPCheck(QStringLiteral("Marker 2"), page), "CHKMarkers", 8300, 450, 1700, 255, 1);
    Placed(new XPCheck(QStringLiteral("Max Hold"), page), "ChkMaxHold", 8300, 750, 1700, 255);
    Placed(new XPCheck(QStringLiteral("Hold When Done"), page), "ChkHoldWhenDone", 8300, 1050, 1700,
           255);
}

void createMarkerControls(QWidget* page) {
    // Shown while a marker is on (the marker check's handler).
    Placed(new XPButton(QStringLiteral("Mk -> Peak"), page), "CMBMarkerPeak", 10100, 100, 1450, 400)
        ->hide();
    Placed(new XPButton(QStringLiteral("Mk -> Center"), page), "CMBMarkerCenter", 10100, 550, 1450,
           400)
        ->hide();
    readout(page, "LBFreqMK", 1400);
    readout(page, "LBLevelMK", 1750);
    FindControl(*page, "LBFreqMK")->hide();
    FindControl(*page, "LBLevelMK")->hide();
    Placed(new XPButton(QStringLiteral("Tune Manual @"), page), "CMBManual", 9200, 1400, 2350, 600);
}

/// The settings-change button stands on the graph, where the Analyzer loop places it.
void createOnGraph(QWidget* graph) {
    Placed(new XPButton(QStringLiteral("Change Settings or press here"), graph), "CMBChangeSettigs",
           0, 0, 3300, 450)
        ->hide();
}

} // namespace

void CreateAnalyzerTabControls(MainForm& form) {
    QWidget* page = FindControl(form, "FrmPosition", TabAnalyzer);
    createRange(page);
    createLevelAndHoldTime(page);
    createDetectorAndChecks(page);
    createMarkerControls(page);
    createOnGraph(FindControl(form, "MainPict"));
}

AnalyzerTabHooks& analyzerTabHooks() {
    static AnalyzerTabHooks hooks;
    return hooks;
}

} // namespace shell
