#pragma once

// Pointer, keys and resize on `MainPict`, routed by the tab: on the Analyzer graph a button or
// a drag sets a marker request, the arrow keys step marker 1 along the trace; the sweep view
// has its own handlers (sweep_pointer_events.h); a size change redraws the graph.

#include <cstdint>

namespace graph {

/// The pointer at `x` (Analyzer X 0..100) with `bottone` held: the left button asks marker 1
/// there, the right one marker 2 (each while its symbol shows), inside the graph's span.
/// `shift` and `y` play no part.
void MouseMovePict(int16_t bottone, int16_t shift, double x, double y);
/// A key step's request: `freq` (MHz) for marker 1 (left button code) or 2 (right), unclamped.
void MouseMovePictKD(int16_t bottone, double freq);
/// A button released at `x` on the Analyzer graph: the request, the held markers re-placed,
/// and from now on the markers snap to the trace.
void RilascioPulsanteAn(int16_t bottone, double x);

/// The events of `MainPict`, routed by the tab shown.
void MainPictMouseDown(int bottone, int shift, double x, double y);
void MainPictMouseMove(int bottone, int shift, double x, double y);
void MainPictMouseUp(int bottone, int shift, double x, double y);
void MainPictKeyDown(int keyCode, int shift);
void MainPictDblClick();
void MainPictLostFocus();
/// The size changed: the Analyzer and Sweep graphs are redrawn at once (in the Analyzer the
/// held trace and markers, or the grid and limit lines over which the running sweep draws
/// on), the Sweeps Archive frame too, its stored sweep once the size has settled.
void MainPictResize();

} // namespace graph
