/*
 * Exercises the two-line frequency zoom by calling its press, move and release handlers directly,
 * with x values in the picture's scale, on a synthetic sweep whose frequencies follow from the
 * point index. The handlers keep the chosen pair in the shared zoom state, and an applied zoom
 * lands in the sweep settings, which the tests read back. Redraws go to a recording hook, so a
 * test can tell an applied zoom from a pair that was merely dropped. The last test needs no window
 * and checks the row logic of the two labels as plain arithmetic.
 */
#include "graph/picture_labels.h"
#include "graph/scale.h"
#include "graph/sweep_points.h"
#include "graph/sweep_zoom.h"
#include "graph/tests/picture_pixels.h"
#include "graph/zoom_controls.h"
#include "graph/zoom_scroll.h"
#include "graph/zoom_window.h"
#include "settings/main_window_state.h"
#include "shell/colours/colour_calls.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

using graph::FinestraMHz;

/// Mode B on the real main window: points at x i measured at 10 + i / 10 MHz.
class RectangleZoomTest : public graph::testing::MainPictTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(MainPictTest::SetUp());
        core::g::StatoZoomSweep = {};
        core::g::ParComuniRec.ModoZoom = -1;
        core::g::SweepDisegnato = {10, 110, 0.1, 1000};
        // Each pair lists the maximum before the minimum, so the visible window and the full span
        // both start as 10 to 110 MHz.
        settings::FreqGrafSweep = {110, 10, 110, 10};
        auto& s = core::g::ScalaGrafRec;
        s.Xmin = 0;
        s.Xmax = 1000;
        s.Ymax = 10000;
        s.Ymin = 4000;
        pict->resize(800, 400);
        // The scale runs past the plot on both sides, x from -50 to 1050 around 0 to 1000, so x
        // -40 is inside the picture yet outside the plot.
        pict->Scale(-50, 10500, 1050, 3500);
        // 1001 points, so that x 1000 still has its own entry: 10 + 1000 / 10 = 110 MHz.
        core::g::PuntiSweep.assign(1001, {});
        for (size_t i = 0; i < core::g::PuntiSweep.size(); ++i) {
            core::g::PuntiSweep[i].LivDet[0] = 5000;
            core::g::PuntiSweep[i].FreqMis = 10 + static_cast<double>(i) / 10;
        }
        // Notes the window in force at the moment of the redraw instead of drawing anything.
        shell::colourRefreshCalls().RidisegnaSweepArchivio = [this](int16_t, const QString&,
                                                                    int16_t, int16_t) {
            finestre.push_back({settings::FreqGrafSweep.MinMHz, settings::FreqGrafSweep.MaxMHz});
        };
        form->show();
    }
    void TearDown() override {
        // The hook captures this fixture, so it must not outlive it.
        shell::colourRefreshCalls().RidisegnaSweepArchivio = nullptr;
        core::g::PuntiSweep.clear();
        MainPictTest::TearDown();
    }
    FinestraMHz vis() const {
        return {settings::FreqGrafSweep.MinMHz, settings::FreqGrafSweep.MaxMHz};
    }
    std::vector<FinestraMHz> finestre;
};

TEST_F(RectangleZoomTest, PairIsLaidAppliedAndCancelled) {
    graph::ZoomFStartFstopMD(200);
    EXPECT_TRUE(graph::mw::LBZoom(0)->isVisible());
    EXPECT_FALSE(graph::mw::LineZoom(1)->isVisible());
    EXPECT_EQ(graph::LabelCaption(graph::mw::LBZoom(0)), QStringLiteral("---"));
    graph::ZoomFStartFstopMM(600);
    EXPECT_TRUE(graph::mw::LineZoom(1)->isVisible());
    // x 200 is 10 + 200 / 10 = 30 MHz, and x 600 is 70 MHz.
    EXPECT_FLOAT_EQ(core::g::StatoZoomSweep.FreqZoomMin, 30);
    EXPECT_FLOAT_EQ(core::g::StatoZoomSweep.FreqZoomMax, 70);
    EXPECT_NE(graph::LabelCaption(graph::mw::LBZoom(1)), QStringLiteral("---"));
    // The end line stands at its x and reaches down to the plot's bottom.
    EXPECT_DOUBLE_EQ(graph::mw::LineZoom(1)->property("X1").toDouble(), 600);
    EXPECT_DOUBLE_EQ(graph::mw::LineZoom(1)->property("Y1").toDouble(), 4000);

    graph::OKZoomMK();
    EXPECT_EQ(vis(), (FinestraMHz{30, 70}));
    EXPECT_EQ(core::g::StatoZoomSweep.NumZoomB, 1);
    EXPECT_EQ(finestre, (std::vector<FinestraMHz>{{30, 70}}));
    EXPECT_FALSE(graph::mw::LBZoom(0)->isVisible());
    EXPECT_FALSE(graph::mw::SBZoomSweep()->isHidden());

    // With the pair already gone, the same handler takes back the applied zoom: the count falls to
    // 0 and the scroll bar goes with it.
    graph::CancelZoomMK();
    EXPECT_EQ(vis(), (FinestraMHz{10, 110}));
    EXPECT_EQ(core::g::StatoZoomSweep.NumZoomB, 0);
    EXPECT_TRUE(graph::mw::SBZoomSweep()->isHidden());
}

TEST_F(RectangleZoomTest, RightReleaseDropsAShownPairFirst) {
    graph::ZoomFStartFstopMD(100);
    graph::ZoomFStartFstopMM(900);
    graph::CancelZoomMK();
    EXPECT_FALSE(graph::mw::LBZoom(0)->isVisible());
    EXPECT_EQ(vis(), (FinestraMHz{10, 110}));
    // The empty list shows that dropping the pair asked for no redraw.
    EXPECT_TRUE(finestre.empty());
}

TEST_F(RectangleZoomTest, SecondPressAtTheSameXGrabsTheStartLineAndEqualPairIsNotApplied) {
    graph::ZoomFStartFstopMD(300);
    graph::ZoomFStartFstopMM(300);
    graph::ZoomFStartFstopMD(300);
    EXPECT_EQ(core::g::StatoZoomSweep.MuoviLineaIniz, -1);
    graph::ZoomFStartFstopMM(300);
    EXPECT_EQ(core::g::StatoZoomSweep.FreqZoomMin, core::g::StatoZoomSweep.FreqZoomMax);
    graph::OKZoomMK();
    EXPECT_FALSE(graph::mw::LBZoom(0)->isVisible());
    EXPECT_EQ(vis(), (FinestraMHz{10, 110}));
    EXPECT_EQ(core::g::StatoZoomSweep.NumZoomB, 0);
}

TEST_F(RectangleZoomTest, PressOutsideThePlotIsClampedAndEmptyPointsFallBackLeft) {
    for (size_t i = 401; i <= 500; ++i)
        core::g::PuntiSweep[i].LivDet[0] = graph::LivelloAssente;
    // Points 401 to 500 carry no level, so x 480 falls back to point 400, which is 10 + 40 = 50
    // MHz.
    graph::ZoomFStartFstopMD(-40);
    graph::ZoomFStartFstopMM(480);
    EXPECT_DOUBLE_EQ(graph::mw::LineZoom(0)->property("X1").toDouble(), 0);
    EXPECT_FLOAT_EQ(core::g::StatoZoomSweep.FreqZoomMin, 10);
    EXPECT_FLOAT_EQ(core::g::StatoZoomSweep.FreqZoomMax, 50);
}

// The labels before the call, then the tops and the lines to lengthen expected after it. A label
// is given as left, width, top, height.
struct CasoRighe {
    graph::RigaEtichetta e0, e1;
    double top0, top1;
    graph::LineeDaAllungare linee;
};

TEST(ZoomLabelRows, StartLabelStacksWhenTouchingAndReturnsWhenApart) {
    // ymax 100, height 10: base row at 111, the row above it at 122.
    const std::vector<CasoRighe> casi{
        {{0, 20, 111, 10}, {20, 20, 111, 10}, 122, 111, {true, false}},  // touching
        {{0, 20, 122, 10}, {10, 20, 111, 10}, 122, 111, {false, false}}, // stays stacked
        {{0, 20, 122, 10}, {50, 20, 111, 10}, 111, 111, {false, true}},  // apart again
    };
    // Taken by value, since the function moves the labels it is given.
    for (auto c : casi) {
        const auto linee = graph::RigheDopoEtichettaIniz(c.e0, c.e1, 100);
        EXPECT_DOUBLE_EQ(c.e0.top, c.top0);
        EXPECT_DOUBLE_EQ(c.e1.top, c.top1);
        EXPECT_EQ(linee, c.linee);
    }
    // The end label onto the start label's Left: nothing moves.
    graph::RigaEtichetta e0{10, 20, 111, 10}, e1{10, 20, 111, 10};
    // Without the early return for equal Left values these two would count as overlapping in one
    // row, and the end label would rise to 122.
    EXPECT_EQ(graph::RigheDopoEtichettaFin(e0, e1, 100), (graph::LineeDaAllungare{}));
    EXPECT_DOUBLE_EQ(e1.top, 111);
}

} // namespace
