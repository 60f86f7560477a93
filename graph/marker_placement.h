#pragma once

// The arithmetic of the Analyzer markers as functions of values: which trace point a requested
// frequency snaps to, the level the symbol stands on, the level the readout shows, the peak of
// a level array and the widening of a number format.

#include "graph/analyzer_traces.h"

#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

namespace graph {

struct PuntoMarker {
    /// MHz: the snapped point's frequency (0 before the operator placed the markers).
    double freq = 0;
    int32_t punto = 0;
};

/// The trace point for `freqRichiesta` (MHz) among the points 0..`numPunti` of `punti`: the
/// nearer of the two interval-peak frequencies around it (the lower one on a tie), the last
/// point received when it lies beyond it, and the first point when it lies below it. Until the
/// operator has placed the markers (`piazzato` false) every marker sits on point 0. Nothing for
/// a negative `numPunti` or an empty trace: the marker keeps its point.
std::optional<PuntoMarker> CercaPuntoMarker(const std::vector<PuntoTracciaAnRec>& punti,
                                            int32_t numPunti, double freqRichiesta, bool piazzato);

/// The level the symbol stands on (1/100 dB), kept inside ymin..ymax: the interval's level, or
/// its display max hold when that is higher and max hold is on.
double LivelloSimboloMK(const PuntoTracciaAnRec& p, int16_t maxHold, double ymin, double ymax);

/// The level the readout shows: the sample's own level (or its max hold) when every sample is a
/// display point, else the display point's.
int16_t LivelloReadoutMK(const PuntoTracciaAnRec& p, bool compresso, int16_t maxHold);

/// 1-based position of the highest level among the first `numPunti` (the last of equal levels;
/// points without a level never win); 0 when none has a level.
int32_t PosizionePicco(const std::vector<int16_t>& livelli, int32_t numPunti);

/// Widens `formato` until `valore` does not read as 0, at most three digits.
void AdattaFormatoVal(double valore, QString& formato);

} // namespace graph
