#pragma once

// The over-range mark of the TQ60/TQ70 levels: a level measured in over-range comes moved out
// of -16384..16383 by 16383.

#include <cstdint>

namespace modes {

/// Gives back the true level in place, shows "OVER RANGE" while over-range levels keep coming
/// (hidden at the first normal level more than 1 s after the last one), and notes the
/// receiver's "ANH" announcement that it adjusts its attenuation. Nothing for the base family
/// or under "/NOORTQ".
void ControllaOweRangeAnSw(int32_t& livello);

} // namespace modes
