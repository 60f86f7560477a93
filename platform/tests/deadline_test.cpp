#include "platform/deadline.h"

#include <QElapsedTimer>
#include <QTimer>
#include <gtest/gtest.h>

using namespace std::chrono_literals;

TEST(Deadline, ExpiresAfterItsDuration) {
    const platform::Deadline past(0ms);
    EXPECT_TRUE(past.expired());
    EXPECT_EQ(past.remaining(), 0ms);

    const platform::Deadline later(60s);
    EXPECT_FALSE(later.expired());
    EXPECT_GT(later.remaining(), 59s);
    EXPECT_LE(later.remaining(), 60s);
}

TEST(WaitMs, WaitsWhileTheEventsRun) {
    bool fired = false;
    QTimer::singleShot(5ms, [&] { fired = true; });
    QElapsedTimer clock;
    clock.start();
    platform::WaitMs(30ms);
    EXPECT_GE(clock.elapsed(), 30);
    EXPECT_TRUE(fired);
}
