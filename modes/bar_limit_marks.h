#pragma once

// The limit marks of the Manual bar meters: the level of limit lines 1 and 2 at the Manual
// frequency, the strips `BarLimS` and `BarLimD` painted from that level up to the top of the
// bar's scale in the limit line's colour, and the strips' tooltips.

#include <QString>
#include <array>
#include <cstdint>
#include <optional>

namespace modes {

/// One limit line at the Manual frequency.
struct LimiteMa {
    bool acceso = false;
    QString nome;
    /// dB in the display unit; empty when the line has no level here (no point at this
    /// frequency, or its file missing, unreadable or not of the expected length).
    std::optional<float> livello;
};

/// Reads the limit lines that are on into slots 1 and 2 and takes their levels at the Manual
/// frequency, into `LivLimMa` too. A file of the wrong length warns once, until its name or
/// length changes.
std::array<LimiteMa, 2> LivelliLimitiMa();

/// 1 × limit line 1 on + 2 × limit line 2 on.
int16_t MascheraLimiti(const std::array<LimiteMa, 2>& limiti);

/// The levels, `LivLimMa`, `DescrLimMa` and the tooltips of the strips of bar `det`.
void ColoraSelBarLimits(int16_t det);
/// The levels and `LivLimMa`; the strips of bar `det` shown or hidden and painted between x1
/// and x2 of their scale.
void VisBarLimitsMa(float x1, float x2, int16_t det);

/// Forgets the files already warned about (tests).
void AzzeraAvvisiLimitiMa();

} // namespace modes
