#pragma once

// The small engine the editing grids share: moving the current cell with wrap-around, the last
// editable column, the empty cells of a line, painting one line and whitening them all. Every
// operation that moves the cell only to do its work puts it back before it returns.

#include <cstdint>

class FlexGrid;

namespace tables {

/// The last editable column: Cols - 1, for every grid.
int16_t DetUltimaColGrid(const FlexGrid& grid);
void SelColSuccGrid(FlexGrid& grid);
void SelColPrecGrid(FlexGrid& grid);
void SelRigaSuccGrid(FlexGrid& grid);
void SelRigaPrecGrid(FlexGrid& grid);
/// The data cells of the current line whose text is exactly "".
int16_t ContaCelleVuoteRigaGrid(FlexGrid& grid);
void ColoraRigaGrid(FlexGrid& grid, int32_t colore, int16_t riga);
/// Every line, the heading included, back to the grid's own colour.
void SbiancaRigheGrid(FlexGrid& grid);
/// The data lines that fit in the grid: (Height - RowHeight(0) - 95) / RowHeight(1), rounded
/// half to even, twips.
int16_t RigheVisibiliGrid(const FlexGrid& grid);

} // namespace tables
