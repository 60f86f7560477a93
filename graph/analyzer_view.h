#pragma once

// The Analyzer graph drawn from memory: traces, max hold, limit lines and the legend.

#include <cstdint>

namespace graph {

/// Full redraw of the Analyzer graph from the trace arrays.
void RidisegnaGraf();
/// Puts each switched-on Analyzer marker back on the trace.
void PosizionaMarker();
/// Limit lines 0 and 1 where `ChkLimit`(0) and (1) are ticked.
void VisLimAn();
/// Trace colour (OLE) of an Analyzer detector code (0 Peak, 1 Average, 2 RMS).
int32_t DetColoreTracciaDet(int16_t codice);

} // namespace graph
