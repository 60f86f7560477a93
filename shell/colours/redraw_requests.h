#pragma once

// The redraw requests that the colour dialog raises for the running mode (True = -1). The
// dialog never draws the Analyzer or Manual view itself: the mode's next pass tests the flag,
// clears it and redraws, so a change made during a pass shows on the next one.

#include <cstdint>

namespace shell {

/// The Analyzer grid and limit lines take the new colours (also known as `ColoriModificati`).
inline int16_t RichiestaRidisegnoGriglia = 0;
/// The held Analyzer trace and its markers are drawn again (also known as `RidisegnoColoriAn`).
inline int16_t RichiestaRidisegnoHold = 0;
/// The Manual bars and their labels are drawn again (also known as `RidisegnaBarreMa`).
inline int16_t RichiestaRiordinoMa = 0;

} // namespace shell
