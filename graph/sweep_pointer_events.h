#pragma once

// The events of `MainPict` on the sweep view: press, move, release, keys and double click on
// the Sweeps Archive graph, and the size change of the Sweep and Sweeps Archive graphs, whose
// stored sweep is redrawn once the picture has kept its size for one 100 ms tick.

#include <cstdint>

namespace graph {

/// Set at every button release on the archive graph: the graph then shows no tool tip until
/// another stored measure is chosen.
inline int16_t NascondiInfoGraf = 0;
/// True while the graph's picture is prepared for a report, the clipboard or a file: size
/// changes are then ignored and a redraw due after one waits. Set by the picture export.
inline int16_t ImmagineGrafInCorso = 0;
/// True once the Sweeps Archive tab has been fully entered; set by the archive entry.
inline int16_t ArchivioPronto = 0;

void SweepArchivioMouseDown(int bottone, double x, double y);
void SweepArchivioMouseMove(int bottone, double x, double y);
void SweepArchivioMouseUp(int bottone, double x, double y);
/// The Sweeps Archive keys; the caller has checked the Analyzer step.
void SweepArchivioKeyDown(int keyCode);
/// The sweep marker's frequency handed to a window that collects frequencies from the graph.
void SweepArchivioDblClick();

/// The size change in the Sweeps Archive (frame now, stored sweep on the timer) and Sweep tab.
void MainPictResizeSweep(int16_t tab);
/// The tick of `TimerResizeMainPict`.
void TimerResizeMainPictTimer();

/// Connects the sweep view's own `MainPict` events and the multi-marker labels; once, after
/// the window has registered itself.
void CollegaEventiSweep();

} // namespace graph
