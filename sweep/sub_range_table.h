#pragma once

// The sub-range table: up to ten frequency bands of a stored sweep, each with the number of
// highest peaks to take in it and the margin below the limit line. The Sub Range window edits
// it; the archive shades the graph outside its bands.

#include <array>
#include <cstdint>

namespace sweep {

struct SubRangeItemRec {
    double FStart = 0; ///< MHz; 0 marks an empty item
    double FStop = 0;  ///< MHz
    int16_t NPicchi = 0;
    float Margin = 0; ///< dB below the limit line
    bool operator==(const SubRangeItemRec&) const = default;
};

/// Ten items, index 0 to 9; the window keeps the used ones first, in ascending start order.
using SubRangeTabRec = std::array<SubRangeItemRec, 10>;

} // namespace sweep

namespace core::g {

/// The one sub-range table of the program.
inline sweep::SubRangeTabRec SubRangeRec{};

} // namespace core::g
