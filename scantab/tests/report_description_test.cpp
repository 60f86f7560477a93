#include "scantab/report_description.h"

#include "core/globals.h"
#include "core/startup.h"
#include "scantab/cell_texts.h"
#include "scantab/grid_fill.h"
#include "scantab/rows.h"
#include "scantab/tests/scan_tab_rows.h"
#include "scantab/tests/scan_tab_test_window.h"
#include "shell/main_controls.h"

#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

using namespace scantab;
namespace twips = shell::twips;

constexpr int Base = 315; // the cell combo's height, every data line's before the report rules

using scantab::testing::asPlaced;
using scantab::testing::row;
using scantab::testing::useRow;

// Flag 0 is Peak, flag 1 QPeak and flag 3 Avg, as the expected texts show: {1, 0, 0, 1, 0, 0} is
// written as S PA.
void smart(int r, std::array<int16_t, 6> detectors) {
    row(r).SmartDetRiga = 1;
    row(r).DetectorRiga = detectors;
}

class ReportDescriptionTest : public ::testing::Test {
protected:
    std::unique_ptr<scantab::testing::ScanTabTestWindow> win;
    FlexGrid* grid = nullptr;

    // The reset comes first, so rows set by one test cannot reach the next, and the window is
    // built on that fresh state. grid is a plain pointer taken from the window and has to be taken
    // again if win is replaced.
    void SetUp() override {
        core::g::Reset();
        core::InizializzaCostanti(QDir::tempPath());
        win = std::make_unique<scantab::testing::ScanTabTestWindow>();
        win->setTab(core::mainwin::TabSweepsArchive);
        grid = win->gridArchiveScanTab;
    }
    void fill() { CompilaDescrScanTabReport(*grid, FrameArchivio, win->window); }
};

// The height is a multiple of Base picked by content: 1 for a plain row, 1.5 for a smart detector
// or a step from a table, 2 once a limit is on, 2.6 when a double smart detector meets both
// limits.
TEST_F(ReportDescriptionTest, LineHeightsFollowWhatEachRowHasToSay) {
    const std::array<int16_t, 6> peakOnly = {1, 0, 0, 0, 0, 0};
    const std::array<int16_t, 6> dsd = {1, 1, 0, 1, 0, 0}; // Peak, QPeak and one more
    useRow(0, 0.15, 30);                                   // plain
    useRow(1, 30, 100);
    smart(1, peakOnly);
    useRow(2, 100, 200);
    row(2).StepDaTabella = 1;
    useRow(3, 200, 300);
    row(3).LimitOnRiga = row(3).Limit2OnRiga = 1; // both limits, no double smart detector
    useRow(4, 300, 400);
    smart(4, dsd);
    row(4).LimitOnRiga = row(4).Limit2OnRiga = 1;
    useRow(5, 400, 500);
    smart(5, dsd);
    row(5).LimitOnRiga = 1; // one limit: the 2.6 rule needs both
    useRow(6, 500, 600);
    smart(6, {1, 1, 0, 1, 1, 0}); // four detectors: no double smart detector
    row(6).LimitOnRiga = row(6).Limit2OnRiga = 1;
    fill();

    ASSERT_EQ(grid->Rows(), 8);
    // 1.5 x 315 = 472.5 rounds to the even 472; 2.6 x 315 = 819.
    const int want[] = {500, Base, 472, 472, 630, 819, 630, 630};
    for (int l = 0; l < 8; ++l)
        EXPECT_EQ(grid->RowHeight(l), want[l]) << l;
}

// Cells with several lines hold them in one text separated by a carriage return, so the order of
// the parts is checked together with their wording.
TEST_F(ReportDescriptionTest, CellsCarryTheirExtraLines) {
    useRow(0, 0.15, 30); // automatic step 0.005 MHz
    useRow(1, 30, 1000);
    row(1).StepDaTabella = 1;
    row(1).NomeTabFreqRiga = "RADIATED";
    row(1).NumPassiRiga = 3;
    row(1).PreampRiga = 2;
    useRow(2, 1000, 3000);
    smart(2, {1, 1, 0, 0, 0, 0});
    row(2).HoldTimeRiga = 1000;
    row(2).HoldTimePeakRiga = 50;
    row(2).MargineRiga = 6;
    row(2).LimitOnRiga = 1;
    // Padded on both sides on purpose: the trimmed name must appear in the cell and also in the
    // record, so filling the report writes to the table as well as reading it.
    row(2).NomeLimitRiga = "  EN55022B" + QString(50, ' ');
    row(2).PreselRiga = 0;
    fill();

    EXPECT_EQ(grid->TextMatrix(1, 3), "AUTO (5 kHz)");
    EXPECT_EQ(grid->TextMatrix(2, 3), "RADIATED\rStep +/- 3");
    EXPECT_EQ(grid->TextMatrix(3, 4), "S PQ\rEN55022B\rMargin 6 dB");
    EXPECT_EQ(grid->TextMatrix(3, 5), "QPeak 1000 ms\rPeak 50 ms");
    EXPECT_EQ(row(2).NomeLimitRiga, "EN55022B"); // stored back trimmed
    EXPECT_EQ(grid->TextMatrix(1, 5), "Lowest");
    EXPECT_EQ(grid->TextMatrix(2, 8), "LN");
    EXPECT_EQ(grid->TextMatrix(3, 9), "OFF");
    EXPECT_EQ(grid->TextMatrix(1, 1), "0.15");
    EXPECT_EQ(grid->TextMatrix(3, 2), "3000");
}

TEST_F(ReportDescriptionTest, SmartDetectorHoldTimesNameTheMeasuringDetector) {
    useRow(0, 0.15, 30);
    smart(0, {1, 0, 0, 1, 0, 0});
    row(0).HoldTimeRiga = 200;
    row(0).HoldTimePeakRiga = 0.5f;
    useRow(1, 30, 300);
    // A zero hold time reads as Lowest, while a zero peak scan time is printed as a number; the
    // two zeros are not treated alike.
    smart(1, {1, 0, 0, 0, 0, 0}); // hold time 0, peak scan 0
    fill();
    EXPECT_EQ(grid->TextMatrix(1, 5), "Avg 200 ms\rPeak 0.5 ms");
    EXPECT_EQ(grid->TextMatrix(2, 5), "Peak Lowest\rPeak 0 ms");
    EXPECT_EQ(grid->TextMatrix(2, 4), "S P\rMargin 0 dB");
}

// 0.00001 is small enough for default number formatting to switch to an exponent, and as a float
// it is not exact either, so both the plain notation and the rounding are exercised.
TEST_F(ReportDescriptionTest, TypedNumbersShowAsTheOperatorTypedThem) {
    useRow(0, 0.00001, 30.1);
    smart(0, {1, 0, 0, 1, 0, 0});
    row(0).HoldTimeRiga = 200;
    row(0).HoldTimePeakRiga = 0.00001f;
    row(0).MargineRiga = 0.00001f;
    fill();
    EXPECT_EQ(grid->TextMatrix(1, 1), "0.00001");
    EXPECT_EQ(grid->TextMatrix(1, 2), "30.1");
    EXPECT_EQ(grid->TextMatrix(1, 4), "S PA\rMargin 0.00001 dB");
    EXPECT_EQ(grid->TextMatrix(1, 5), "Avg 200 ms\rPeak 0.00001 ms");
}

TEST_F(ReportDescriptionTest, ALongLimitNameIsCutToItsColumnAShortOneStandsWhole) {
    const QString longName = "EN55011_CLASS_B_GROUP_1_QUASI_PEAK_CONDUCTED_LIMIT";
    useRow(0, 0.15, 30);
    row(0).LimitOnRiga = 1;
    row(0).NomeLimitRiga = longName;
    row(0).Limit2OnRiga = 1;
    row(0).NomeLimit2Riga = "FCC15";
    fill();
    const QStringList lines = grid->TextMatrix(1, 4).split('\r');
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0], "P");
    EXPECT_LT(lines[1].size(), longName.size());
    EXPECT_TRUE(longName.startsWith(lines[1]));
    // Guards against cutting too much: the kept part plus three more characters must already fill
    // the column.
    EXPECT_GE(LarghezzaTesto(win->window, longName.left(lines[1].size() + 3)), grid->ColWidth(4));
    EXPECT_EQ(lines[2], "FCC15");
}

TEST_F(ReportDescriptionTest, GridTakesTheExactSizeOfItsContentWithoutScrollBars) {
    useRow(0, 0.15, 30);
    useRow(4, 30, 1000); // scattered: numbered on consecutive lines
    row(4).LimitOnRiga = 1;
    row(4).NomeLimitRiga = "EN55022B";
    // The archive view left its current line painted.
    core::g::ScanTabRec.RigaGrigliaScanTab = 1;
    // Paints the current line first, so the background check further down proves that fill()
    // clears the colour.
    CompilaGridScanTab(*grid, FrameArchivio, win->window, ColoreSelRigaArchivio());
    fill();

    ASSERT_EQ(grid->Rows(), 3);
    EXPECT_EQ(grid->TextMatrix(1, 0), "1");
    EXPECT_EQ(grid->TextMatrix(2, 0), "2");
    EXPECT_EQ(grid->TextMatrix(2, 1), "30");
    const int wide[] = {300, 700, 700, 2000, 1500, 1500, 1100, 700, 750, 650, 850, 1100, 500};
    // The thirteen columns add up to 12350; with the fixed 110 the grid must be 12460 wide.
    int width = 110;
    for (int c = 0; c < 13; ++c) {
        EXPECT_EQ(grid->ColWidth(c), wide[c]) << c;
        width += wide[c];
    }
    EXPECT_EQ(twips::Width(grid), asPlaced(width));
    // Heading 500, plain row 315, row with a limit 630 and the fixed 110 give 1555.
    EXPECT_EQ(twips::Height(grid), asPlaced(500 + Base + 2 * Base + 110));
    // Lets Qt handle its pending events, so that the scroll bars have their final state before
    // they are asked for.
    QTest::qWait(0);
    EXPECT_FALSE(grid->verticalScrollBar()->isVisible());
    EXPECT_FALSE(grid->horizontalScrollBar()->isVisible());

    for (int l = 0; l < 3; ++l)
        for (int c = 0; c < 13; ++c) {
            // Colour and alignment are read from the current cell, so the loop has to move it
            // before each check.
            grid->SetRow(l);
            grid->SetCol(c);
            EXPECT_EQ(grid->CellBackColor(), 0) << l << "," << c;
            if (l >= 1 && c >= 1) {
                EXPECT_EQ(grid->CellAlignment(), 0) << l << "," << c; // left, top
            }
        }
    EXPECT_EQ(grid->ColAlignment(0), 7);
}

TEST_F(ReportDescriptionTest, LeavesTheLastLineCurrentAndCopesWithoutRowsOrWithDamagedIndexes) {
    useRow(0, 0.15, 30);
    // Each of these four values lies outside the texts known for its column and must show as a
    // question mark; the record keeps the index as it was.
    row(0).IndiceRBWRiga = 40;
    row(0).MinAttRiga = 6;
    row(0).PreampRiga = 3;
    row(0).PreselRiga = 2;
    fill();
    EXPECT_EQ(grid->Row(), 1);
    EXPECT_EQ(grid->Col(), 0);
    EXPECT_EQ(grid->TextMatrix(1, 6), "?");
    EXPECT_EQ(grid->TextMatrix(1, 7), "?");
    EXPECT_EQ(grid->TextMatrix(1, 8), "?");
    EXPECT_EQ(grid->TextMatrix(1, 9), "?");
    EXPECT_EQ(row(0).IndiceRBWRiga, 40);

    // No used row: the picture is the heading alone.
    core::g::ScanTabRec = core::ScanTabRec{};
    fill();
    EXPECT_EQ(grid->Rows(), 1);
    EXPECT_EQ(grid->TextMatrix(0, 3), "Step");
    EXPECT_EQ(twips::Height(grid), asPlaced(500 + 110));
}

} // namespace
