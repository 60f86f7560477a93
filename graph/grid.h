#pragma once

// The Analyzer grid, frame and axis labels.

namespace graph {

/// Outside the Manual tab: the scale, the grid and the labels; the markers out of sight.
void DrawGrid();
/// Grid lines and frame; sets Ymax, Ymin, FStart and FStop and keeps the markers' requested
/// frequencies inside them.
void Grid();
/// The level numbers, the unit, the division text and the three frequency labels, printed and
/// placed; the overlay labels centred on the graph. Leaves the picture's AutoRedraw off.
void GridLabel();
/// Redraws after a colour change.
void CheckColors();

} // namespace graph
