#pragma once

#include "platform/clock.h"

#include <QElapsedTimer>
#include <chrono>

namespace platform::testing {

/// The clock every test runs on: real time plus the time it skipped. For a short grace of real
/// time after a wait starts it runs as the real clock, long enough for an emulator's prompt
/// reply to arrive, and so it does while an emulator process is at work (peer_processes.h);
/// after that every poll that finds nothing skips a step ahead, so a receiver that stays
/// silent costs a test milliseconds instead of its whole time-out.
class TestClock : public Clock {
public:
    static constexpr std::chrono::milliseconds DefaultGrace{50};
    static constexpr std::chrono::milliseconds Step{10};

    TestClock();

    std::chrono::nanoseconds now() override;
    void waitStarts() override;
    void pollPause() override;
    void waitForInput(std::chrono::milliseconds upTo, const Block& block) override;

    /// Moves the clock ahead by hand.
    void advance(std::chrono::milliseconds by);
    /// The real time a wait runs before the clock skips; a test whose peer answers late on
    /// purpose lengthens it for its own run.
    void setGrace(std::chrono::milliseconds grace);
    std::chrono::milliseconds grace() const;

private:
    std::chrono::nanoseconds real() const;
    /// Within the grace, or while an emulator is at work: the clock keeps real time.
    bool realTime() const;

    QElapsedTimer realStart_;
    std::chrono::nanoseconds skipped_{0};
    std::chrono::nanoseconds lastWaitStart_{0};
    std::chrono::milliseconds grace_{DefaultGrace};
};

/// The test clock installed for every test (test_main.cpp).
TestClock& testClock();

/// Milliseconds passed on the clock in use since it was made: how a test measures a wait.
class ClockWatch {
public:
    ClockWatch();
    long long elapsedMs() const;
    void restart();

private:
    std::chrono::nanoseconds start_;
};

} // namespace platform::testing
