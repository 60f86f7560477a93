#pragma once

// The newer receivers' continuous trace frames.

#include <cstdint>

namespace modes {

/// The point count when a frame head was accepted; -1 when no frame could be taken; -2 when a
/// queued setting must be applied; 0 when the mode was already left.
int32_t LeggiAnalyzerTQ();

} // namespace modes
