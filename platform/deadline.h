#pragma once

#include <chrono>

namespace platform {

/// A point in time some milliseconds from now on the clock in use (platform/clock.h).
class Deadline {
public:
    explicit Deadline(std::chrono::milliseconds duration);

    bool expired() const;
    /// Time left, zero once expired.
    std::chrono::milliseconds remaining() const;

private:
    std::chrono::nanoseconds end_;
};

/// Waits while the windows stay alive: runs pending events until the time has passed, at least
/// once, pausing about a millisecond between polls so that the wait does not spin a core.
void WaitMs(std::chrono::milliseconds duration);

} // namespace platform
