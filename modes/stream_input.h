#pragma once

// What the Analyzer stream readers share: the loop's clock in seconds,
// the silence allowance of the IF bandwidth, and the fetch of received bytes into the ring.

#include <chrono>
#include <cstdint>

namespace modes {

/// Seconds of the clock every wait reads (platform/clock.h).
double ClockSeconds();
/// The extra silence the current Analyzer IF bandwidth allows, s.
double ExtraRbwSeconds();
/// Reads the bytes waiting on the link, as many as the ring takes without overwriting unread
/// bytes, logs them and appends them to the ring; the number of bytes appended (0 when none).
int32_t FetchIntoRing();

/// The longest a wait of the Analyzer blocks at once: its timed duties (the markers, the
/// housekeeping, a countdown bar) keep their pace of a tenth of a second.
inline constexpr std::chrono::milliseconds BloccoMassimoAn{100};
/// Nothing to do until bytes come: blocks on the link, the window events running, until they
/// come, `upTo` has passed or `BloccoMassimoAn` has, so that a silent receiver costs no core.
void AttendiStream(std::chrono::milliseconds upTo);
/// The same until the clock reads `finoAS` (seconds of `ClockSeconds`).
void AttendiStreamFino(double finoAS);

/// While the line brings the samples at its rate (115200 baud: some 460 bytes in this time), the
/// pause that lets them gather before the next pass, no event running: a pass for every few
/// samples would cost more than the samples.
inline constexpr std::chrono::milliseconds PausaFlussoAn{40};
/// A fetch of this many bytes or more came faster than a line brings them (a terminal that takes
/// the stream as fast as it comes): the next wait makes no pause.
inline constexpr int32_t PezzoMassimoDiLinea = 1024;
/// That pause, ending at the latest when the clock reads `finoAS`.
void PausaFlussoFino(double finoAS);

} // namespace modes
