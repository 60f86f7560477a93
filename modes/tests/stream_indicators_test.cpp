// The indications of the trace stream: the newer receivers' over-range mark and its label, and
// the Analyzer hold-time bar.

#include "modes/tests/trace_fixture.h"

#include "modes/hold_time_bars.h"
#include "modes/over_range.h"
#include "modes/stream_input.h"
#include "platform/testing/test_clock.h"

#include <gtest/gtest.h>

namespace {

using core::True;
using namespace std::chrono_literals;

// Adds to the trace fixture a lookup for its indexed widgets and a way to preload the receive
// ring, because ControllaOweRangeAnSw depends on the bytes waiting there as well as on the level
// passed to it.
class StreamIndicatorsTest : public modes::testing::TraceTest {
protected:
    // The four labels share one object name, as do the four bars, so the "Index" property tells
    // them apart. The result is null when no widget matches.
    QWidget* Item(const char* name, int i) const {
        for (QWidget* w : window->findChildren<QWidget*>(name))
            if (w->property("Index").toInt() == i)
                return w;
        return nullptr;
    }

    /// The ring of a newer receiver holding `bytes` from its read position on.
    static void RingCon(const QByteArray& bytes) {
        // Emptying the ring first makes `bytes` the only content waiting to be read.
        rxlink::AzzeraRingBufferRx();
        rxlink::AccodaBufferCircolare(bytes, 0);
    }
};

// Levels from -16384 to 16383 pass unchanged. Beyond them 16383 is taken off towards zero: 20000 -
// 16383 = 3617, and -16385 + 16383 = -2. The level is corrected in place.
TEST_F(StreamIndicatorsTest, AnOverRangeLevelComesBackToItsTrueValue) {
    ConnettiTQ70();
    RingCon(QByteArray(16, '\0'));
    struct Case {
        int32_t livello;
        int32_t vero;
        bool etichetta;
    } cases[] = {
        {16383, 16383, false}, {16384, 1, true},    {-16384, -16384, false},
        {-16385, -2, true},    {20000, 3617, true},
    };
    for (const Case& c : cases) {
        Item("LBDelayCR", 2)->hide();
        // Clears the deadline left by the case before, which would otherwise keep the label up for
        // a level within range.
        modes::ScadenzaOverRange = 0;
        int32_t livello = c.livello;
        modes::ControllaOweRangeAnSw(livello);
        EXPECT_EQ(livello, c.vero) << c.livello;
        EXPECT_EQ(!Item("LBDelayCR", 2)->isHidden(), c.etichetta) << c.livello;
    }
}

TEST_F(StreamIndicatorsTest, TheLabelStaysASecondAfterTheLastOverRangeLevel) {
    ConnettiTQ70();
    RingCon(QByteArray(16, '\0'));
    int32_t livello = 20000;
    modes::ControllaOweRangeAnSw(livello);
    ASSERT_FALSE(Item("LBDelayCR", 2)->isHidden());
    platform::testing::testClock().advance(500ms);
    // A normal level does not hide the label at once; it goes only when a call finds the second
    // over.
    livello = 0;
    modes::ControllaOweRangeAnSw(livello);
    EXPECT_FALSE(Item("LBDelayCR", 2)->isHidden()) << "0.5 s after";
    platform::testing::testClock().advance(700ms);
    modes::ControllaOweRangeAnSw(livello);
    EXPECT_TRUE(Item("LBDelayCR", 2)->isHidden()) << "1.2 s after";
}

TEST_F(StreamIndicatorsTest, TheAttenuationAnnouncementReplacesTheLabel) {
    ConnettiTQ70();
    graph::AttMostrataAn = 1500;
    // The explicit length keeps the zero bytes: "ANH" starts four bytes after the read position.
    RingCon(QByteArray("\0\0\0\0ANH\0\0\0\0\0", 12));
    int32_t livello = 16384;
    modes::ControllaOweRangeAnSw(livello);
    EXPECT_EQ(livello, 1) << "still corrected";
    EXPECT_EQ(modes::StatoOverRangeAn, 2);
    EXPECT_EQ(graph::AttMostrataAn, -1) << "the next head shows the attenuation again";
    EXPECT_TRUE(Item("LBDelayCR", 2)->isHidden());
}

TEST_F(StreamIndicatorsTest, BaseFamilyLevelsAndTheSwitchPassUnchanged) {
    // ConnettiTQ70 has not run yet, so the receiver still counts as base family.
    RingCon(QByteArray(16, '\0'));
    int32_t livello = 20000;
    modes::ControllaOweRangeAnSw(livello);
    EXPECT_EQ(livello, 20000) << "base family";
    ConnettiTQ70();
    core::ImpostaRigaComando({"/NOORTQ"});
    modes::ControllaOweRangeAnSw(livello);
    EXPECT_EQ(livello, 20000) << "/NOORTQ";
}

TEST_F(StreamIndicatorsTest, TheHoldTimeBarShowsTheElapsedPartOfEachPeriod) {
    QWidget* barra = Item("PBTimerSweep", 2);
    // Keeps the current period between calls; `Fine` is the time at which it ends.
    modes::PeriodoBarraHT periodo;
    core::g::ParComuniRec.HoldTimeAn = 4999;
    modes::AggiornaPBGrandiHTAn();
    EXPECT_TRUE(barra->isHidden()) << "below 5 s no bar";

    // The hold time is in milliseconds and the clock in seconds: 5000 ms x 1.06 = 5.3 s, so this
    // period ends at 105.3.
    modes::AggiornaBarraHoldTime(barra, 5000, periodo, 100.0);
    EXPECT_FALSE(barra->isHidden());
    EXPECT_FLOAT_EQ(barra->property("ValueMax").toFloat(), 5.3f) << "1.06 hold times";
    EXPECT_FLOAT_EQ(barra->property("Value").toFloat(), 0.0f);
    modes::AggiornaBarraHoldTime(barra, 5000, periodo, 102.0);
    EXPECT_NEAR(barra->property("Value").toFloat(), 2.0f, 1e-4);
    // 105.4 is past 105.3, so the bar restarts from this call's time and the new end is 105.4 +
    // 5.3 = 110.7.
    modes::AggiornaBarraHoldTime(barra, 5000, periodo, 105.4);
    EXPECT_FLOAT_EQ(barra->property("Value").toFloat(), 0.0f) << "a new period starts";
    EXPECT_NEAR(periodo.Fine, 110.7, 1e-6);
    modes::AggiornaBarraHoldTime(barra, 4000, periodo, 106.0);
    EXPECT_TRUE(barra->isHidden());
}

} // namespace
