#pragma once

// The Analyzer acquisition loop, run inside the Analyzer entry. This form applies the pending
// settings between passes and keeps the windows alive; the sweeps, the trace and the markers
// are read and drawn by the passes still to come.

namespace modes {

/// Runs until `LoopModoAttivo` is cleared, `AbortRx` or the exit request `RichiestaUscita` is
/// set, or a TQ60/TQ70 asks for the entry to run again (`RiavvioAnTQ` 1).
void EseguiAnalyzer();

/// The trace time-out of the current settings (s, back through `timeoutS`) and the deadline
/// it gives, in seconds of the loop's clock.
float DetTimeOutUpDateAn(float& timeoutS);

} // namespace modes
