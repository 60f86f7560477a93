/*
 * Measures time-outs on the clock in use: an end time is fixed once and later calls compare the
 * current time with it, so time spent in between counts. WaitMs alternates running events with
 * blocking until that end.
 */
#include "platform/deadline.h"

#include "platform/clock.h"
#include "platform/do_events.h"

#include <algorithm>

namespace platform {

namespace {

std::chrono::nanoseconds endFromNow(std::chrono::milliseconds duration) {
    // A negative duration counts as 0, which has already expired.
    return clock().now() + std::max(duration, std::chrono::milliseconds{0});
}

} // namespace

Deadline::Deadline(std::chrono::milliseconds duration) : end_(endFromNow(duration)) {
    clock().waitStarts();
}

bool Deadline::expired() const {
    return clock().now() >= end_;
}

std::chrono::milliseconds Deadline::remaining() const {
    const auto left = end_ - clock().now();
    if (left.count() <= 0)
        return std::chrono::milliseconds{0};
    // Rounded up: a deadline with any time left is not expired.
    return std::chrono::ceil<std::chrono::milliseconds>(left);
}

void WaitMs(std::chrono::milliseconds duration) {
    const auto end = endFromNow(duration);
    for (;;) {
        // Events run at least once, even for a duration of 0.
        DoEvents();
        const auto left = end - clock().now();
        if (left.count() <= 0)
            return;
        // With 0.4 ms left this waits up to 1 ms; rounding down would give 0 and spin.
        WaitForEvents(std::chrono::ceil<std::chrono::milliseconds>(left));
    }
}

} // namespace platform
