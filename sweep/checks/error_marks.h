#pragma once

// The marks of wrong scan-table cells: dark red bold text on a marked cell, black plain text on
// any other. The marks live in the grid only; nothing of the scan table records them.

#include <cstdint>

class FlexGrid;

namespace sweep {

/// RGB (128, 0, 0) as an OLE colour.
inline constexpr int32_t ColoreErroreCella = 0x000080;

/// Marks the cell of the grid's current line in `column` when `mark` is exactly True (-1), and
/// clears it for any other value. The current cell does not move. Only data cells carry marks:
/// the heading line, the number column and a column outside the grid are left alone.
void EvidenziaErroreScanTab(FlexGrid& grid, int16_t mark, int16_t column);

/// The same on the main window's `GridScanTab`; nothing without it.
void EvidenziaErroreScanTab(int16_t mark, int16_t column);

} // namespace sweep
