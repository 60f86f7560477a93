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

/// Waits while the windows stay alive: runs the events until the time has passed, at least once,
/// blocked between them (`WaitForEvents`) so that the wait costs nothing while none comes.
void WaitMs(std::chrono::milliseconds duration);

} // namespace platform
