#pragma once

// The wait of a link the benches pace at the line rate, as a serial port's wait behaves: it
// ends when the next byte is in, the window events running meanwhile when asked, on the clock
// in use.

#include "platform/clock.h"
#include "platform/do_events.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace bench {

inline void WaitAsAPort(std::chrono::nanoseconds untilNextByte, bool eventi) {
    const auto upTo = std::chrono::ceil<std::chrono::milliseconds>(
        std::max(untilNextByte, std::chrono::nanoseconds{0}));
    platform::clock().waitForInput(upTo, [untilNextByte, eventi](std::chrono::milliseconds t) {
        const auto due = std::min<std::chrono::nanoseconds>(untilNextByte, t);
        if (due.count() <= 0)
            return;
        if (eventi)
            platform::BlockForEvents(std::chrono::ceil<std::chrono::milliseconds>(due));
        else
            std::this_thread::sleep_for(due);
    });
}

} // namespace bench
