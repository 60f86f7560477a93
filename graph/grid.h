#pragma once

// The Analyzer grid, frame and axis labels.

namespace graph {

/// Outside the Manual tab: the scale, the grid and the labels; the markers out of sight.
void DrawGrid();
/// Grid lines and frame; sets Ymax, Ymin, FStart and FStop.
void Grid();
/// Redraws after a colour change.
void CheckColors();

} // namespace graph
