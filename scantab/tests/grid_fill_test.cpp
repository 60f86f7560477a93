#include "scantab/grid_fill.h"

#include "core/globals.h"
#include "core/startup.h"
#include "platform/ole_color.h"
#include "scantab/cell_texts.h"
#include "scantab/rows.h"
#include "scantab/tests/scan_tab_rows.h"
#include "scantab/tests/scan_tab_test_window.h"
#include "shell/main_controls.h"
#include "tables/grid_engine.h"

#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

using namespace scantab;
namespace twips = shell::twips;

using scantab::testing::asPlaced;
using scantab::testing::row;
using scantab::testing::useRow;

class GridFillTest : public ::testing::Test {
protected:
    std::unique_ptr<scantab::testing::ScanTabTestWindow> win;
    // Borrowed from win, and valid only as long as that window lives.
    FlexGrid* grid = nullptr;

    void SetUp() override {
        core::g::Reset();
        core::InizializzaCostanti(QDir::tempPath());
        win = std::make_unique<scantab::testing::ScanTabTestWindow>();
        grid = win->gridScanTab;
    }
    void fillSweep() { CompilaGridScanTab(*grid, FrameSweep, win->window, ColoreSelRiga()); }
    // Column 0, the line number, is included, so the offset given to mid() in the checks is a grid
    // column.
    QStringList line(int l) {
        QStringList texts;
        for (int c = 0; c < grid->Cols(); ++c)
            texts << grid->TextMatrix(l, c);
        return texts;
    }
    // CellBackColor() answers for the current cell only, so the cursor is moved to the asked cell
    // and then put back. Without the return, scanning the grid for colours would lose the cursor
    // position that the tests check.
    int32_t colourAt(int r, int c) {
        const int row0 = grid->Row();
        const int col0 = grid->Col();
        grid->SetRow(r);
        grid->SetCol(c);
        const int32_t colour = grid->CellBackColor();
        grid->SetRow(row0);
        grid->SetCol(col0);
        return colour;
    }
};

TEST_F(GridFillTest, EmptyTableShowsHeadingsAndOneNumberedEntryLine) {
    core::g::ParComuniRec.BassoRumore = 1;
    fillSweep();
    EXPECT_EQ(grid->Rows(), 2);
    EXPECT_EQ(grid->Cols(), 13);
    EXPECT_EQ(line(0), QStringList({"", "Start\r[MHz]", "Stop\r[MHz]", "Step", "Detector",
                                    "Hold Time", "RBW", "Min Att", "Pre Amp\rL. Noise", "Pre Sel",
                                    "Prompt start", "Ancillary", "L"}));
    EXPECT_EQ(line(1), QStringList({"1", "", "", "", "", "", "", "", "", "", "", "", ""}));
    EXPECT_FALSE(win->execute->isEnabled());
    // These widths add up to 9500, the figure the grid's total width is built on in the size test
    // below.
    const int narrow[] = {250, 700, 700, 700, 800, 900, 1100, 700, 750, 650, 850, 1100, 300};
    for (int c = 0; c < 13; ++c)
        EXPECT_EQ(grid->ColWidth(c), narrow[c]) << c;
    EXPECT_EQ(grid->ColAlignment(0), 7);
    EXPECT_EQ(grid->ColAlignment(12), 1);

    core::g::ParComuniRec.BassoRumore = 0;
    grid->SetRow(1);
    grid->SetCol(4);
    VisIntestPreAmpGrid(*grid, true);
    EXPECT_EQ(grid->TextMatrix(0, 8), "Pre Amp\rL. Dist.");
    EXPECT_EQ(grid->Row(), 1); // the current cell stays where the operator left it
    EXPECT_EQ(grid->Col(), 4);
    // With false the heading drops its second line, whatever BassoRumore says.
    VisIntestPreAmpGrid(*grid, false);
    EXPECT_EQ(grid->TextMatrix(0, 8), "Pre Amp");
}

TEST_F(GridFillTest, ScatteredRowsShowOnConsecutiveLinesEachEditingItsOwnRow) {
    useRow(0, 0.15, 30);
    useRow(3, 30, 1000);
    // A fixed step shows its own value, 0.05 MHz as "50 kHz", where the automatic rows show
    // "AUTO". It also proves that every checked field moves along when the row is packed.
    row(3).StepAuto = 0;
    row(3).FreqStepRiga = 0.05;
    useRow(7, 1000, 3000);
    fillSweep();

    // The heading, three used rows and one entry line.
    ASSERT_EQ(grid->Rows(), 5);
    EXPECT_EQ(line(1), QStringList({"1", "0.15", "30", "AUTO", "P", "Lowest", "9 kHz-C", "10",
                                    "OFF", "ON", "...", "...", "..."}));
    EXPECT_EQ(line(2).mid(0, 4), QStringList({"2", "30", "1000", "50 kHz"}));
    EXPECT_EQ(line(3).mid(0, 3), QStringList({"3", "1000", "3000"}));
    EXPECT_EQ(line(4), QStringList({"4", "", "", "", "", "", "", "", "", "", "", "", ""}));
    // Line k is row k - 1 for every editor that follows.
    EXPECT_EQ(row(1).FreqStartRiga, 30);
    EXPECT_EQ(row(1).FreqStepRiga, 0.05);
    EXPECT_EQ(row(2).FreqStartRiga, 1000);
    // Row 3 gave its range to row 1 and must now be unused, or the same range would appear twice.
    EXPECT_EQ(row(3).FreqStartRiga, 0);
    EXPECT_TRUE(win->execute->isEnabled());
}

TEST_F(GridFillTest, FullTableHasNoEntryLine) {
    // Ten used rows fill the table, so the grid has the heading plus ten lines. The last one is
    // row 9, whose start is 1 + 9 = 10.
    for (int r = 0; r < 10; ++r)
        useRow(r, 1 + r, 2 + r);
    fillSweep();
    EXPECT_EQ(grid->Rows(), 11);
    EXPECT_EQ(grid->TextMatrix(10, 0), "10");
    EXPECT_EQ(grid->TextMatrix(10, 1), "10");
}

TEST_F(GridFillTest, ArchiveGridShowsLowNoiseAndHasNoEntryLine) {
    FlexGrid* archive = win->gridArchiveScanTab;
    for (int r = 0; r < 3; ++r) {
        useRow(r, 0.15 * (r + 1), 30);
        // The rows take the values 0, 1 and 2, which the archive grid shows as "OFF", "LD" and
        // "LN".
        row(r).PreampRiga = static_cast<int16_t>(r);
    }
    // Switched off beforehand, because a fill that enabled the button for these used rows would
    // otherwise go unseen.
    win->execute->setEnabled(false);
    win->setTab(core::mainwin::TabSweepsArchive);
    CompilaGridScanTab(*archive, FrameArchivio, win->window, ColoreSelRigaArchivio());
    ASSERT_EQ(archive->Rows(), 4);
    EXPECT_EQ(archive->TextMatrix(0, 8), "Pre Amp");
    EXPECT_EQ(archive->TextMatrix(1, 8), "OFF");
    EXPECT_EQ(archive->TextMatrix(2, 8), "LD");
    EXPECT_EQ(archive->TextMatrix(3, 8), "LN");
    EXPECT_EQ(archive->TextMatrix(3, 0), "3");
    EXPECT_FALSE(win->execute->isEnabled()); // only the Sweep grid's fill sets it

    // Another tab: the grid keeps its two lines and shows what fits, no line it lacks.
    win->setTab(core::mainwin::TabAnalyzer);
    CompilaGridScanTab(*archive, FrameArchivio, win->window, ColoreSelRigaArchivio());
    EXPECT_EQ(archive->Rows(), 2);
    EXPECT_EQ(archive->TextMatrix(1, 1), "0.15");
    EXPECT_EQ(archive->TextMatrix(1, 8), "");
}

TEST_F(GridFillTest, GridTakesItsLinesHeightOrTheFrameWithRoomForTheScrollBar) {
    useRow(0, 0.15, 30);
    fillSweep();
    EXPECT_EQ(grid->RowHeight(0), 500);
    EXPECT_EQ(grid->RowHeight(1), 315); // the cell combo's height
    EXPECT_EQ(grid->RowHeight(2), 315);
    // The heading and two lines need 500 + 2 x 315 = 1130 twips; the expected 1220 leaves 90 over.
    EXPECT_EQ(twips::Height(grid), asPlaced(315 * 3 + 275));
    EXPECT_EQ(twips::Width(grid), asPlaced(9500 + 110));

    for (int r = 1; r < 5; ++r)
        useRow(r, 100 * r, 100 * r + 50);
    // Five used rows and the entry line need 500 + 6 x 315 = 2390 twips, more than this frame
    // offers. The height then comes from the frame, 1500 - 500 - 50 = 950, and the width grows by
    // 250 for the scroll bar.
    twips::SetHeight(win->frames[1], 1500);
    fillSweep();
    EXPECT_EQ(twips::Height(grid), asPlaced(1500 - 500 - 50));
    EXPECT_EQ(twips::Width(grid), asPlaced(9500 + 110 + 250));
}

TEST_F(GridFillTest, FillBringsBackAndPaintsTheRememberedCell) {
    for (int r = 0; r < 4; ++r)
        useRow(r, 10 * (r + 1), 10 * (r + 1) + 5);
    core::g::ScanTabRec.RigaGrigliaScanTab = 2;
    core::g::ScanTabRec.RigheGrigliaScanTab = 4;
    fillSweep();
    EXPECT_EQ(grid->Row(), 3);
    EXPECT_EQ(grid->Col(), 4);
    EXPECT_EQ(grid->TopRow(), 1);
    for (int r = 0; r < grid->Rows(); ++r)
        for (int c = 0; c < 13; ++c)
            ASSERT_EQ(colourAt(r, c), r == 3 ? ColoreSelRiga() : 0) << r << "," << c;
    EXPECT_EQ(win->tbCella->backColor(), ColoreSelRiga());
    EXPECT_EQ(win->cbxCella->palette().color(QPalette::Base),
              platform::OleColorToQColor(ColoreSelRiga()));

    // Too many lines for the frame: the remembered line is scrolled to the last page.
    twips::SetHeight(win->frames[1], 1500);
    fillSweep();
    EXPECT_EQ(grid->TopRow(), grid->Rows() - tables::RigheVisibiliGrid(*grid));
    EXPECT_GT(grid->TopRow(), 1);

    // A remembered line past the grid leaves the line alone.
    core::g::ScanTabRec.RigaGrigliaScanTab = 9;
    twips::SetHeight(win->frames[1], 3000);
    grid->SetRow(2);
    ScorriARigaCorrenteGrid(*grid);
    EXPECT_EQ(grid->Row(), 2);
}

TEST_F(GridFillTest, DamagedIndexesShowAQuestionMarkAndTheRowStaysAsStored) {
    useRow(0, 0.15, 30);
    row(0).IndiceRBWRiga = 45;
    row(0).MinAttRiga = 7;
    row(0).PreampRiga = -1;
    row(0).PreselRiga = 3;
    row(0).LinkRiga = 9;
    row(0).DetectorRiga = {1, 0, 1, 0, 0, 0};
    // A copy is needed because the fill works on the live row and could change it.
    const core::ScanTabRangeRec stored = row(0);
    fillSweep();
    EXPECT_EQ(line(1).mid(6), QStringList({"?", "?", "?", "?", "...", "...", "?"}));

    // The line counts as complete: editing it does not put the row back to its defaults.
    grid->SetRow(1);
    // 12 is the last column: the "?" texts count as filled cells, so the line is not taken for a
    // half-typed one.
    EXPECT_EQ(VisRigaGridScanTab(*grid, win->window), 12);
    EXPECT_EQ(row(0), stored);

    win->setTab(core::mainwin::TabSweepsArchive);
    // One past the archive's three texts, "OFF", "LD" and "LN".
    row(0).PreampRiga = 3;
    CompilaGridScanTab(*win->gridArchiveScanTab, FrameArchivio, win->window,
                       ColoreSelRigaArchivio());
    EXPECT_EQ(win->gridArchiveScanTab->TextMatrix(1, 8), "?");
}

TEST_F(GridFillTest, LastLineTidyDeletesAnUnfinishedRangeAndCompletesAStartedOne) {
    useRow(0, 0.15, 30);
    fillSweep();
    ASSERT_EQ(grid->Rows(), 3);

    // Only the start typed: the row goes and the entry line is empty again.
    row(1).FreqStartRiga = 50;
    grid->SetTextMatrix(2, 1, "50");
    grid->SetRow(1);
    ControllaUltimaRigaGridScanTab(win->window);
    EXPECT_EQ(row(1).FreqStartRiga, 0);
    EXPECT_EQ(grid->Rows(), 3);
    EXPECT_EQ(line(2), QStringList({"2", "", "", "", "", "", "", "", "", "", "", "", ""}));
    EXPECT_EQ(grid->Row(), 1);

    // Start and stop typed: the line is completed from the defaults and the row kept.
    row(1).FreqStartRiga = 30;
    row(1).FreqStopRiga = 1000;
    grid->SetTextMatrix(2, 1, "30");
    grid->SetTextMatrix(2, 2, "1000");
    ControllaUltimaRigaGridScanTab(win->window);
    EXPECT_EQ(row(1).FreqStartRiga, 30);
    EXPECT_EQ(line(2).mid(3, 4), QStringList({"AUTO", "P", "Lowest", "120 kHz-C"}));
    // Completing the line adds no new entry line; the next fill does, which is why the count is 4
    // at the end.
    EXPECT_EQ(grid->Rows(), 3);

    // An empty or a complete last line is left alone.
    const core::ScanTabRec before = core::g::ScanTabRec;
    // This call meets a complete last line, the one after the fill an empty entry line; neither
    // may change the table.
    ControllaUltimaRigaGridScanTab(win->window);
    fillSweep();
    ControllaUltimaRigaGridScanTab(win->window);
    EXPECT_EQ(core::g::ScanTabRec, before);
    EXPECT_EQ(grid->Rows(), 4);
}

} // namespace
