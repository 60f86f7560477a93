/*
 * Drives the table grid helpers against a real FlexGrid inside a shown window, built afresh for
 * each test. A test sizes the grid with shape, picks the current cell with place, calls a helper
 * and then reads the grid back. The current cell is the state they share: the move helpers start
 * from it and change it, while counting and painting must hand it back as it was. Row 0 and column
 * 0 are the fixed line and column, so data cells start at 1. The size has to be set before the
 * cell, because the cell must exist in the new size.
 */
#include "tables/grid_engine.h"

#include "core/globals.h"
#include "core/load_save_rec.h"
#include "core/startup.h"
#include "platform/flex_grid.h"

#include <QTest>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>

namespace {

using tables::ColoraRigaGrid;
using tables::ContaCelleVuoteRigaGrid;
using tables::DetUltimaColGrid;
using tables::RigheVisibiliGrid;
using tables::SbiancaRigheGrid;

// Must stay different from 0, the value the painting test expects from an unpainted cell.
constexpr int32_t Cyan = 0xFFFA96;

class GridEngineTest : public ::testing::Test {
protected:
    QWidget window;
    // Owned by the window through Qt parenting, so the fixture does not delete it.
    FlexGrid* grid = nullptr;

    void SetUp() override {
        core::InizializzaCostanti(QDir::tempPath());
        window.resize(800, 400);
        grid = new FlexGrid(&window);
        grid->setGeometry(0, 0, 800, 400);
        window.show();
    }
    void shape(int rows, int cols) {
        grid->SetRows(rows);
        grid->SetCols(cols);
    }
    // An ASSERT in a void helper leaves only that helper: a refused row or column is reported, but
    // the calling test goes on.
    void place(int row, int col) {
        ASSERT_TRUE(grid->SetRow(row));
        ASSERT_TRUE(grid->SetCol(col));
    }
    // The grid gives the colour of its current cell only, so this moves there, reads and moves
    // back. Without the way back, the checks of Row after a colour check would see this helper's
    // move instead of the tested one's.
    int32_t colourAt(int row, int col) {
        const int r = grid->Row();
        const int c = grid->Col();
        grid->SetRow(row);
        grid->SetCol(col);
        const int32_t colour = grid->CellBackColor();
        grid->SetRow(r);
        grid->SetCol(c);
        return colour;
    }
};

// The answer depends on the column count alone: 13 columns give 12 and 3 give 2, for each table
// kind tried.
TEST_F(GridEngineTest, LastEditableColumnIsTheLastColumnWhateverTheEditorLastOpened) {
    for (int16_t kind : {-1, 0, 1, 2, 3, 7}) {
        core::g::TipoTabellaEditor = kind;
        shape(2, 13);
        EXPECT_EQ(DetUltimaColGrid(*grid), 12) << kind;
        shape(2, 3);
        EXPECT_EQ(DetUltimaColGrid(*grid), 2) << kind;
    }
    // The global outlives the fixture, so the last kind of the loop must not reach later tests in
    // the same process.
    core::g::TipoTabellaEditor = -1;
}

// Each move changes one coordinate and keeps the other. Wrapping runs between 1 and the last
// index: with 13 columns, next from 12 gives 1 rather than 0, and with 5 rows, up from 1 gives 4.
TEST_F(GridEngineTest, MovesWrapAndNeverLandOnTheFixedLineOrColumn) {
    using Move = std::function<void(FlexGrid&)>;
    const Move next = tables::SelColSuccGrid;
    const Move prev = tables::SelColPrecGrid;
    const Move down = tables::SelRigaSuccGrid;
    const Move up = tables::SelRigaPrecGrid;
    struct Case {
        const char* what;
        int rows, cols, row, col;
        Move move;
        int wantRow, wantCol;
    };
    const Case cases[] = {
        {"next col from the last wraps", 5, 13, 2, 12, next, 2, 1},
        {"next col moves right", 5, 13, 2, 4, next, 2, 5},
        {"next col from the number column", 5, 13, 2, 0, next, 2, 1},
        {"prev col from 1 wraps", 5, 13, 3, 1, prev, 3, 12},
        {"prev col moves left", 5, 13, 3, 7, prev, 3, 6},
        {"down from the last line wraps", 5, 13, 4, 3, down, 1, 3},
        {"down moves down", 5, 13, 1, 3, down, 2, 3},
        {"up from line 1 wraps", 5, 13, 1, 3, up, 4, 3},
        {"up moves up", 5, 13, 3, 3, up, 2, 3},
        {"down on a single data line", 2, 13, 1, 5, down, 1, 5},
        {"up on a single data line", 2, 13, 1, 5, up, 1, 5},
        {"next col on a 3-column grid", 4, 3, 1, 2, next, 1, 1},
        {"prev col on a 3-column grid", 4, 3, 1, 1, prev, 1, 2},
    };
    for (const Case& c : cases) {
        // Size and start cell are set again for each case, so no case depends on where the one
        // before it ended.
        shape(c.rows, c.cols);
        place(c.row, c.col);
        c.move(*grid);
        EXPECT_EQ(grid->Row(), c.wantRow) << c.what;
        EXPECT_EQ(grid->Col(), c.wantCol) << c.what;
    }
}

TEST_F(GridEngineTest, EmptyCellCountCountsOnlyTrulyEmptyDataCellsAndKeepsTheCell) {
    shape(4, 13);
    place(2, 9);
    grid->SetTextMatrix(2, 0, "2"); // the number column never counts
    // Columns 1 to 12 are empty, which gives 12 although column 0 holds text.
    EXPECT_EQ(ContaCelleVuoteRigaGrid(*grid), 12);
    grid->SetTextMatrix(2, 1, "0.15");
    grid->SetTextMatrix(2, 5, " "); // a blank is text
    grid->SetTextMatrix(2, 12, "...");
    grid->SetTextMatrix(1, 3, "AUTO"); // another line
    EXPECT_EQ(ContaCelleVuoteRigaGrid(*grid), 9);
    EXPECT_EQ(grid->Row(), 2);
    EXPECT_EQ(grid->Col(), 9);
}

TEST_F(GridEngineTest, WhiteningThenPaintingLeavesOnlyThatLineColouredAndTheCellInPlace) {
    shape(6, 13);
    place(2, 1);
    ColoraRigaGrid(*grid, Cyan, 2); // an earlier current line
    // The current line, 4, is neither the line painted before (2) nor the one painted next (3), so
    // a helper that worked on the current line would show.
    place(4, 6);
    SbiancaRigheGrid(*grid);
    ColoraRigaGrid(*grid, Cyan, 3);
    EXPECT_EQ(grid->Row(), 4);
    EXPECT_EQ(grid->Col(), 6);
    // Both settings belong to the whole grid, so a helper that left either one non-zero would
    // affect later use of it.
    EXPECT_EQ(grid->FillStyle(), 0);
    EXPECT_EQ(grid->SelectionMode(), 0);
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 13; ++c)
            ASSERT_EQ(colourAt(r, c), r == 3 ? Cyan : 0) << r << "," << c;

    // A line the grid does not have paints nothing (not the current line instead).
    ColoraRigaGrid(*grid, 0x0000FF, 6);
    ColoraRigaGrid(*grid, 0x0000FF, -1);
    // This is the current cell, where the colour would land if a refused row change were ignored.
    EXPECT_EQ(colourAt(4, 6), 0);
    EXPECT_EQ(grid->Row(), 4);
}

// Heights in pixels count 15 units each: 100 pixels are 1500, less 500 for the fixed line and 95
// more leaves 905. A half goes to the even neighbour, so 2.5 gives 2 but 3.5 gives 4. At 40 pixels
// only 5 units are left, which rounds to 0.
TEST_F(GridEngineTest, VisibleLinesRoundHalvesToEven) {
    shape(12, 13);
    grid->SetRowHeight(0, 500);
    struct Case {
        int heightPixels, lineHeight, want;
    };
    // (Height - 500 - 95) / line height: 905 / 315 = 2.87; 905 / 362 = 2.5; 980 / 280 = 3.5.
    const Case cases[] = {{100, 315, 3}, {100, 362, 2}, {105, 280, 4}, {40, 315, 0}};
    for (const Case& c : cases) {
        grid->resize(grid->width(), c.heightPixels);
        grid->SetRowHeight(1, c.lineHeight);
        EXPECT_EQ(RigheVisibiliGrid(*grid), c.want) << c.heightPixels << "/" << c.lineHeight;
    }
    // A line height of 0 cannot be a divisor, so the result must be 0 lines.
    grid->SetRowHeight(1, 0);
    EXPECT_EQ(RigheVisibiliGrid(*grid), 0);
}

} // namespace
