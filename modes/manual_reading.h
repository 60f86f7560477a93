#pragma once

// One Manual reading (`LeggiPQPRA`): the pending settings applied, the detectors and the
// attenuation read, every detector the IF bandwidth allows handed to its bar with its max hold,
// the over-range label, the data log's value line and records, and the mast-table levels; and
// the one-second pulse on which the bars repaint whole.
//
// The waits inside a reading run the window's events, so handlers run in the middle of it; they
// reach it only through the flags it tests at fixed points. A reading retries a time-out or an
// unreadable field three times quietly, then shows "Error Read Detector" and keeps trying
// until it succeeds or `AbortRx` is raised.

namespace modes {

/// One reading. `misura` (the mast-table run's measurement readings) refuses a receiver that
/// has not settled yet and fills `LivelliMisuraMT`.
void LeggiPQPRA(bool misura);

/// Sets `impulso` once a second on the monotonic clock, so that the pulse keeps its period
/// across midnight; never clears it.
void AggiornaBarreTemp(bool& impulso);

} // namespace modes
