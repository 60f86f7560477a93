#include "sweep/checks/error_marks.h"

#include "platform/flex_grid.h"
#include "platform/ole_color.h"
#include "scantab/main_window_controls.h"

#include <QFont>

namespace sweep {

void EvidenziaErroreScanTab(FlexGrid& grid, int16_t mark, int16_t column) {
    const int line = grid.Row();
    if (line < 1 || column < 1 || column >= grid.Cols())
        return;
    const bool marcata = mark == -1;
    QTableWidgetItem* item = grid.item(line - 1, column - 1);
    if (!item) {
        // A cell never written has plain black text already.
        if (!marcata)
            return;
        // Writing the cell's own text makes the grid build it with its formats.
        grid.SetTextMatrix(line, column, grid.TextMatrix(line, column));
        item = grid.item(line - 1, column - 1);
        if (!item)
            return;
    }
    item->setForeground(marcata ? platform::OleColorToQColor(ColoreErroreCella) : QColor(0, 0, 0));
    QFont font = item->font();
    font.setBold(marcata);
    item->setFont(font);
}

void EvidenziaErroreScanTab(int16_t mark, int16_t column) {
    if (FlexGrid* grid = scantab::mw::GridScanTab())
        EvidenziaErroreScanTab(*grid, mark, column);
}

} // namespace sweep
