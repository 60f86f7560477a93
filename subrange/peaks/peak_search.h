#pragma once

// The peak search of the sub-range bands over the displayed trace, and the frequency table
// built from the peaks that come close enough to the first limit line.

#include "core/freq_tab_rec.h"
#include "graph/sweep_points.h"
#include "sweep/sub_range_table.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

namespace subrange {

/// `getworstSR`'s result: the peak list (0 .. n / 2, highest first, then empty entries of
/// level -20000) and the number of peaks to take.
struct PicchiBanda {
    std::vector<graph::PeakMKRec> lista;
    int16_t presi = 0;
};

/// `getworstSR`: the peaks of detector `colonna` over the points of `punti` inside
/// [inizio, fine] MHz, searched from the highest frequency down. A peak is a rise followed by
/// a fall of more than 5 dB; a point measured alone (its neighbours empty, one of them with a
/// measured frequency) starts a new peak; a last candidate with no confirming fall is dropped
/// once a peak was confirmed. The first point below the band, reached over empty points, ends
/// the search.
PicchiBanda getworstSR(std::span<const graph::SweepPointRec> punti, int colonna, int16_t voluti,
                       double inizio, double fine);

/// The first limit line's level at a frequency (Hz), hundredths as `InterpolaLivLimFac` gives
/// it; empty function: the line is off.
using LivelloLimite = std::function<int16_t(float hz)>;

/// `CreaFrequencyTableSR` for one band: the first `presi` peaks that pass the limit filter
/// (a limit defined there and level + margin above it), in ascending frequency.
std::vector<core::FreqTabMTEntry> FrequenzeBanda(const PicchiBanda& picchi, float margine,
                                                 const LivelloLimite& limite);

/// `CreaFreqTabDaSubRange`'s list: the bands of the used rows one after another, each in
/// ascending frequency, at most 202 entries; `ultimaLista` takes the last band's peak list.
/// Empty when no row is used.
std::optional<core::FreqTabMTRec>
TabellaDaBande(std::span<const graph::SweepPointRec> punti, int colonna,
               const sweep::SubRangeTabRec& bande, const std::array<bool, 10>& usate,
               const LivelloLimite& limite, std::vector<graph::PeakMKRec>* ultimaLista = nullptr);

} // namespace subrange
