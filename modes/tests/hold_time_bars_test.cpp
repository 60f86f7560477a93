// The Manual and Sweep hold-time bars on the shared period algorithm: no bar below 5 s of hold
// time, a bar of 1.06 hold times that fills and starts again, restarted by new replies
// (Manual) or a new period length (Sweep), on the monotonic clock.

#include "modes/tests/manual_fixture.h"

#include "modes/manual_max_hold.h"
#include "platform/testing/test_clock.h"

#include <chrono>

namespace {

using namespace std::chrono_literals;
using platform::testing::testClock;

// Slack in seconds for elapsed times; the restarts at 0 and the bar maxima are compared without
// it.
constexpr float kTolleranza = 0.05f;

// Supplies only the two controls these bars use, index 1 for Manual and 3 for Sweep. They start
// hidden, so a visible bar was shown by the code under test.
class HoldTimeBarsTest : public modes::testing::ManualTest {
protected:
    void SetUp() override {
        ManualTest::SetUp();
        for (int i : {1, 3}) {
            barra[i] = w.add<QWidget>("PBTimerSweep", i);
            barra[i]->hide();
        }
    }
    // A property that was never set reads as 0, so a Value of 0 alone does not prove that the bar
    // was started; the tests also check visibility or ValueMax.
    static float Valore(const QWidget* b) { return b->property("Value").toFloat(); }

    // Indexed by control number; entries 0 and 2 stay null.
    QWidget* barra[4] = {};
};

TEST_F(HoldTimeBarsTest, BelowFiveSecondsTheManualBarNeverShows) {
    core::g::ParComuniRec.HoldTimeMa = 4999;
    // The third reply differs from the second, so neither the passing time nor a changed reply may
    // show the bar at 4999 ms.
    for (const char* risposta : {"DET=1;2;3;4;5;6;", "DET=1;2;3;4;5;6;", "DET=7;2;3;4;5;6;"}) {
        modes::AggiornaPBGrandiHTMa(risposta);
        testClock().advance(2s);
        EXPECT_TRUE(barra[1]->isHidden()) << risposta;
    }
}

TEST_F(HoldTimeBarsTest, IdenticalRepliesFillTheManualBarThenStartItAgain) {
    core::g::ParComuniRec.HoldTimeMa = 5000;
    const QString risposta = QStringLiteral("DET=40.5;38.2;35.0;30.1;29.0;28.4;");
    modes::AggiornaPBGrandiHTMa(risposta);
    ASSERT_FALSE(barra[1]->isHidden());
    // The maximum is in seconds: 5000 ms * 1.06 = 5.3 s.
    EXPECT_FLOAT_EQ(barra[1]->property("ValueMax").toFloat(), 5.3f);
    EXPECT_FLOAT_EQ(Valore(barra[1]), 0);

    testClock().advance(2s);
    modes::AggiornaPBGrandiHTMa(risposta);
    EXPECT_NEAR(Valore(barra[1]), 2.0f, kTolleranza);
    testClock().advance(3s);
    modes::AggiornaPBGrandiHTMa(risposta);
    EXPECT_NEAR(Valore(barra[1]), 5.0f, kTolleranza) << "still filling up to 5.3 s";
    // 2 + 3 + 0.4 = 5.4 s is past 5.3 s. The new period starts at this call with 0, not with the
    // 0.1 s left over, so one second later the bar reads 1.
    testClock().advance(400ms);
    modes::AggiornaPBGrandiHTMa(risposta);
    EXPECT_FLOAT_EQ(Valore(barra[1]), 0) << "the period has run out: again from 0";
    testClock().advance(1s);
    modes::AggiornaPBGrandiHTMa(risposta);
    EXPECT_NEAR(Valore(barra[1]), 1.0f, kTolleranza);
}

TEST_F(HoldTimeBarsTest, ANewReplyStartsTheManualPeriodAgain) {
    core::g::ParComuniRec.HoldTimeMa = 10000;
    modes::AggiornaPBGrandiHTMa("DET=1;1;1;1;1;1;");
    testClock().advance(3s);
    modes::AggiornaPBGrandiHTMa("DET=1;1;1;1;1;1;");
    ASSERT_NEAR(Valore(barra[1]), 3.0f, kTolleranza);
    // The clock has not moved since the last call and only 3 of 10.6 s have run, so the changed
    // text alone causes the restart.
    modes::AggiornaPBGrandiHTMa("DET=2;1;1;1;1;1;");
    EXPECT_FLOAT_EQ(Valore(barra[1]), 0) << "the receiver reports new values";
    testClock().advance(1s);
    modes::AggiornaPBGrandiHTMa("DET=2;1;1;1;1;1;");
    EXPECT_NEAR(Valore(barra[1]), 1.0f, kTolleranza);

    // The limit is checked on each call: the same reply, in the middle of a period, still hides
    // the bar.
    core::g::ParComuniRec.HoldTimeMa = 1000;
    modes::AggiornaPBGrandiHTMa("DET=2;1;1;1;1;1;");
    EXPECT_TRUE(barra[1]->isHidden()) << "the hold time went below 5 s";
}

// The Sweep bar is given no reply text, only the hold time in milliseconds, so a change of that
// number is what marks a new period. 6000 gives a maximum of 6.36 s and 8000 gives 8.48 s.
TEST_F(HoldTimeBarsTest, TheSweepBarStartsAfreshForARangeOfAnotherPeriod) {
    modes::AggiornaPBGrandiHTSw(6000);
    ASSERT_FALSE(barra[3]->isHidden());
    EXPECT_FLOAT_EQ(barra[3]->property("ValueMax").toFloat(), 6.36f);
    testClock().advance(2s);
    modes::AggiornaPBGrandiHTSw(6000);
    EXPECT_NEAR(Valore(barra[3]), 2.0f, kTolleranza) << "the same range goes on";

    // No time passes before this call, so the drop from 2 s to 0 comes from the new length.
    modes::AggiornaPBGrandiHTSw(8000);
    EXPECT_FLOAT_EQ(barra[3]->property("ValueMax").toFloat(), 8.48f);
    EXPECT_FLOAT_EQ(Valore(barra[3]), 0) << "the next range's hold time";
    testClock().advance(1s);
    modes::AggiornaPBGrandiHTSw(8000);
    EXPECT_NEAR(Valore(barra[3]), 1.0f, kTolleranza);

    modes::AggiornaPBGrandiHTSw(4999);
    EXPECT_TRUE(barra[3]->isHidden());
}

} // namespace
