#pragma once

// Key codes and shift states the windows' key handlers receive, as VbKeyCode/VbShiftState produce.

#include <cstdint>

namespace platform {

inline constexpr int16_t KeyEnter = 13;
inline constexpr int16_t KeyPageUp = 33;
inline constexpr int16_t KeyPageDown = 34;
inline constexpr int16_t KeyArrowLeft = 37;
inline constexpr int16_t KeyArrowUp = 38;
inline constexpr int16_t KeyArrowRight = 39;
inline constexpr int16_t KeyArrowDown = 40;

/// Shift alone held.
inline constexpr int16_t ShiftOnly = 1;
/// Shift, Ctrl and Alt held together.
inline constexpr int16_t ShiftCtrlAlt = 7;

} // namespace platform
