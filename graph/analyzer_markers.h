#pragma once

// The two Analyzer markers: placing them on the trace with their readouts, the peak search,
// the re-placing while the trace is held, the display step, and the marker controls' handlers.

#include <QString>
#include <cstdint>
#include <vector>

namespace graph {

/// Places marker `indice` on the current trace of `numPunti` points (nothing while the loop's
/// re-placement countdown runs, or with a max-hold value other than 0 and 1).
void MoveMarkerGlob(int16_t indice, int32_t numPunti);
/// The placing of marker `indice` for either receiver family, with the readouts.
void MoveMarkerTQ(int16_t indice, int32_t numPunti, const QString& formato);
/// `FreqRichiestaMK`(indice) to the frequency of the highest level in `livelli`.
void DeterminaMaXPeack(int16_t indice, int32_t numPunti, const std::vector<int16_t>& livelli);
/// Re-places the shown markers while the trace is held.
void MuoviMarkerHoldWhenDone();
/// MHz between displayed points.
double DetStepSweepLoc();
/// The array the marker-to-peak search runs over: the max-hold trace with max hold on, else the
/// trace. Null for a held trace of a newer receiver whose max-hold value is neither 0 nor 1.
const std::vector<int16_t>* TracciaPerPiccoMK(bool traceHeld);

/// The Analyzer entry: the markers not placed, no request pending, `UltimoMK` 1.
void AzzeraMarkerAn();

/// `CHKMarkers`(indice) was clicked.
void CHKMarkersClick(int16_t indice);
void CMBMarkerCenterClick();
/// The marker-to-peak button.
void CMBMarkerPeakClick();

} // namespace graph
