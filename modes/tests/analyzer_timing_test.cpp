// The Analyzer's time-outs from the settings: the header wait, the trace time-out and its
// deadline, and the attenuation offset of the level axis.

#include "modes/analyzer_loop.h"
#include "modes/analyzer_timing.h"

#include "core/globals.h"
#include "link/rbw_lists.h"

#include <gtest/gtest.h>

namespace {

using core::True;

class AnalyzerTimingTest : public ::testing::Test {
protected:
    void SetUp() override {
        core::g::Reset();
        // Position 0 is an ordinary filter and position 1 the narrow one; the tests choose between
        // them with IndiceBWIF.
        rxlink::ListaRBWRx = {QStringLiteral("10 kHz"), QStringLiteral("10 Hz Mil")};
        core::g::ParComuniRec.HoldTimeAn = 100;
    }
    // The filter list is a global of the link code, so it is emptied for the tests that follow.
    void TearDown() override { rxlink::ListaRBWRx.clear(); }
};

TEST_F(AnalyzerTimingTest, TheTraceTimeOutIsEightHoldTimesAndASecond) {
    float timeout = 0;
    const double prima = modes::SecondiOrologio();
    const float scadenza = modes::DetTimeOutUpDateAn(timeout);
    // The hold time is 100 ms, so 8 x 0.1 s + 1 s = 1.8 s.
    EXPECT_FLOAT_EQ(timeout, 1.8f);
    EXPECT_NEAR(scadenza - prima, 1.8, 0.05);
    EXPECT_FLOAT_EQ(modes::TempoAttesaHeaderS(), 1.1f);
}

TEST_F(AnalyzerTimingTest, ATrackingFVariantWaitsTwoHundredTimesAsLong) {
    core::g::IdentitaRxRec.VarianteF = True;
    core::g::ParComuniRec.Tracking = 1;
    float timeout = 0;
    modes::DetTimeOutUpDateAn(timeout);
    // 200 x 1.8 s = 360 s for the trace, and 200 x 1.1 s = 220 s for the header.
    EXPECT_FLOAT_EQ(timeout, 360.0f);
    EXPECT_FLOAT_EQ(modes::TempoAttesaHeaderS(), 220.0f);
    // Not with an extension unit attached.
    core::g::EstensioneRxRec.EstensionePresente = 1;
    modes::DetTimeOutUpDateAn(timeout);
    EXPECT_FLOAT_EQ(timeout, 1.8f);
}

TEST_F(AnalyzerTimingTest, TheNarrowestFilterAddsItsExtraToTheDeadline) {
    core::g::ParComuniRec.IndiceBWIF = 1;
    float timeout = 0;
    const double prima = modes::SecondiOrologio();
    const float scadenza = modes::DetTimeOutUpDateAn(timeout);
    EXPECT_FLOAT_EQ(timeout, 1.8f);
    // The extra goes into the deadline only: 1.8 s + 0.5 s = 2.3 s, while the reported time-out
    // stays at 1.8 s.
    EXPECT_NEAR(scadenza - prima, 2.3, 0.05);
    EXPECT_FLOAT_EQ(modes::TempoExtraRBWS(), 0.5f);
}

// The offset is in hundredths of a decibel. An attenuation of 13 gives (13 + 2) / 5 = 3 steps, so
// 1500; 10 gives 12 / 5, rounded down to 2, so 1000. For -3, -1 / 5 rounds down to -1 and gives
// -500, where plain integer division would give 0.
TEST(AttenuationOffset, StepsOfFiveDecibelTakenDownwardsFromTwoAbove) {
    // Int rounds towards minus infinity, also below 0.
    const std::pair<int32_t, int32_t> casi[] = {{0, 0},     {2, 0},     {3, 500}, {10, 1000},
                                                {13, 1500}, {55, 5500}, {-2, 0},  {-3, -500}};
    for (auto [att, offset] : casi)
        EXPECT_EQ(modes::OffsetAttenuazione(att), offset) << att;
}

} // namespace
