// The marker readout box rendered offscreen on a bare window: its height, frequency and
// detector lines, leaders and mast-table lines for one sweep and for the two blocks of a
// comparison, and the number mask.

#include "graph/marker_readout.h"
#include "graph/picture_labels.h"
#include "graph/readout_colours.h"
#include "graph/readout_drop.h"
#include "graph/tests/absent_level.h"
#include "graph/tests/picture_pixels.h"
#include "graph/tests/sweep_marker_window.h"
#include "settings/main_window_controls.h"

#include <QImage>
#include <QTest>
#include <cmath>

namespace {

using graph::testing::N;

TEST(DetFormatoVal, TheMaskHasTheDecimalsTheValueIsWrittenWith) {
    struct Caso {
        double v;
        const char* mask;
    };
    // The sign plays no part (-0.25 gets two decimals), and 1e-5 gets the mask of a whole number,
    // not five decimals.
    for (const Caso& c :
         {Caso{0.005, "0.000"}, {12.5, "0.0"}, {100, "0"}, {0, "0"}, {-0.25, "0.00"}, {1e-5, "0"}})
        EXPECT_EQ(graph::DetFormatoVal(c.v), QString::fromLatin1(c.mask)) << c.v;
}

// Readout tests over hand-made sweep points. Entries 0 and 3 of the detector arrays, Peak and Avg,
// are the ones used, and each has its own colour in both colour tables, so a line's colour tells
// which table it came from.
class MarkerReadout : public graph::testing::BareMarkerWindow {
protected:
    void SetUp() override {
        BareMarkerWindow::SetUp();
        // Colours keep red in the low byte: here Peak is red and Avg green, and in the comparison
        // table below Peak is magenta and Avg yellow.
        core::g::ParStandRec.ColoreDetRif = {0x0000FF, 0, 0, 0x00FF00, 0, 0};
        core::g::ParStandRec.ColoreDetConfronto = {0xFF00FF, 0, 0, 0x00FFFF, 0, 0};
        box->show();
    }
    // One text line in the graph's vertical units. The graph's scale grows upwards, so the height
    // is taken without its sign.
    double tg() const { return std::abs(pict->TextHeight(QString())); }
    // Leaders 0 to 5 belong to the detectors of the first block; the second block of a comparison
    // adds 6 to the detector, so its Avg is leader 9.
    graph::MarkerLine* leader(int i) const { return graph::mw::LineMarkerSweep(i); }
    // Counts exact matches only, so the blended edge pixels of smoothed text are left out; callers
    // compare the count with zero or with an earlier count.
    int pixelDi(int32_t ole) const {
        const QImage img = box->Image();
        int n = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                n += img.pixel(x, y) == graph::testing::rgb(ole);
        return n;
    }
};

TEST_F(MarkerReadout, OneSweepShowsTheFrequencyAndALinePerDisplayedDetector) {
    // Peak and Avg at x 300; the marker at 305 finds it downwards.
    punto(core::g::PuntiSweep, 300, {6000, N, N, 4000, N, N}, 150, 120, 90);
    punto(core::g::PuntiSweep, 600, {5000, N, N, N, N, N}, 400);
    settings::DetVisSweep = settings::DetMisuraSweep = {1, 0, 0, 1, 0, 0};
    EXPECT_EQ(graph::ContaRigheTTT(305, true), 2);
    float x = 305;
    graph::RefreshReadoutAt(x, -1);

    // The request at 305 has moved to the point at 300, and the frequency is that point's own 150.
    EXPECT_EQ(graph::XMarkerSweep, 300);
    EXPECT_DOUBLE_EQ(graph::FreqPuntoMK, 150);
    EXPECT_NEAR(graph::LabelHeight(box), 4 * tg(), graph::LabelHeight(box) * 0.05)
        << "two lines make a block of 2 + 2 text lines";
    auto* tabs = core::mainwin::SSTabMode();
    EXPECT_EQ(tabs->tabText(2), "Analyzer @ 150 MHz");
    EXPECT_EQ(tabs->tabText(3), "Manual @ 150 MHz");
    EXPECT_GT(pixelDi(0xFF0000), 0) << "the blue frequency line";
    EXPECT_GT(pixelDi(0x000000), 0) << "the black detector lines";
    // Leaders from the box to each trace point, in the trace colours; none for absent ones.
    for (int d : {0, 3}) {
        ASSERT_FALSE(leader(d)->isHidden()) << d;
        EXPECT_EQ(leader(d)->X2(), 300);
        EXPECT_FALSE(graph::mw::LineDet(d)->isHidden()) << d;
    }
    EXPECT_EQ(leader(0)->Y2(), 6000);
    EXPECT_EQ(leader(3)->Y2(), 4000);
    EXPECT_EQ(leader(3)->BorderColor(), 0x00FF00);
    EXPECT_TRUE(leader(1)->isHidden());
    // Y grows upwards in the graph, so the smaller Y1 is the lower one on the screen.
    EXPECT_LT(leader(3)->Y1(), leader(0)->Y1()) << "later lines start lower";
    EXPECT_TRUE(graph::mw::LineBorderTTT(4)->isHidden()) << "no double line in a single view";

    // Nothing displayed near x: the box is hidden and the tabs take their names back.
    settings::DetVisSweep = {0, 0, 1, 0, 0, 0};
    // Set again so that the request starts from 305 whatever the first call left in the variable.
    x = 305;
    graph::RefreshReadoutAt(x, -1);
    EXPECT_TRUE(box->isHidden());
    EXPECT_EQ(tabs->tabText(2), "Analyzer");
    EXPECT_TRUE(leader(0)->isHidden());
}

TEST_F(MarkerReadout, TheBoxStepsAsideOfTheMarkerItCovers) {
    punto(core::g::PuntiSweep, 200, {6000, N, N, N, N, N}, 100);
    punto(core::g::PuntiSweep, 800, {6000, N, N, N, N, N}, 900);
    settings::DetVisSweep = settings::DetMisuraSweep = {1, 0, 0, 0, 0, 0};
    struct Caso {
        float x;
        double left;
        double atteso;
    };
    const double w = graph::LabelWidth(box);
    // A box over the marker ends 20 units beside it: from 150 it moves to 200 + 20 = 220, and from
    // 700 its right edge goes to 800 - 20, which puts its left at 780 - w. At 500 it does not
    // cover x 200 and stays.
    for (const Caso& c : {Caso{200, 150, 220}, {800, 700, 780 - w}, {200, 500, 500}}) {
        box->show();
        graph::SetLabelLeft(box, c.left);
        float x = c.x;
        graph::RefreshReadoutAt(x, -1);
        EXPECT_NEAR(graph::LabelLeft(box), c.atteso, 1.5) << c.x << " " << c.left;
    }
}

TEST_F(MarkerReadout, AMastTableResultAddsTheFramedPositions) {
    punto(core::g::PuntiSweep, 300, {6000, N, N, N, N, N}, 150, 120, 90);
    settings::DetVisSweep = settings::DetMisuraSweep = {1, 0, 0, 0, 0, 0};
    float x = 300;
    graph::RefreshReadoutAt(x, -1);
    // The detector line is black too, so the count before the mast lines is needed to prove that
    // they add black pixels.
    const int neroSenza = pixelDi(0x000000);
    const double senza = graph::LabelHeight(box);
    // Both values are set before the second refresh; the same point then gives a box four text
    // lines taller, 7 instead of 3 for its one detector.
    core::g::ParComuniRec.Accessorio = 5;
    graph::TipoNodoMTSel = 1;
    graph::RefreshReadoutAt(x, -1);
    EXPECT_NEAR(graph::LabelHeight(box) - senza, 4 * tg(), senza * 0.1);
    EXPECT_GT(pixelDi(0x000000), neroSenza + 100) << "the two lines and their frame";
}

TEST_F(MarkerReadout, AComparisonShowsTheLockedSweepAboveTheComparedOne) {
    // The lock and the comparison flag go together here: PuntiSweep2 then holds the locked sweep
    // and PuntiSweep the one compared with it.
    settings::mw::CHKLock()->setChecked(true);
    core::g::ConfrontoAttivo = core::True;
    punto(core::g::PuntiSweep2, 300, {6000, N, N, N, N, N}, 150);
    punto(core::g::PuntiSweep, 300, {5500, N, N, 4500, N, N}, 150);
    // DetMisuraSweep limits the locked block to Peak, while DetVisSweep gives the compared block
    // Peak and Avg: 1 + 2 = 3 lines.
    settings::DetMisuraSweep = {1, 0, 0, 0, 0, 0};
    settings::DetVisSweep = {1, 0, 0, 1, 0, 0};
    EXPECT_EQ(graph::ContaRigheTTT(300, false), 3);
    float x = 300;
    graph::RefreshReadoutAt(x, -1);

    // One block of one line and one of two: 3 + 4 text lines.
    EXPECT_NEAR(graph::LabelHeight(box), 7 * tg(), graph::LabelHeight(box) * 0.05);
    const auto* doppia = graph::mw::LineBorderTTT(4);
    EXPECT_FALSE(doppia->isHidden());
    // Measured in the box's own units, where Y grows downwards: two text lines and a margin of 10,
    // less 1.
    EXPECT_DOUBLE_EQ(doppia->Y1(), 2 * box->TextHeight(QString()) + 10 - 1)
        << "below the frequency line and the one locked line";
    EXPECT_EQ(leader(0)->BorderColor(), 0x0000FF);
    EXPECT_EQ(leader(0)->Y2(), 6000);
    for (int i : {6, 9})
        ASSERT_FALSE(leader(i)->isHidden()) << i;
    EXPECT_EQ(leader(6)->Y2(), 5500);
    EXPECT_EQ(leader(9)->BorderColor(), 0x00FFFF);
    EXPECT_LT(leader(6)->Y1(), leader(0)->Y1()) << "the lower block's leaders start below";
    EXPECT_TRUE(leader(3)->isHidden()) << "Avg is not a detector of the locked sweep";
    // Each block keeps the x of its own point; here both sweeps have levels at 300.
    EXPECT_EQ(graph::XBloccoTTT[0], 300);
    EXPECT_EQ(graph::XBloccoTTT[1], 300);

    graph::NascondiTTTMK();
    EXPECT_TRUE(box->isHidden());
    EXPECT_TRUE(leader(6)->isHidden());
}

TEST_F(MarkerReadout, ANewDetectorColourRewritesTheBoxAndRecoloursItsLines) {
    punto(core::g::PuntiSweep, 300, {6000, N, N, 4000, N, N}, 150);
    settings::DetVisSweep = settings::DetMisuraSweep = {1, 0, 0, 1, 0, 0};
    float x = 300;
    graph::RefreshReadoutAt(x, -1);
    ASSERT_EQ(leader(3)->BorderColor(), 0x00FF00);

    // Only Avg changes, so Peak's leader must still be red after the rewrite.
    core::g::ParStandRec.ColoreDetRif[3] = 0x8080FF;
    // The marker stands past the last point with levels: the rewrite walks back to it.
    graph::XBloccoTTT[0] = 302;
    graph::ColoraTTTMultiMK(true, true);
    EXPECT_EQ(leader(3)->BorderColor(), 0x8080FF);
    EXPECT_EQ(graph::mw::LineDet(3)->BorderColor(), 0x8080FF);
    EXPECT_EQ(leader(0)->BorderColor(), 0x0000FF);
    EXPECT_GT(pixelDi(0xFF0000), 0) << "the blue frequency line";
    EXPECT_GT(pixelDi(0x000000), 0) << "the black detector lines";
    // The block ends below three text lines, the frequency and two detectors, plus the margin of
    // 10.
    EXPECT_NEAR(graph::YFineBloccoTTT, 3 * box->TextHeight(QString()) + 10, 1);
}

TEST_F(MarkerReadout, ALockedComparisonRecoloursBothBlocksWithTheirOwnColours) {
    settings::mw::CHKLock()->setChecked(true);
    core::g::ConfrontoAttivo = core::True;
    punto(core::g::PuntiSweep2, 300, {6000, N, N, N, N, N}, 150);
    punto(core::g::PuntiSweep, 300, {5500, N, N, 4500, N, N}, 150);
    settings::DetMisuraSweep = {1, 0, 0, 0, 0, 0};
    settings::DetVisSweep = {1, 0, 0, 1, 0, 0};
    float x = 300;
    graph::RefreshReadoutAt(x, -1);

    core::g::ParStandRec.ColoreDetRif[0] = 0x123456;
    core::g::ParStandRec.ColoreDetConfronto[3] = 0x654321;
    // The two calls differ only in their first argument and together reach both blocks: leader 0
    // takes its colour from ColoreDetRif, leader 9 from ColoreDetConfronto.
    graph::ColoraTTTMultiMK(true, false);
    graph::ColoraTTTMultiMK(false, false);
    EXPECT_EQ(leader(0)->BorderColor(), 0x123456) << "the locked sweep's Peak";
    EXPECT_EQ(leader(9)->BorderColor(), 0x654321) << "the compared sweep's Avg";
    EXPECT_EQ(leader(6)->BorderColor(), 0xFF00FF) << "the compared Peak keeps its colour";
}

TEST_F(MarkerReadout, TheBoxDroppedElsewhereIsWrittenThereForTheMarkersPoint) {
    punto(core::g::PuntiSweep, 300, {6000, N, N, 4000, N, N}, 150);
    settings::DetVisSweep = settings::DetMisuraSweep = {1, 0, 0, 1, 0, 0};
    float x = 300;
    graph::RefreshReadoutAt(x, -1);
    // Must come before the mouse events below, which rely on the box being connected for dragging.
    graph::CollegaTrascinamentoTTTMK();
    auto* tabs = core::mainwin::SSTabMode();
    // The refresh has just written the frequency into this caption; putting the plain name back
    // lets the last check show that the drop does not write it again.
    tabs->setTabText(2, "Analyzer");
    const double w = graph::LabelWidth(box);
    const double h = graph::LabelHeight(box);

    // A left drag from the box to (600, 5000) of the graph.
    const QPoint presa = box->rect().center();
    // Mouse positions are relative to the box that receives them, so the target in the graph is
    // converted to the box's coordinates, even though it may lie outside the box.
    const QPoint rilascio = box->mapFrom(pict, pict->ToPixels(600, 5000).toPoint());
    QTest::mousePress(box, Qt::LeftButton, {}, presa);
    QTest::mouseMove(box, presa + QPoint(20, 20));
    QTest::mouseRelease(box, Qt::LeftButton, {}, rilascio);
    EXPECT_NEAR(graph::LabelLeft(box), 600 - w / 2, 2);
    // The box is centred on the drop, and with Y growing upwards its top is half a height above
    // 5000. The tolerance is two pixels in graph units; the minus sign offsets the negative
    // ScaleHeight.
    EXPECT_NEAR(graph::LabelTop(box), 5000 + h / 2, 2 * pict->ScaleHeight() / -pict->height());
    EXPECT_EQ(graph::XMarkerSweep, 300) << "the marker stays where it was";
    EXPECT_EQ(leader(0)->X2(), 300);
    // With the marker left of the box the leader starts at the box's left edge, otherwise at its
    // right edge, w further on.
    EXPECT_NEAR(leader(0)->X1(), 600 - w / 2 + (300 < 600 - w / 2 ? 0 : w), 2)
        << "the leaders start from the box's new side";
    EXPECT_EQ(tabs->tabText(2), "Analyzer") << "a drop leaves the tabs' captions";

    // Dropped on its own marker line, it steps to the left of it; outside the table, nothing.
    graph::MainPictDragDrop(310, 5000);
    // Centred on 310 the box would cover the marker at 300, so its right edge goes to 280.
    EXPECT_NEAR(graph::LabelLeft(box), 300 - 20 - w, 1e-6);
    graph::MainPictDragDrop(1500, 5000);
    EXPECT_NEAR(graph::LabelLeft(box), 300 - 20 - w, 1e-6);
}

TEST_F(MarkerReadout, TheTooltipNamesTheBlockUnderThePointer) {
    graph::NomeMisuraVis = "Meas";
    graph::NomeSweepLock = "Locked";
    // The two names are joined by one space; with both empty that space alone must not become a
    // tooltip.
    graph::PictToolTipText_MouseMove(0);
    EXPECT_EQ(box->toolTip(), "Meas Locked");
    graph::NomeMisuraVis.clear();
    graph::NomeSweepLock.clear();
    graph::PictToolTipText_MouseMove(0);
    EXPECT_EQ(box->toolTip(), QString()) << "a blank text shows no tooltip";
}

} // namespace
