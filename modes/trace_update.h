#pragma once

// The Analyzer trace update: one sweep's samples read, converted, drawn and served.

#include <cstdint>

namespace modes {

/// Reads the samples of the sweep of `numPunti` points the header announced (left
/// unchanged). The points received (>= 0), -1 when the pass was abandoned, -2 when the
/// Analyzer must start again from the header.
int32_t UpDateSweep(int32_t& numPunti);

} // namespace modes
