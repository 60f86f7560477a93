#pragma once

// The fixed names of the receivers' IF filters, and the extra reply time the narrowest of them
// need.

#include <QString>
#include <array>
#include <chrono>

namespace rxlink {

inline constexpr int NumNomiRBW = 40;

/// The IF-filter names by index; indexes 4, 11 and 16 are separators of 16 minus signs.
const std::array<QString, NumNomiRBW>& TabNomiRBW();

/// Index of "10 Hz Mil", the narrowest filter for which the readers wait longer.
inline constexpr int IndiceRBW10HzMil = 15;

/// Seconds the Analyzer, Manual and Sweep readers add to their reply time-outs for an
/// IF-bandwidth text: 0.5 for "10 Hz Mil" on any receiver, 1.0 for "10 Hz" on a TQ60 or TQ70,
/// else 0.
std::chrono::duration<float> DetTimeOutExtraRBW(const QString& testoRBW);

} // namespace rxlink
