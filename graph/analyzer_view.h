#pragma once

// The Analyzer graph drawn from memory: traces, max hold, limit lines and the legend.

#include <cstdint>

namespace platform {
class PictureBox;
}

namespace graph {

/// Full redraw of the Analyzer graph from the trace arrays.
void RidisegnaGraf();
/// Puts each switched-on Analyzer marker back on the trace.
void PosizionaMarker();
/// Clears the picture and hides its labels and markers (another mode takes the graph).
void CancellaGraf();
/// Limit lines 0 and 1 where `ChkLimit`(0) and (1) are ticked, once the mode entry is done.
void VisLimAn();
/// Colour slot (order of `TabNomiDet`) of an Analyzer detector code: 1 Average -> Avg (3),
/// 2 RMS -> Rms (2), any other -> Peak (0).
int16_t DetSlotColoreDet(int16_t codice);
/// Trace colour (OLE) of an Analyzer detector code (0 Peak, 1 Average, 2 RMS).
int32_t DetColoreTracciaDet(int16_t codice);
/// The one-line legend of exported pictures ("Peak (Max Hold)" and a line sample in the trace's
/// colour) at (x + dx, y) on `pic`.
void InserisciLegendaAn(float x, float y, float dx, platform::PictureBox& pic);

} // namespace graph
