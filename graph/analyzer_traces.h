#pragma once

// The Analyzer trace arrays `TracceAnalyzer`: filled by the trace update, drawn by the graph,
// searched by the markers. Every array holds N + 1001 elements for the point count N of the
// header that caused the last reset; a level is hundredths of a dB of the unit in use, and
// `NoLevel` marks no value (never drawn, never a peak).

#include <cstdint>
#include <vector>

namespace graph {

inline constexpr int16_t NoLevel = -32000;
/// Elements beyond the announced point count.
inline constexpr int32_t TraceReserve = 1000;

struct PuntoTracciaAnRec {
    /// Display point k: its max hold and level (the highest sample of its interval).
    int16_t LivMaxHoldComp = NoLevel;
    int16_t LivComp = NoLevel;
    /// Sample k: its max hold and level.
    int16_t LivMaxHold = NoLevel;
    int16_t LivTraccia = NoLevel;
    /// Where display point k is drawn, and the frequency of the sample that gave it its
    /// level (markers snap to it; 0 beyond the last point received), MHz.
    double FreqDisegno = 0;
    double FreqPunto = 0;
};

struct TracceAnalyzerRec {
    std::vector<int16_t> TracciaAn;
    std::vector<int16_t> TracciaMaxHoldAn;
    std::vector<int16_t> TracciaTQ;
    std::vector<int16_t> TracciaMaxHoldTQ;
    std::vector<PuntoTracciaAnRec> PuntiTracciaAn;
};

/// Sizes every array to `punti` + 1001 elements and empties them. The arrays are replaced
/// only when the size changes, so a pass of the same size allocates nothing. False, with the
/// arrays left empty, when the memory cannot be had: the acquisition must not go on.
bool RidimensionaTracceAnalyzer(TracceAnalyzerRec& tracce, int64_t punti);

/// Every level of one array to `NoLevel` (an array not allocated yet stays empty).
void SvuotaTraccia(std::vector<int16_t>& traccia);

} // namespace graph

namespace core::g {
inline graph::TracceAnalyzerRec TracceAnalyzer;
} // namespace core::g
