#pragma once

// The Manual mode's tick (`TimerLoopRead`, 30 ms) and its stop path. A tick applies a pending
// frequency, refreshes the battery display and takes one complete reading before it returns,
// so the interval is the pause between two readings; once the mode is left, the next tick lets
// the receiver go.

#include <cstdint>

namespace modes {

/// The mode is being changed by the Analyzer or Manual button or by the mast-table flow: an
/// abort then does not send the window back to the Sweeps Archive.
inline int16_t CambioModoDaTasto = 0;

/// One tick of `TimerLoopRead`. With `LoopModoAttivo` cleared it runs the stop path instead.
void TimerLoopReadTimer();

/// The stop path: the reading timer stopped, the demodulator and the RF output switched off
/// where the model has them on, the receiver stopped, the link closed, `TimerTask` armed.
void FermaLetturaManual();

} // namespace modes
