#pragma once

// The two Analyzer markers: placing them on the trace, the peak search, the display step.

#include <cstdint>
#include <vector>

namespace graph {

/// Places marker `indice` on the current trace of `numPunti` points (nothing while the loop's
/// re-placement countdown runs).
void MoveMarkerGlob(int16_t indice, int32_t numPunti);
/// `FreqRichiestaMK`(indice) to the frequency of the highest level in `livelli`.
void DeterminaMaXPeack(int16_t indice, int32_t numPunti, const std::vector<int16_t>& livelli);
/// MHz between displayed points.
double DetStepSweepLoc();
/// The marker-to-peak button.
void CMBMarkerPeakClick();

} // namespace graph
