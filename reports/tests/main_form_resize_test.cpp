// The main window brought to its report size for an RTF picture: the wait for the graph's
// redraw ends on the program's clock when no redraw comes, is skipped when the size stays, and
// the window gets its size and place back afterwards.

#include "core/globals.h"
#include "core/testing/registered_window.h"
#include "graph/analyzer_state.h"
#include "platform/testing/test_clock.h"
#include "reports/converter/main_form_resize.h"
#include "shell/mode_calls.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {

using platform::testing::ClockWatch;

class MainFormResize : public ::testing::Test {
protected:
    void SetUp() override {
        // 97.5 % of 12,000 x 9,000 twips: 780 x 585 pixels.
        shell::LarghezzaInizialeMain = 12000;
        shell::AltezzaInizialeMain = 9000;
        finestra.resize(640, 480);
        finestra.move(20, 30);
        finestra.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&finestra));
        core::mainwin::Register(&finestra);
    }
    void TearDown() override {
        graph::AttesaRidisegnoResize = core::False;
        reports::StatoMainFormRep = {};
    }

    core::testing::RegisteredWindow finestra;
};

TEST_F(MainFormResize, AResizeWithoutARedrawEndsAfterTwoSecondsOfTheClock) {
    // Nothing here redraws a graph, so nothing clears the flag.
    const ClockWatch orologio;
    reports::RidimensionaMainFormReport();
    EXPECT_EQ(finestra.size(), QSize(780, 585));
    EXPECT_GE(orologio.elapsedMs(), 2000);
    EXPECT_LT(orologio.elapsedMs(), 3000);
    EXPECT_EQ(graph::AttesaRidisegnoResize, core::False);

    reports::RipristinaMainFormReport();
    EXPECT_EQ(finestra.size(), QSize(640, 480));
    EXPECT_EQ(finestra.pos(), QPoint(20, 30));
}

TEST_F(MainFormResize, AWindowAlreadyAtItsReportSizeIsNotWaitedFor) {
    finestra.resize(780, 585);
    const ClockWatch orologio;
    reports::RidimensionaMainFormReport();
    EXPECT_LT(orologio.elapsedMs(), 500);
    EXPECT_EQ(graph::AttesaRidisegnoResize, core::False);
}

} // namespace
