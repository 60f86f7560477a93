#pragma once

// The sweep marker on the Sweeps Archive graph: the left press, the left drag and the arrow
// keys that move it along the displayed sweep, the refusal while several traces are shown,
// and the multi-marker labels' hover text and click that tune the Analyzer or Manual mode.

#include "graph/sweep_points.h"

#include <QString>
#include <cstdint>
#include <vector>

namespace graph {

/// Sweep-view x of the marker on `PuntiSweep2` (the locked sweep).
inline float XMarkerLock = 0;
/// Sweep-view x of the last press, left drag or release on the archive graph.
inline float XPuntatoreMK = 0;
/// Level (y) of the last press or pointer move; the arrow keys pass it on.
inline float YPuntatoreArchivio = 0;
/// True when the last marker press or drag left the readout box visible.
inline int16_t LetturaMKVisibile = 0;
/// A label click or a peak symbol tuned from the graph.
inline int16_t SintoniaDaGraf = 0;
/// The multi-marker label the pointer rests on, for the hover hint.
inline int16_t MultiMKPuntato = 0;
/// Set by the archive: the envelope and the measure of a mast-table measure are both selected.
inline int16_t CoppiaMTSelezionata = 0;
/// A left press replaced the zoom cursor by the arrow, or a zoom rectangle was kept: the
/// next button release gives the zoom cursor back.
inline int16_t RipristinaCursoreZoom = 0;
/// Row of `GridArchiveScanTab` highlighted (row r shows scan range r - 1); 0 none.
inline int16_t RigaScanEvidenziata = 0;

/// At most one result file selected in the archive; false while no selection is allocated.
bool ControllaNoSelMultiplaArchivio();
/// `ControllaNoSelMultiplaArchivio`, or a mast-table pair selected.
bool MarkerConsentito();
/// The readout shows the locked and the compared sweep together.
bool VistaBloccata();

/// Where the left arrow takes the marker from `partenza` on table `t`: the previous point with
/// a Peak level, wrapping from the first to the last. -1 for an empty table.
int PuntoFrecciaSinistra(const std::vector<SweepPointRec>& t, float partenza);
/// Where the right arrow takes it: the next point with a Peak level, or one past the last
/// index when none lies to the right (no wrap). -1 for an empty table.
int PuntoFrecciaDestra(const std::vector<SweepPointRec>& t, float partenza);

/// The left press at x: the box shown at the nearest point with a level, or hidden.
void MouseDownMarkerSweep(float x);
/// A pointer move (or an arrow key's step) at (x, y): the pointer frequency, a left drag of
/// the marker towards `direzione`, and the focus given back after a loss.
void MouseMovePictSweepArc(int16_t bottone, float x, float y, int16_t direzione);
/// The arrow keys while the box is shown; `corrente` False walks the locked sweep.
void KeyDownMarkerSweep_37(bool corrente);
void KeyDownMarkerSweep_39(bool corrente);
/// The scan-table row whose range lies under the pointer at (x, y) highlighted, with the
/// pulse-limiter option for the pointed frequency; outside the plot or in a gap none.
void SelectScanRow(float x, float y);
/// "Multi Trace Show" / "Markers not allowed".
void MessaggioMKMultiMeas();
/// The index of the first result file named `nome` (upper case compared); 0 when none.
int16_t TrovaMisuraSel(const std::vector<QString>& elenco, const QString& nome);

/// The point a multi-marker label centred at `centro` stands for: stepped left to the nearest
/// point with a Peak level, 0 at the least.
int PuntoLBMultiMK(const std::vector<SweepPointRec>& t, double centro);
/// The hover text of label `indice` at point p for detector column `col`.
QString TestoLBMultiMK(const SweepPointRec& p, int indice, int16_t col);
void LBMultiMK_MouseMove(int16_t indice);
void LBMultiMK_MouseDown(int16_t indice, int16_t bottone);

} // namespace graph
