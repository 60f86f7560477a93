#include "platform/deadline.h"

#include "platform/do_events.h"

#include <algorithm>
#include <thread>

namespace platform {

Deadline::Deadline(std::chrono::milliseconds duration) : duration_(duration) {
    timer_.start();
}

bool Deadline::expired() const {
    return remaining().count() == 0;
}

std::chrono::milliseconds Deadline::remaining() const {
    const std::chrono::milliseconds elapsed{timer_.elapsed()};
    return std::max(duration_ - elapsed, std::chrono::milliseconds{0});
}

void WaitMs(std::chrono::milliseconds duration) {
    const Deadline deadline(duration);
    for (;;) {
        DoEvents();
        const auto left = deadline.remaining();
        if (left.count() == 0)
            return;
        std::this_thread::sleep_for(std::min(left, std::chrono::milliseconds{1}));
    }
}

} // namespace platform
