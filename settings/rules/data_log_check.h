#pragma once

// The Manual data log's loop time against the Manual hold time: a timed record can never come
// more often than one reading takes.

namespace settings {

/// Raises the loop time `TempoLogDatiMa` (s) to the hold time `holdTimeMs` when the hold time
/// is longer (2000 ms gives 2 s, 2300 ms 3 s, 3000 ms 4 s: the halves round to even), at most
/// 32700 s; `TBTimeLoopDataLog` then shows it with the window colour.
void ControllaTimeLoopDataLogManual(float holdTimeMs);

} // namespace settings
