/*
 * Sends pauses and waits through one replaceable Clock. WaitForEvents and SleepFor pass the clock
 * a function to block in; the real clock runs it, while the base class pauses with pollPause
 * instead.
 */
#include "platform/clock.h"

#include "platform/do_events.h"

#include <QElapsedTimer>
#include <thread>

namespace platform {

namespace {

class RealClock : public Clock {
public:
    RealClock() { start_.start(); }
    std::chrono::nanoseconds now() override {
        return std::chrono::nanoseconds{start_.nsecsElapsed()};
    }
    void pollPause() override { std::this_thread::sleep_for(std::chrono::milliseconds{1}); }
    void waitForInput(std::chrono::milliseconds upTo, const Block& block) override { block(upTo); }

private:
    QElapsedTimer start_;
};

Clock& realClock() {
    static RealClock real;
    return real;
}

// Returns a reference to the pointer itself, so setClock can replace it through the same function
// that clock reads.
Clock*& installed() {
    static Clock* current = &realClock();
    return current;
}

} // namespace

void Clock::waitForInput(std::chrono::milliseconds, const Block&) {
    pollPause();
}

Clock& clock() {
    return *installed();
}

void setClock(Clock* replacement) {
    installed() = replacement ? replacement : &realClock();
}

void PollPause() {
    clock().pollPause();
}

void WaitForEvents(std::chrono::milliseconds upTo) {
    clock().waitForInput(upTo, BlockForEvents);
}

void SleepFor(std::chrono::milliseconds upTo) {
    clock().waitForInput(upTo, [](std::chrono::milliseconds t) {
        // A time of zero or less returns at once.
        if (t.count() > 0)
            std::this_thread::sleep_for(t);
    });
}

} // namespace platform
