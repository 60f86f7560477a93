/*
 * Reads the grid's row and column once at construction and writes both back, row first, on request
 * or on destruction.
 */
#include "sweep/checks/grid_cell_guard.h"

#include "platform/flex_grid.h"

namespace sweep {

CellaCorrenteGrid::CellaCorrenteGrid(FlexGrid* grid)
    : grid_(grid), row_(grid ? grid->Row() : 0), col_(grid ? grid->Col() : 0) {}

CellaCorrenteGrid::~CellaCorrenteGrid() {
    Ripristina();
}

void CellaCorrenteGrid::Ripristina() const {
    if (!grid_)
        return;
    grid_->SetRow(row_);
    grid_->SetCol(col_);
}

} // namespace sweep
