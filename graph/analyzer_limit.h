#pragma once

// The limit lines both graphs sample: limit i (0..4, the selectors of the sweep view; the
// Analyzer shows 0 and 1) is the table in slot `tables::SlotLimiteSweep`(i) of `LimFacTab`,
// sampled over the part of the span it covers. The Analyzer draws them on its linear axis.

#include <cstdint>
#include <vector>

namespace tables {
struct LimFacRec;
}

namespace graph {

/// The table of limit i, null for an index without a selector.
const tables::LimFacRec* TabellaLimite(int16_t limite);

/// Narrows [start, stop] (MHz) to the frequencies limit i covers: from its first point to its
/// last one. An empty table leaves nothing to draw.
void DetRangeFreqLimite(int16_t limite, double& startMHz, double& stopMHz);

/// One sample of a limit line: its frequency (MHz) and display level (1/100 dB of the unit in
/// use), or no level where the table has no limit.
struct LimitSample {
    double freqMHz = 0;
    int16_t level = 0;
    bool hasLimit = false;
};
/// `punti` + 1 equal steps from start to stop of limit i, display levels shifted by the unit's
/// offset (dB). Empty when start is not below stop (as singles) or i has no selector.
std::vector<LimitSample> LimitSamples(double startMHz, double stopMHz, int16_t limite,
                                      int16_t punti, float offsetUnitaDb);

/// Limit colour `indice` (0..9) of the active colour set; black for an index without one.
int32_t ColoreLimite(int16_t indice);

/// The segments between consecutive samples that both have a limit, through the segment
/// plotter, x from the view's mapping of MHz.
void DisegnaCampioniLimite(const std::vector<LimitSample>& campioni, double (*xDaMHz)(double),
                           int32_t colore);

/// Draws limit i from start to stop on `MainPict` in its limit colour, two pixels wide;
/// segments with an end without limit are left out. Leaves AutoRedraw on.
void VisualizzaLimiteAn(double startMHz, double stopMHz, int16_t limite);

} // namespace graph
