#pragma once

// The tooltip of a Manual bar and of its max-hold line: how far the max-hold level lies from
// limit lines 1 and 2 at the Manual frequency.

#include <QString>
#include <array>
#include <cstdint>

namespace modes {

/// The tooltip for a max-hold line at `livelloMaxHold` (dB) with limit lines 1 and 2 on as
/// `limitOn` says: each line on gives its description `descrizioni`(k), followed, when it has
/// a level at this frequency, by ", - 2.00 dB", ", .00 dB" or ", + .50 dB" (max hold minus
/// limit); two lines are joined with "; ". A level of no limit (163.83 dB plus the unit's
/// offset `offsetUnita`, or more) has no value. Empty when neither line is on.
QString TestoTooltipMaxHold(float livelloMaxHold, const std::array<bool, 2>& limitOn,
                            const std::array<float, 2>& livelli,
                            const std::array<QString, 2>& descrizioni, float offsetUnita);

/// Sets that tooltip on `LineMax`(i) and `BarMeter`(i), for the level where the line stands in
/// the bar's level scale, the limits of `LimitOn`(0..1), `LivLimMa` and `DescrLimMa`.
void TTTLineMAX(int16_t i);

/// Has the mouse moving over `BarMeter`(i) or its `LineMax`(i) call `TTTLineMAX`(i), for the
/// bars the window carries; a control already connected is left as it is.
void CollegaTooltipMaxHold();

} // namespace modes
