#pragma once

#include <QElapsedTimer>
#include <chrono>

namespace platform {

/// A point in time some milliseconds from now on the monotonic clock, so that no wait hangs or
/// ends early when the wall clock jumps.
class Deadline {
public:
    explicit Deadline(std::chrono::milliseconds duration);

    bool expired() const;
    /// Time left, zero once expired.
    std::chrono::milliseconds remaining() const;

private:
    QElapsedTimer timer_;
    std::chrono::milliseconds duration_;
};

/// Waits while the windows stay alive: runs pending events until the time has passed, at least
/// once, sleeping about a millisecond between polls so that the wait does not spin a core.
void WaitMs(std::chrono::milliseconds duration);

} // namespace platform
