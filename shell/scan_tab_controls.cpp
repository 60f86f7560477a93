#include "shell/scan_tab_controls.h"

#include "platform/flex_grid.h"
#include "platform/xp_controls.h"
#include "shell/main_controls.h"
#include "shell/main_form.h"

#include <QTimer>

namespace shell {

namespace {

constexpr int TabSweepsArchive = 0;
constexpr int TabSweep = 1;
constexpr int TimerSelScanTabCount = 2;

// Design places, twips. The fill gives a grid its size; until then it holds the heading.
constexpr int GridLeft = 50;
constexpr int GridTop = 500;
constexpr int GridWidth = 9610;
constexpr int GridHeight = 600;
// The line height of the Sweep grid follows the cell combo's height.
constexpr int CellEditorHeight = 315;

FlexGrid* createGrid(QWidget* container, const char* name) {
    auto* grid = Placed(new FlexGrid(container), name, GridLeft, GridTop, GridWidth, GridHeight);
    grid->setAccessibleName(QStringLiteral("Scan table"));
    return grid;
}

void createSweepControls(MainForm& form) {
    QWidget* sweep = FindControl(form, "FrmPosition", TabSweep);
    auto* list = Placed(new XPCombo(sweep), "CBXScanTab", 150, 100, 4500, 315);
    list->setAccessibleName(QStringLiteral("Scan tables"));
    list->setEditable(true);
    // A typed name is the list handlers' to judge: Qt neither completes it nor adds it.
    list->setInsertPolicy(QComboBox::NoInsert);
    list->setCompleter(nullptr);

    createGrid(sweep, "GridScanTab");
    // After the grid, so that an editor placed over a cell lies above it.
    auto* text = Placed(new XPText(sweep), "TBCella", GridLeft, GridTop, 700, CellEditorHeight);
    text->setAccessibleName(QStringLiteral("Scan table cell"));
    text->hide();
    auto* combo = Placed(new XPCombo(sweep), "CBXCella", GridLeft, GridTop, 900, CellEditorHeight);
    combo->setAccessibleName(QStringLiteral("Scan table cell"));
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setCompleter(nullptr);
    combo->hide();

    // Idle at rest; a handler arms one for 1 ms and its first tick disarms it.
    for (int i = 0; i < TimerSelScanTabCount; ++i) {
        auto* timer = NameControl(new QTimer(&form), "TimerSelScanTab", i);
        timer->setSingleShot(true);
        timer->setInterval(0);
    }
}

void createArchiveControls(MainForm& form) {
    QWidget* archive = FindControl(form, "FrmPosition", TabSweepsArchive);
    // Beside the archive selector (150, 150, 4500 wide), clear of `FrmWorst` at 9950.
    Placed(new XPCheck(QStringLiteral("Compared"), archive), "CHKLock", 4800, 180, 1200, 255);
    Placed(new XPCheck(QStringLiteral("Highest Peaks"), archive), "CHKShowHighestPeaks", 6100, 180,
           1500, 255);
    createGrid(archive, "GridArchiveScanTab");

    // The detector whose peaks the multi-marker list searches.
    Placed(new XPCombo(FindControl(form, "FRMMultiMarker")), "CBXDetectorMeasSweep", 100, 240, 1150,
           315)
        ->setAccessibleName(QStringLiteral("Detector of the highest peaks"));
}

} // namespace

void CreateScanTabControls(MainForm& form) {
    createSweepControls(form);
    createArchiveControls(form);
}

} // namespace shell
