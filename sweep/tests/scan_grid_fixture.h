#pragma once

// The scan-table test window with its Sweep grid over three used rows of the program's scan
// table, and what a test reads of a cell's mark.

#include "scantab/tests/scan_tab_grid_fixture.h"

#include <QColor>
#include <QFont>
#include <QTableWidgetItem>

namespace sweep::testing {

class ScanGridTest : public scantab::testing::ScanTabGridTest {
protected:
    /// Dark red bold text: the cell carries a mark.
    bool marcata(int line, int col) {
        const QTableWidgetItem* item = griglia().item(line - 1, col - 1);
        return item && item->foreground().color() == QColor(128, 0, 0) && item->font().bold();
    }
    /// Black plain text, or a cell never formatted.
    bool pulita(int line, int col) {
        const QTableWidgetItem* item = griglia().item(line - 1, col - 1);
        if (!item)
            return true;
        const QBrush brush = item->foreground();
        const bool nera = brush.style() == Qt::NoBrush || brush.color() == QColor(0, 0, 0);
        return nera && !item->font().bold();
    }
};

} // namespace sweep::testing
