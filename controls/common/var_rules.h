#pragma once

#include <cmath>

// Helpers the controls share with the program's own number rules; the control libraries keep
// their own copies because they link nothing of the program.
namespace controls {

/// The larger of a and b; a on a tie.
template <typename T> T MaxVar(T a, T b) {
    return a >= b ? a : b;
}

/// The smaller of a and b; a on a tie.
template <typename T> T MinVar(T a, T b) {
    return a <= b ? a : b;
}

/// Nearest integer, halves to the even neighbour (the run time's conversion of reals).
inline double RoundHalfEven(double x) {
    const double r = std::floor(x + 0.5);
    if (r - x == 0.5 && std::fmod(r, 2.0) != 0.0)
        return r - 1.0;
    return r;
}

/// RoundHalfEven as an int; a value that is not a number or far outside the int range is held
/// at the range's end so that no drawing coordinate can overflow.
inline int RoundToInt(double x) {
    if (!(x == x))
        return 0;
    constexpr double limit = 1 << 30;
    if (x > limit)
        return 1 << 30;
    if (x < -limit)
        return -(1 << 30);
    return static_cast<int>(RoundHalfEven(x));
}

} // namespace controls
