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
    testing::TestMainWindow window;
    window.add<XPCheck>("CHKLock")->setChecked(false);

    AllineaDetLock(3);
    EXPECT_EQ(DetLockSweep, (Flags{0, 0, 1, 1, 0, 0}));
    AllineaDetLock(2);
    EXPECT_EQ(DetLockSweep, (Flags{0, 0, 0, 1, 0, 0}));

    SelTuttiDetSweep();
    EXPECT_EQ(DetVisSweep, (Flags{1, 1, 1, 1, 1, 1}));
    EXPECT_EQ(DetLockSweep, (Flags{1, 1, 1, 1, 1, 1}));
    EXPECT_EQ(DetMisuraSweep, (Flags{1, 1, 1, 1, 1, 1}));
}

TEST_F(SweepDetectorsTest, WithLockOnTheLockedSweepKeepsItsDetectors) {
    testing::TestMainWindow window;
    window.add<XPCheck>("CHKLock")->setChecked(true);

    AllineaDetLock(0);
    SelTuttiDetSweep();
    EXPECT_EQ(DetVisSweep, (Flags{1, 1, 1, 1, 1, 1}));
    EXPECT_EQ(DetLockSweep, (Flags{0, 0, 1, 0, 0, 0}));
    EXPECT_EQ(DetMisuraSweep, (Flags{0, 1, 0, 0, 0, 0}));
}

TEST_F(SweepDetectorsTest, WithoutALockBoxNothingIsLocked) {
    testing::TestMainWindow window;
    AllineaDetLock(0);
    EXPECT_EQ(DetLockSweep, (Flags{1, 0, 1, 0, 0, 0}));
    AllineaDetLock(6);
    AllineaDetLock(-1);
    EXPECT_EQ(DetLockSweep, (Flags{1, 0, 1, 0, 0, 0})) << "no detector outside 0..5";
}

TEST_F(SweepDetectorsTest, NewPanelHookSelectsAllDetectors) {
    InstallCalls();
    ASSERT_TRUE(core::upperHooks().SelTuttiDetSweep);
    core::upperHooks().SelTuttiDetSweep();
    EXPECT_EQ(DetVisSweep, (Flags{1, 1, 1, 1, 1, 1}));
    EXPECT_EQ(DetMisuraSweep, (Flags{1, 1, 1, 1, 1, 1}));
}

} // namespace
} // namespace settings
