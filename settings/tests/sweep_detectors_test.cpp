/*
 * Checks the rules that tie together three global arrays of six detector flags: those shown, those
 * of the locked sweep and those measured. With the lock off, a change to the display is carried
 * over to the others; with it on, only the display changes. The last test reaches the same rule
 * through the hook that InstallCalls sets, where the lock comes from the window's check box
 * instead of an argument.
 */
#include "settings/rules/sweep_detectors.h"

#include "core/upper_hooks.h"
#include "platform/xp_check.h"
#include "settings/install_calls.h"
#include "settings/testing/test_main_window.h"

#include <array>
#include <gtest/gtest.h>

namespace settings {
namespace {

using Flags = std::array<int16_t, 6>;

class SweepDetectorsTest : public ::testing::Test {
protected:
    // The three arrays start with different patterns, so that a flag copied from one to another
    // can be seen.
    void SetUp() override {
        core::upperHooks() = {};
        DetVisSweep = {1, 0, 0, 1, 0, 0};
        DetLockSweep = {0, 0, 1, 0, 0, 0};
        DetMisuraSweep = {0, 1, 0, 0, 0, 0};
    }
    void TearDown() override {
        core::upperHooks() = {};
        DetVisSweep = DetLockSweep = DetMisuraSweep = {};
    }
};

TEST_F(SweepDetectorsTest, WithLockOffLockAndMeasureFollowTheDisplay) {
    // Detector 3 is shown but not locked, so its lock flag goes from 0 to 1. Detector 2 is the
    // opposite case and goes from 1 to 0.
    AllineaDetLock(3, false);
    EXPECT_EQ(DetLockSweep, (Flags{0, 0, 1, 1, 0, 0}));
    AllineaDetLock(2, false);
    EXPECT_EQ(DetLockSweep, (Flags{0, 0, 0, 1, 0, 0}));

    SelTuttiDetSweep(false);
    EXPECT_EQ(DetVisSweep, (Flags{1, 1, 1, 1, 1, 1}));
    EXPECT_EQ(DetLockSweep, (Flags{1, 1, 1, 1, 1, 1}));
    EXPECT_EQ(DetMisuraSweep, (Flags{1, 1, 1, 1, 1, 1}));
}

TEST_F(SweepDetectorsTest, WithLockOnTheLockedSweepKeepsItsDetectors) {
    // Detector 0 is shown but not locked, so ignoring the lock would change its flag.
    AllineaDetLock(0, true);
    SelTuttiDetSweep(true);
    EXPECT_EQ(DetVisSweep, (Flags{1, 1, 1, 1, 1, 1}));
    EXPECT_EQ(DetLockSweep, (Flags{0, 0, 1, 0, 0, 0}));
    EXPECT_EQ(DetMisuraSweep, (Flags{0, 1, 0, 0, 0, 0}));
}

TEST_F(SweepDetectorsTest, NoDetectorOutsideTheSix) {
    // 6 is the first index past the array and -1 the last before it; both must leave the flags
    // untouched.
    AllineaDetLock(6, false);
    AllineaDetLock(-1, false);
    EXPECT_EQ(DetLockSweep, (Flags{0, 0, 1, 0, 0, 0}));
}

TEST_F(SweepDetectorsTest, NewPanelHookTakesTheLockTheWindowShows) {
    InstallCalls();
    ASSERT_TRUE(core::upperHooks().SelTuttiDetSweep);
    {
        // The inner block destroys this window before the next is built, so the second call cannot
        // find its ticked box.
        testing::TestMainWindow window;
        window.add<XPCheck>("CHKLock")->setChecked(true);
        core::upperHooks().SelTuttiDetSweep();
        EXPECT_EQ(DetMisuraSweep, (Flags{0, 1, 0, 0, 0, 0})) << "locked: the measure keeps its own";
    }
    // A window without the lock box locks nothing.
    testing::TestMainWindow window;
    core::upperHooks().SelTuttiDetSweep();
    EXPECT_EQ(DetVisSweep, (Flags{1, 1, 1, 1, 1, 1}));
    EXPECT_EQ(DetMisuraSweep, (Flags{1, 1, 1, 1, 1, 1}));
    EXPECT_EQ(DetLockSweep, (Flags{1, 1, 1, 1, 1, 1}));
}

} // namespace
} // namespace settings
