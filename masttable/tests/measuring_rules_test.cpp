// The measuring step's rules that take values: the Manual detector pair for the measured
// detectors, the two sectors of a turntable window through 0 degrees, and the prescan's set-up
// clearing what an earlier test left.

#include "core/globals.h"
#include "core/positioner_fields.h"
#include "masttable/driver/positioner_state.h"
#include "masttable/two_step/measuring_run.h"
#include "masttable/two_step/prescan_setup.h"

#include <gtest/gtest.h>

namespace masttable {
namespace {

TEST(MeasuringRules, TheFirstRuleThatAppliesChoosesTheManualDetectorPair) {
    struct Caso {
        int16_t det[6];
        std::optional<int16_t> coppia;
    };
    // Peak, QP, Rms, Avg, Rms-Avg, C-Avg.
    const Caso casi[] = {
        {{0, 0, 0, 0, 1, 1}, 0},
        {{0, 0, 1, 1, 0, 0}, 1},
        {{0, 0, 1, 0, 1, 0}, 2},
        {{0, 0, 0, 1, 0, 1}, 3},
        {{1, 1, 1, 1, 1, 1}, 0},
        {{0, 0, 1, 1, 1, 0}, 1},
        {{0, 0, 1, 0, 0, 0}, 1},
        {{0, 0, 0, 1, 0, 0}, 1},
        {{0, 0, 0, 0, 1, 0}, 0},
        {{0, 0, 0, 0, 0, 1}, 0},
        {{1, 1, 0, 0, 0, 0}, std::nullopt},
    };
    for (const Caso& c : casi)
        EXPECT_EQ(CoppiaDetMaMT(c.det), c.coppia)
            << c.det[0] << c.det[1] << c.det[2] << c.det[3] << c.det[4] << c.det[5];
}

/// A window 330..30 as the measuring step splits it: first 0..30, then 330..359.
sweep::ScansioneMT PrimoSettore() {
    sweep::ScansioneMT s;
    s.StartTable = 0;
    s.StopTable = 30;
    s.PosTable = 30;
    s.TargetTable = 30;
    s.StartMast = 100;
    s.StopMast = 200;
    s.TargetMast = 100;
    return s;
}

TEST(MeasuringRules, AtTheFirstSectorsEndTheWindowBecomesTheSecond) {
    sweep::ScansioneMT s = PrimoSettore();
    SettoriMT settori{330, 30, 1};
    ASSERT_TRUE(ControllaDoppioSettore(s, settori, 359, 0));
    EXPECT_EQ(s.StartTable, 330);
    EXPECT_EQ(s.StopTable, 359);
    EXPECT_EQ(s.TargetTable, 330);
    EXPECT_EQ(s.PosTable, 330);
    EXPECT_EQ(settori.Fase, 0);
    EXPECT_FALSE(s.PrimoPasso);
    // Once switched, the first sector's end is not met again.
    EXPECT_FALSE(ControllaDoppioSettore(s, settori, 359, 0));

    // With turntable priority, the second sector's end goes back to the first for the next
    // mast height.
    s.TargetTable = 359;
    ASSERT_TRUE(ControllaDoppioSettorePST(s, settori, 0, 359, 0));
    EXPECT_EQ(s.StartTable, 0);
    EXPECT_EQ(s.StopTable, 30);
    EXPECT_EQ(s.TargetTable, 0);
    EXPECT_EQ(settori.Fase, 1);
    EXPECT_TRUE(s.PrimoPasso);
}

TEST(MeasuringRules, WithMastPriorityTheSwitchNeedsTheMastAtItsWindowsStart) {
    sweep::ScansioneMT s = PrimoSettore();
    s.TargetMast = 200;
    SettoriMT settori{330, 30, 1};
    EXPECT_FALSE(ControllaDoppioSettore(s, settori, 359, 1));
    s.TargetMast = 100;
    ASSERT_TRUE(ControllaDoppioSettore(s, settori, 359, 1));
    EXPECT_TRUE(s.PrimoPasso);
    s.TargetTable = s.StopTable;
    EXPECT_FALSE(ControllaDoppioSettorePST(s, settori, 0, 359, 1));
}

TEST(MeasuringRules, ASecondSectorAtTheUpperLimitIsNoSector) {
    sweep::ScansioneMT s = PrimoSettore();
    SettoriMT settori{359, 30, 1};
    EXPECT_FALSE(ControllaDoppioSettore(s, settori, 359, 0));
}

TEST(MeasuringRules, ThePrescanClearsTheStopAndPauseAnEarlierTestLeft) {
    core::g::Reset();
    auto& p = core::g::ParComuniRec;
    p.ModelloMT = core::BaseIndiceDeviceMT; // MOCK
    p.LimiteTavola1 = 0;
    p.LimiteTavola2 = 90;
    p.PassoTavola = 45;
    p.MastAbilitato = 1;
    p.LimiteMast1 = 100;
    p.LimiteMast2 = 200;
    p.PassoMast = 50;
    // A stall's Cancel in the last test.
    StopMT = core::True;
    PausaMT = core::True;
    sweep::ScansioneMT s;
    ASSERT_TRUE(InizPosizioniPreScanMT(s));
    EXPECT_EQ(StopMT, core::False);
    EXPECT_EQ(PausaMT, core::False);
    EXPECT_EQ(s.StartTable, 0);
    EXPECT_EQ(s.StopTable, 90);
    EXPECT_EQ(s.StartMast, 100);
    EXPECT_EQ(s.StopMast, 200);
}

} // namespace
} // namespace masttable
