#pragma once

// The rows' hold times as the operator set them, saved before a run and put back after it, so
// that the corrections a run makes to them do not outlast it.

#include <array>
#include <cstdint>

namespace sweep {

/// The hold time and the peak-scan hold time of each row (ms, whole numbers) as last saved.
inline std::array<int32_t, 10> HTOriginale{};
inline std::array<int32_t, 10> HTPeakOriginale{};

/// Saves both hold times of every row, rounded to whole ms (halves to the even neighbour), and
/// notes the run's table, the undo copy it took.
void InizializzaHTOriginale();
/// Puts the saved hold times back into every row.
void RipristinaHTOriginale();
/// Leaving the Sweep tab, the table gone back to its undo copy: the saved hold times are put
/// back only when that copy is the last run's table, which the receiver's read-back hold times
/// changed meanwhile. Before any run, or for a table loaded since, the rows keep their own.
void RipristinaHTOriginaleDelRun();

} // namespace sweep
