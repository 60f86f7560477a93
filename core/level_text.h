#pragma once

// The short text of a level in hundredths of dB that marker readouts, bar meters and the
// waterfall show: two decimals, or "---" at or below the display floor of -70 dBµV.

#include <QString>
#include <cstdint>

namespace core {

/// The level text of `FormattaLivRaw`: level / 100 with two decimals ("-176.99"); "---" when
/// level plus the unit's offset to dBm (both in hundredths of dB) lies at or below -70 dBµV,
/// unless `noThreshold` (the "/NOLIMTRAT" switch) is set. The offset only decides the floor.
QString FormattaLivRaw(int16_t level, float offset, bool noThreshold);

} // namespace core
