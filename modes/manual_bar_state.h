#pragma once

// What the Manual bar meters keep between readings: the infinite max hold, the drawing state
// of each bar, and the size of the meter panel the resize timer last saw.

#include <array>
#include <cstdint>

namespace modes {

/// Detectors 0 Peak .. 5 C-Avg: one bar each.
inline constexpr int NumBarreMa = 6;

/// Infinite max hold: the running maximum of each detector's readings (receiver units, dB),
/// and the request to start it again from the next reading. The bar layout restarts them
/// when the settings ask (`settings::ResetMaxHoldInfMa`); the drawing keeps them.
inline std::array<float, NumBarreMa> MaxHoldInfValori{};
inline std::array<bool, NumBarreMa> AzzeraMaxHoldInf{true, true, true, true, true, true};

/// The column of one bar as the last reading painted it (levels in dB with the offsets).
struct StatoBarraMa {
    /// The level of the last reading.
    float LivCorrente = 0;
    /// The level up to which the solid column is painted.
    float LivPieno = 0;
    /// False: the next reading paints the column from the bottom of the scale.
    bool Inizializzata = false;
    /// The level of the max-hold line.
    float LivLineaMax = 0;
};
inline std::array<StatoBarraMa, NumBarreMa> StatoBarreMa{};

/// Width and height (pixels) of `ScalePict` at the resize timer's last tick.
inline std::array<int32_t, 2> DimScalePictMa{};

/// Everything above as at the program's start.
void AzzeraStatoBarreMa();

} // namespace modes
