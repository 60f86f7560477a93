/*
 * Checks deadlines and waits against the clock in use, and the test clock that lets long time-outs
 * pass quickly. The test clock follows real time for a grace period and then skips ahead while a
 * wait finds nothing, unless a registered peer process is busy. Most tests therefore measure
 * twice: ClockWatch for the time the program sees, QElapsedTimer for the time really spent.
 */
#include "platform/clock.h"
#include "platform/deadline.h"
#include "platform/testing/peer_processes.h"
#include "platform/testing/test_clock.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTimer>
#include <gtest/gtest.h>

using namespace std::chrono_literals;
using platform::testing::ClockWatch;
using platform::testing::TestClock;
using platform::testing::testClock;

TEST(Deadline, ExpiresAfterItsDuration) {
    // A zero duration has expired at once, and remaining() gives 0 ms rather than a negative
    // value.
    const platform::Deadline past(0ms);
    EXPECT_TRUE(past.expired());
    EXPECT_EQ(past.remaining(), 0ms);

    const platform::Deadline later(60s);
    EXPECT_FALSE(later.expired());
    EXPECT_GT(later.remaining(), 59s);
    EXPECT_LE(later.remaining(), 60s);
}

TEST(Deadline, FollowsTheClockInUse) {
    const platform::Deadline deadline(60s);
    testClock().advance(59s);
    EXPECT_FALSE(deadline.expired());
    EXPECT_LE(deadline.remaining(), 1s);
    // 59 s + 1 s reaches exactly 60 s, so a deadline counts as expired at its limit, not only past
    // it.
    testClock().advance(1s);
    EXPECT_TRUE(deadline.expired());
    EXPECT_EQ(deadline.remaining(), 0ms);
}

TEST(WaitMs, WaitsWhileTheEventsRun) {
    bool ran = false;
    QTimer::singleShot(0, [&] { ran = true; });
    const ClockWatch watch;
    platform::WaitMs(30ms);
    EXPECT_GE(watch.elapsedMs(), 30);
    EXPECT_TRUE(ran);
}

TEST(WaitMs, OnTheRealClockTakesTheRealTime) {
    // A null pointer selects the real clock. The test clock is put back before the check, so that
    // later tests run on it again.
    platform::setClock(nullptr);
    QElapsedTimer real;
    real.start();
    platform::WaitMs(30ms);
    const qint64 took = real.elapsed();
    platform::setClock(&testClock());
    EXPECT_GE(took, 30);
}

TEST(TestClock, RunsInRealTimeForTheGraceThenSkipsWhileAWaitFindsNothing) {
    testClock().setGrace(200ms);
    QElapsedTimer real;
    real.start();
    // 100 ms lies inside the 200 ms grace, so no skipping may occur. The check allows 5 ms less
    // for timer rounding.
    const platform::Deadline graced(100ms);
    while (!graced.expired())
        platform::PollPause();
    EXPECT_GE(real.elapsed(), 95) << "within the grace the clock keeps real time";

    testClock().setGrace(10ms);
    real.restart();
    const ClockWatch watch;
    const platform::Deadline silent(60s);
    while (!silent.expired())
        platform::PollPause();
    EXPECT_GE(watch.elapsedMs(), 60000);
    EXPECT_LT(real.elapsed(), 2000) << "a minute's time-out costs no real minute";
}

TEST(TestClock, ABlockedWaitRunsTheEventsInTheGraceThenSkipsAsAPollDoes) {
    testClock().setGrace(200ms);
    bool ran = false;
    QTimer::singleShot(0, [&] { ran = true; });
    const platform::Deadline graced(60s);
    platform::WaitForEvents(graced.remaining());
    EXPECT_TRUE(ran) << "the event ended the block";
    bool slept = false;
    // The wait asks for 60 s, but the sleep function must receive a slice of at most Step, so that
    // the clock looks again at short intervals.
    platform::clock().waitForInput(60s, [&](std::chrono::milliseconds t) {
        slept = true;
        EXPECT_LE(t, TestClock::Step) << "no longer than a skip, so that the grace's end is seen";
    });
    EXPECT_TRUE(slept);

    testClock().setGrace(10ms);
    QElapsedTimer real;
    real.start();
    const ClockWatch watch;
    const platform::Deadline silent(60s);
    while (!silent.expired()) {
        // Both kinds of wait get the full remaining time. Neither may block for it once the 10 ms
        // grace is over, or the loop would take a real minute.
        platform::WaitForEvents(silent.remaining());
        platform::SleepFor(silent.remaining());
    }
    EXPECT_GE(watch.elapsedMs(), 60000);
    EXPECT_LT(real.elapsed(), 2000) << "a minute's time-out costs no real minute";
}

TEST(TestClock, KeepsRealTimeWhileAnEmulatorProcessIsAtWorkAndSkipsOnceItIdles) {
    struct Peer {
        const char* script;
        bool atWork;
    };
    testClock().setGrace(10ms);
    // The first script keeps the processor busy without end, the second only sleeps. With a 10 ms
    // grace, the 300 ms deadline must take real time for the first and be skipped for the second.
    for (const Peer& p : {Peer{"while :; do :; done", true}, Peer{"sleep 30", false}}) {
        SCOPED_TRACE(p.script);
        QProcess peer;
        peer.start("sh", {"-c", p.script});
        ASSERT_TRUE(peer.waitForStarted(5000));
        platform::testing::AddPeerProcess(peer.processId());
        QElapsedTimer real;
        real.start();
        const platform::Deadline deadline(300ms);
        while (!deadline.expired())
            platform::PollPause();
        const qint64 took = real.elapsed();
        // The process is unregistered before it is killed, so the clock does not go on watching a
        // number that no longer belongs to it.
        platform::testing::RemovePeerProcess(peer.processId());
        peer.kill();
        peer.waitForFinished(5000);
        if (p.atWork)
            EXPECT_GE(took, 295) << "its reply may be on its way";
        else
            EXPECT_LT(took, 250) << "an idle emulator is silent";
    }
}
