#include "platform/testing/test_clock.h"

#include "platform/testing/peer_processes.h"

#include <algorithm>
#include <thread>

namespace platform::testing {

TestClock::TestClock() {
    realStart_.start();
}

std::chrono::nanoseconds TestClock::real() const {
    return std::chrono::nanoseconds{realStart_.nsecsElapsed()};
}

std::chrono::nanoseconds TestClock::now() {
    return real() + skipped_;
}

void TestClock::waitStarts() {
    lastWaitStart_ = real();
}

bool TestClock::realTime() const {
    // An emulator at work may be answering: on a loaded machine it can get its turn long after
    // the grace, and its reply is no silence.
    return real() - lastWaitStart_ < grace_ || APeerProcessRuns();
}

void TestClock::pollPause() {
    if (realTime()) {
        std::this_thread::sleep_for(std::chrono::milliseconds{1});
        return;
    }
    // No yield: on a loaded machine each one gives the core away for a whole time slice, and a
    // minute's time-out of 6000 skips would cost real seconds.
    skipped_ += Step;
}

void TestClock::waitForInput(std::chrono::milliseconds upTo, const Block& block) {
    if (realTime()) {
        // Blocked as the program blocks, for no longer than a skip, so that the grace's end and
        // an emulator's idling are seen.
        block(std::min(upTo, std::chrono::milliseconds(Step)));
        return;
    }
    skipped_ += Step;
}

void TestClock::advance(std::chrono::milliseconds by) {
    skipped_ += by;
}

void TestClock::setGrace(std::chrono::milliseconds grace) {
    grace_ = grace;
}

std::chrono::milliseconds TestClock::grace() const {
    return grace_;
}

TestClock& testClock() {
    static TestClock clock;
    return clock;
}

ClockWatch::ClockWatch() : start_(clock().now()) {}

long long ClockWatch::elapsedMs() const {
    return std::chrono::duration_cast<std::chrono::milliseconds>(clock().now() - start_).count();
}

void ClockWatch::restart() {
    start_ = clock().now();
}

} // namespace platform::testing
