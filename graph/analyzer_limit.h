#pragma once

// The limit lines of the Analyzer graph: limit i is the table in slot i + 1 of `LimFacTab`,
// sampled over the part of the span it covers and drawn on the linear frequency axis.

#include <cstdint>
#include <vector>

namespace graph {

/// Narrows [start, stop] (MHz) to the frequencies limit i covers: from its first point to its
/// last one (0 when its points never end, which leaves nothing to draw).
void DetRangeFreqLimite(int16_t limite, double& startMHz, double& stopMHz);

/// One sample of a limit line: its frequency (MHz) and display level (1/100 dB of the unit in
/// use), or no level where the table has no limit.
struct LimitSample {
    double freqMHz = 0;
    int16_t level = 0;
    bool hasLimit = false;
};
/// `punti` + 1 equal steps from start to stop of limit i, display levels shifted by the unit's
/// offset (dB). Empty when start is not below stop (as singles).
std::vector<LimitSample> AnalyzerLimitSamples(double startMHz, double stopMHz, int16_t limite,
                                              int16_t punti, float offsetUnitaDb);

/// Draws limit i from start to stop on `MainPict` in its limit colour, two pixels wide;
/// segments with an end without limit are left out. Leaves AutoRedraw on.
void VisualizzaLimiteAn(double startMHz, double stopMHz, int16_t limite);

} // namespace graph
