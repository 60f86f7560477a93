#pragma once

// The rules of the Manual bar layout that need no window: which detectors get a bar and in
// which order, and the even widths that keep every half width a whole pixel.

#include <cstdint>
#include <vector>

namespace modes {

/// The detectors of the bars, left to right, for a filter mode (1 Peak, QPeak and the pair of
/// the detector option; 2 Peak and the pair; 3 Peak, Rms, Avg) and the detector option
/// `detManual` (0 Rms-Avg and C-Avg, 1 Rms and Avg, 2 Rms-Avg and Rms, 3 C-Avg and Avg; the pair
/// is left out for another option). Empty for another filter mode.
std::vector<int16_t> ElencoDetMa(int16_t modoFiltro, int16_t detManual);

/// The number of bars `SistemaNBarre` spreads across the panel for a filter mode.
int16_t NumeroBarreMa(int16_t modoFiltro);

/// The smallest multiple of d not below x (q = x / d taken as a Single).
double CalcolaNumDivisibile(double x, double d);

/// The left margin of the panel that no bar uses, pixels.
inline constexpr float MargineBarreMa = 100;

} // namespace modes
