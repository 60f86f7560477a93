#pragma once

// What the Analyzer stream readers share: the loop's clock in seconds,
// the silence allowance of the IF bandwidth, and the fetch of received bytes into the ring.

#include <cstdint>

namespace modes {

/// Seconds of the clock every wait reads (platform/clock.h).
double ClockSeconds();
/// The extra silence the current Analyzer IF bandwidth allows, s.
double ExtraRbwSeconds();
/// Reads the bytes waiting on the link, as many as the ring takes without overwriting unread
/// bytes, logs them and appends them to the ring; the number of bytes appended (0 when none).
int32_t FetchIntoRing();

} // namespace modes
