#pragma once

#include <cstdint>

namespace rxlink {

/// Waits for a reply line after a command the caller wrote itself: appends every arrival to
/// `RingBufferRx` and returns the 1-based position of its first CR LF. The wait is 2 s, moved to
/// 0.2 s after each arrival; at the time-out "VR41 does not RESPOND" and 0. It does not process
/// events: the window does not repaint meanwhile. Purges first when asked.
int16_t AttendiRispostaUSB(bool svuota);

} // namespace rxlink
