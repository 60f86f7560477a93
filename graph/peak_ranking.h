#pragma once

// The peak list of the shown stored measure and its order by each detector's level. The
// stored-sweep engine empties and fills the list while it draws a measure; the peak symbols rank
// it and read it.

#include <array>
#include <cstdint>
#include <vector>

namespace graph {

struct PiccoSweepRec {
    /// x position of the peak on the sweep view (points).
    int16_t X = 0;
    /// MHz; 0 marks a free entry.
    double Freq = 0;
    /// Receiver units of 1/100 dB (shown level = value - `OffsetCampioni`); -20000 none.
    std::array<int16_t, 6> LivDet{};
    /// Order of the entry by that detector's level, 1 = highest; 0 = not yet ordered.
    std::array<int16_t, 6> RangoDet{};
};

/// The list holds at most this many entries (indices 0..10000).
inline constexpr int MaxPicchiSweep = 10001;

/// Gives every used entry (`Freq` != 0) not yet ordered for detector `d` its order number:
/// 1, 2, 3 ... by falling level, equal levels in list order, entries without a level last.
/// Entries already ordered keep their numbers, so ranking a list twice changes nothing. A
/// detector outside 0..5 leaves the list as it is.
void OrdinaPicchiDet(std::vector<PiccoSweepRec>& lista, int d);

} // namespace graph

namespace core::g {

/// Filled from index 0 without gaps by the stored-sweep engine; free entries have `Freq` 0.
inline std::vector<graph::PiccoSweepRec> ListaPicchiSweep;

} // namespace core::g
