#pragma once

// The scan-table test window with a bare Sweep grid for the checks before a sweep, and what a
// test reads of the grid after a check: the cells it marked and the current cell it kept.

#include "core/globals.h"
#include "core/scan_tab_rec.h"
#include "platform/flex_grid.h"
#include "platform/testing/fake_dialogs.h"
#include "scantab/tests/scan_tab_test_window.h"

#include <QFont>
#include <QTableWidgetItem>
#include <gtest/gtest.h>
#include <memory>
#include <set>
#include <utility>

namespace sweep::testing {

/// A grid line and column.
using Cell = std::pair<int, int>;

inline core::ScanTabRangeRec& row(int r) {
    return core::g::ScanTabRec.RigheScanTab[size_t(r)];
}

class CheckGridTest : public ::testing::Test {
protected:
    void TearDown() override { platform::testing::fakeDialogs().verifyAllConsumed(); }

    /// The window with a grid of ten lines and twelve columns, no dialog scripted; a test sets
    /// the globals it needs before.
    void openGrid() {
        platform::testing::fakeDialogs().clear();
        win = std::make_unique<scantab::testing::ScanTabTestWindow>();
        grid = win->gridScanTab;
        grid->SetRows(11);
        grid->SetCols(13);
    }
    /// Every cell written, as a filled grid has them.
    void fillGrid() {
        for (int line = 1; line <= 10; ++line)
            for (int col = 1; col <= 12; ++col)
                grid->SetTextMatrix(line, col, QStringLiteral("x"));
    }
    /// The current cell the user left, which a check is to keep.
    void setCurrentCell(int line, int col) {
        grid->SetRow(line);
        grid->SetCol(col);
        current_ = {line, col};
    }
    void expectCurrentCellKept() const {
        EXPECT_EQ(grid->Row(), current_.first);
        EXPECT_EQ(grid->Col(), current_.second);
    }

    /// Bold text: the cell carries a mark.
    bool marked(int line, int col) const {
        const QTableWidgetItem* item = grid->item(line - 1, col - 1);
        return item && item->font().bold();
    }
    std::set<Cell> markedCells() const {
        std::set<Cell> cells;
        for (int line = 1; line <= 10; ++line)
            for (int col = 1; col <= 12; ++col)
                if (marked(line, col))
                    cells.insert({line, col});
        return cells;
    }

    std::unique_ptr<scantab::testing::ScanTabTestWindow> win;
    FlexGrid* grid = nullptr;

private:
    Cell current_;
};

} // namespace sweep::testing
