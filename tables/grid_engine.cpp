#include "tables/grid_engine.h"

#include "core/globals.h"
#include "core/number_text.h"
#include "platform/flex_grid.h"
#include "shell/main_controls.h"

namespace tables {

int16_t DetUltimaColGrid(const FlexGrid& grid) {
    // Every grid edits up to its last column; a rule by the editor's table kind gave the scan
    // grid a last column of 2 or 0 depending on what the editor had last opened.
    return static_cast<int16_t>(grid.Cols() - 1);
}

void SelColSuccGrid(FlexGrid& grid) {
    if (grid.Col() == DetUltimaColGrid(grid))
        grid.SetCol(0);
    grid.SetCol(grid.Col() + 1);
}

void SelColPrecGrid(FlexGrid& grid) {
    if (grid.Col() == 1)
        grid.SetCol(DetUltimaColGrid(grid));
    else
        grid.SetCol(grid.Col() - 1);
}

void SelRigaSuccGrid(FlexGrid& grid) {
    if (grid.Row() == grid.Rows() - 1)
        grid.SetRow(0);
    grid.SetRow(grid.Row() + 1);
}

void SelRigaPrecGrid(FlexGrid& grid) {
    if (grid.Row() == 1)
        grid.SetRow(grid.Rows() - 1);
    else
        grid.SetRow(grid.Row() - 1);
}

int16_t ContaCelleVuoteRigaGrid(FlexGrid& grid) {
    const int col = grid.Col();
    const int row = grid.Row();
    int16_t vuote = 0;
    for (int c = 1; c < grid.Cols(); ++c) {
        grid.SetCol(c);
        if (grid.Text().isEmpty())
            ++vuote;
    }
    grid.SetCol(col);
    grid.SetRow(row);
    return vuote;
}

void ColoraRigaGrid(FlexGrid& grid, int32_t colore, int16_t riga) {
    // A line the grid does not have would otherwise paint whatever line is current.
    if (riga < 0 || riga >= grid.Rows())
        return;
    const int row = grid.Row();
    const int col = grid.Col();
    grid.SetFillStyle(1);
    grid.SetSelectionMode(1);
    grid.SetRow(riga);
    grid.SetCol(grid.Cols() - 1);
    grid.SetColSel(0);
    grid.SetCellBackColor(colore);
    grid.SetFillStyle(0);
    grid.SetSelectionMode(0);
    grid.SetRow(row);
    grid.SetCol(col);
}

void SbiancaRigheGrid(FlexGrid& grid) {
    // Each line's painting puts the current cell back.
    for (int r = 0; r < grid.Rows(); ++r)
        ColoraRigaGrid(grid, core::g::ColoriFissiUI[0], static_cast<int16_t>(r));
}

int16_t RigheVisibiliGrid(const FlexGrid& grid) {
    const int altezzaRiga = grid.RowHeight(1);
    if (altezzaRiga <= 0)
        return 0;
    const double righe = double(shell::twips::Height(&grid) - grid.RowHeight(0) - 95) / altezzaRiga;
    return core::CIntOr(righe, 0);
}

} // namespace tables
