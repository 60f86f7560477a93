#include "platform/clock.h"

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

private:
    QElapsedTimer start_;
};

Clock& realClock() {
    static RealClock real;
    return real;
}

Clock*& installed() {
    static Clock* current = &realClock();
    return current;
}

} // namespace

Clock& clock() {
    return *installed();
}

void setClock(Clock* replacement) {
    installed() = replacement ? replacement : &realClock();
}

void PollPause() {
    clock().pollPause();
}

} // namespace platform
