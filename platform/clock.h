#pragma once

#include <chrono>

namespace platform {

/// Where every wait and time-out of the program reads the time. The program runs on the
/// monotonic real clock, so that no wait hangs or ends early when the wall clock jumps; a test
/// installs one that it can move ahead, so that a time-out costs it no real seconds.
class Clock {
public:
    virtual ~Clock() = default;

    /// Monotonic: the time since some fixed start.
    virtual std::chrono::nanoseconds now() = 0;
    /// A wait on a deadline starts (a reply may be on its way now).
    virtual void waitStarts() {}
    /// A poll found nothing to do: pauses about a millisecond so that a wait does not spin a
    /// core.
    virtual void pollPause() = 0;
};

/// The clock in use.
Clock& clock();

/// Puts `replacement` in use (a null pointer restores the real clock); the caller keeps it
/// alive while it is in use.
void setClock(Clock* replacement);

/// The pause of a poll that found nothing, on the clock in use.
void PollPause();

} // namespace platform
