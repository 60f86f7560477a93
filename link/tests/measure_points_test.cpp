// The point limit of a measure per receiver model and the step taken from a bandwidth text.

#include "core/globals.h"
#include "link/measure_points.h"

#include <gtest/gtest.h>

namespace {

using core::True;

// The limit is 1000000 unless ModelloTQ60 or ModelloTQ70 is set, and either one alone raises it to
// 10000000. The record is emptied between checks so that each flag is tested by itself.
TEST(MeasurePointsTest, TenMillionPointsOnlyOnTheTQReceivers) {
    core::g::Reset();
    EXPECT_EQ(rxlink::DetNumMaxPuntiMeasure(), 1000000);
    core::g::IdentitaRxRec.ModelloTQ60 = True;
    EXPECT_EQ(rxlink::DetNumMaxPuntiMeasure(), 10000000);
    core::g::IdentitaRxRec = {};
    core::g::IdentitaRxRec.ModelloTQ70 = True;
    EXPECT_EQ(rxlink::DetNumMaxPuntiMeasure(), 10000000);
    core::g::IdentitaRxRec = {};
    core::g::IdentitaRxRec.Famiglia30P = True;
    core::g::IdentitaRxRec.ModelloLT52 = True;
    EXPECT_EQ(rxlink::DetNumMaxPuntiMeasure(), 1000000);
}

// The unit is converted before dividing: "120 kHz-C" is 0.12 MHz, and a quarter of that is 0.03.
// The endings "-C" and " Mil" do not alter the step, and a text without a bandwidth gives 0.
TEST(MeasurePointsTest, StepIsAQuarterOfTheNamedBandwidthInMHz) {
    const struct {
        const char* text;
        float stepMHz;
    } cases[] = {
        {"1 MHz", 0.25f},        {"3 MHz", 0.75f},
        {"1 MHz-C", 0.25f},      {"120 kHz-C", 0.03f},
        {"9 kHz-C", 0.00225f},   {"10 kHz Mil", 0.0025f},
        {"200 Hz-C", 0.00005f},  {"10 Hz Mil", 0.0000025f},
        {"----------------", 0}, {"", 0},
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(rxlink::CalcolaStepDaTestoRBW(c.text), c.stepMHz) << c.text;
}

} // namespace
