#pragma once

// The resize timer of the Manual meter panel.

namespace modes {

/// Tick of `TimerResizeMa`: while `ScalePict` changes size it keeps running; once the size
/// has held for one interval it stops, stacks the value labels and queues one layout of the
/// bars for the next reading (never two layout entries in a row).
void TimerResizeMaTimer();

} // namespace modes
