// The stop conditions of every positioner wait, the timed wait, an interrupted initialisation,
// and the two geometry helpers of the mast picture.

#include "core/globals.h"
#include "link/status_queries.h"
#include "masttable/driver/motion_wait.h"
#include "masttable/driver/positioner_state.h"
#include "masttable/tests/positioner_fixture.h"
#include "platform/testing/test_clock.h"

#include <QWidget>
#include <functional>

namespace masttable::testing {
namespace {

using platform::testing::ClockWatch;

// The stop flags are globals and outlive a test, so they are cleared both before and after. The
// hook captures this fixture and must be removed before the object goes.
class StopConditionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        core::g::Reset();
        AzzeraStatoPosizionatori();
        rxlink::statusHooks().StopSweepRichiesto = [this] { return stopSweep; };
    }
    void TearDown() override {
        rxlink::statusHooks().StopSweepRichiesto = {};
        AzzeraStatoPosizionatori();
    }
    bool stopSweep = false;
};

TEST_F(StopConditionsTest, OnlyTrueInterruptsButAnyNonZeroSpoilsNoInterruption) {
    // The two questions are not opposites. An interruption needs a flag equal to core::True,
    // whereas no interruption needs all of them at zero. A flag of 1, which is not core::True,
    // therefore gives 0 to both.
    const struct {
        const char* nome;
        std::function<void(int16_t)> imposta;
    } flag[] = {
        {"AbortRx", [](int16_t v) { core::g::AbortRx = v; }},
        {"StopMT", [](int16_t v) { StopMT = v; }},
        {"PausaMT", [](int16_t v) { PausaMT = v; }},
        {"FlagErroreDispositivoMT", [](int16_t v) { FlagErroreDispositivoMT = v; }},
    };
    EXPECT_EQ(DetInterruzioneMT(), 0);
    EXPECT_EQ(DetNessunaInterruzioneMT(), core::True);
    for (const auto& f : flag) {
        SCOPED_TRACE(f.nome);
        f.imposta(core::True);
        EXPECT_EQ(DetInterruzioneMT(), core::True);
        EXPECT_EQ(DetNessunaInterruzioneMT(), 0);
        f.imposta(1);
        EXPECT_EQ(DetInterruzioneMT(), 0);
        EXPECT_EQ(DetNessunaInterruzioneMT(), 0);
        // Back to zero, so that the next flag is tried on its own.
        f.imposta(0);
    }
    // With the four flags at zero, the hook alone has to raise the interruption.
    stopSweep = true;
    EXPECT_EQ(DetInterruzioneMT(), core::True);
    EXPECT_EQ(DetNessunaInterruzioneMT(), 0);
}

TEST_F(StopConditionsTest, TheTimedWaitRunsItsTimeAndEndsAtOnceWhenPaused) {
    ClockWatch watch;
    // The argument is in seconds. The wait looks at the stop conditions as it runs, so a pause
    // already set ends 30 seconds at once, and a negative time returns without waiting.
    AttesaMT(2.0f);
    EXPECT_GE(watch.elapsedMs(), 2000);
    EXPECT_LT(watch.elapsedMs(), 2500);

    PausaMT = core::True;
    watch.restart();
    AttesaMT(30.0f);
    EXPECT_LT(watch.elapsedMs(), 100);

    PausaMT = 0;
    watch.restart();
    AttesaMT(-1.0f);
    EXPECT_LT(watch.elapsedMs(), 100);
}

TEST_F(StopConditionsTest, AStopRaisedDuringTheWaitEndsIt) {
    // The run's Stop button is an event during the wait.
    int giri = 0;
    // The hook says stop from the 21st time it is asked. A count above 20 together with an end
    // well before 60 seconds shows that the wait keeps asking and that the answer ended it.
    rxlink::statusHooks().StopSweepRichiesto = [&giri] { return ++giri > 20; };
    const ClockWatch watch;
    AttesaMT(60.0f);
    EXPECT_LT(watch.elapsedMs(), 5000);
    EXPECT_GT(giri, 20);
}

TEST(MastGeometry, TheRangeWidensToTheValueNeverBelowZero) {
    // Only the bound that the value passes is moved: 420 lifts the upper one, 50 lowers the lower
    // one, and 250 changes neither. For -5 the lower bound stops at 0.
    const struct {
        int16_t inf, sup, valore, attesoInf, attesoSup;
    } casi[] = {{100, 400, 420, 100, 420},
                {100, 400, -5, 0, 400},
                {100, 400, 250, 100, 400},
                {100, 400, 50, 50, 400}};
    for (const auto& c : casi) {
        int16_t inf = 0;
        int16_t sup = 0;
        DetIntervalloMT(c.inf, c.sup, c.valore, inf, sup);
        EXPECT_EQ(inf, c.attesoInf) << c.valore;
        EXPECT_EQ(sup, c.attesoSup) << c.valore;
    }
}

TEST(MastGeometry, TheRangeFillsThePictureBetween1200TwipsFromEitherEnd) {
    // A picture 6000 twips high: 3600 twips between the margins.
    const struct {
        // The scale is 3600 / (sup - inf), and the position is 4800 less the distance from inf
        // times the scale, so greater heights lie nearer the top. With equal bounds the distance
        // counts from 0: for 200 the scale is 3600 / 200 = 18 and the position 4800 - 200 * 18 =
        // 1200. When that height is 0 too, the divisor is 1.
        int16_t inf, sup, valore;
        float posizione, scala;
    } casi[] = {
        {100, 400, 250, 3000, 12}, // (6000 - 1200) - 150 * 3600 / 300
        {100, 400, 100, 4800, 12}, // the lower bound on the lower margin
        {100, 400, 400, 1200, 12}, // the upper bound on the upper margin
        {200, 200, 200, 1200, 18}, // one height: scaled by the height itself
        {0, 0, 0, 4800, 3600},     // no range at all
        {0, 0, 1, 1200, 3600},
    };
    for (const auto& c : casi) {
        float posizione = 0;
        float scala = 0;
        DetScalaPictMastMT(c.inf, c.sup, c.valore, 6000, posizione, scala);
        EXPECT_FLOAT_EQ(scala, c.scala) << c.inf << ".." << c.sup << " " << c.valore;
        EXPECT_FLOAT_EQ(posizione, c.posizione) << c.inf << ".." << c.sup << " " << c.valore;
    }
}

class InterruptedInitialisationTest : public PositionerTest {};

TEST_F(InterruptedInitialisationTest, StopsTheMastAndLeavesTheIconAsItWas) {
    avvia("MATURO MCU");
    SenzaDispositivoMast = core::False;
    QWidget finestra;
    // The stop is raised while the initialisation waits before its query.
    int giri = 0;
    // The stop comes at the sixth question, once the initialisation is under way and not before it
    // starts.
    rxlink::statusHooks().StopSweepRichiesto = [&giri] { return ++giri > 5; };
    InizDispositivoMT(0, &finestra);
    // The hook refers to the local counter and would go on reporting a stop, so it is removed as
    // soon as the call returns.
    rxlink::statusHooks().StopSweepRichiesto = {};
    EXPECT_EQ(FermoMast, core::True);
    EXPECT_EQ(FermoTable, core::True);
    EXPECT_TRUE(finestra.windowIcon().isNull());
    // The simulator receives on its own time, so the test waits for four commands before it reads
    // the list.
    ASSERT_TRUE(sim.waitForReceived(4, "gpib:7"));
    const QList<QByteArray> comandi = ricevuti("gpib:7");
    // The stop has to be the last thing sent, right after the command that precedes it for the
    // mast. The loop below then checks that neither polarisation command went out at any point.
    EXPECT_EQ(comandi.mid(comandi.size() - 2), (QList<QByteArray>{"LD 0 DV\n", "ST\n"}));
    for (const QByteArray& c : comandi)
        EXPECT_FALSE(c == "PH\n" || c == "PV\n") << c.toStdString();
}

} // namespace
} // namespace masttable::testing
