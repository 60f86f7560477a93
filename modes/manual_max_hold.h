#pragma once

// The Manual max-hold time and its coupling with the Manual hold time, the max-hold tooltip of
// the bars, and the Manual and Sweep members of the hold-time progress bars.

#include "modes/hold_time_bars.h"
#include "modes/max_hold_tooltip.h"

namespace modes {

/// Applies the text of `TBMaxHoldMa`: clamped to the band's max-hold limits, shown as whole
/// milliseconds, stored, saved and queued; a max-hold time below the hold time brings the hold
/// time down to it. The max-hold labels are placed again, and in a running mode the bars are
/// laid out again when the queue is applied.
void VariazioneMaxHoldMa();

/// The same after the Manual hold time was read back from the receiver: a hold time above the
/// max-hold time lifts the max-hold time to it, and the hold time stays as read.
void VariazioneMaxHoldMaRiLetHT();

} // namespace modes
