#pragma once

#include <chrono>
#include <functional>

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
    /// What a wait blocks in until its input comes or the time given has passed: the event loop
    /// (`BlockForEvents`), a port, a plain sleep.
    using Block = std::function<void(std::chrono::milliseconds)>;
    /// A poll found nothing and `block` waits for its input: blocks in it for at most `upTo`, so
    /// that the wait costs nothing while nothing comes. A clock of a test's own pauses as
    /// `pollPause` does.
    virtual void waitForInput(std::chrono::milliseconds upTo, const Block& block);
};

/// The clock in use.
Clock& clock();

/// Puts `replacement` in use (a null pointer restores the real clock); the caller keeps it
/// alive while it is in use.
void setClock(Clock* replacement);

/// The pause of a poll that found nothing, on the clock in use.
void PollPause();

/// The block of a poll that found nothing while its input wakes the event loop (a port's or a
/// socket's data, a timer, the operator): the events run as they come, for at most `upTo`, on
/// the clock in use. Give it the time left to the wait's deadline.
void WaitForEvents(std::chrono::milliseconds upTo);

/// The block of a wait that runs no events and has nothing to wake it: a sleep of `upTo` on the
/// clock in use.
void SleepFor(std::chrono::milliseconds upTo);

} // namespace platform
