// The marker readout printed into the graph for a saved picture: what changes in the graph's
// image, in which colours, and when nothing does.

#include "core/command_line.h"
#include "graph/marker_sweep_print.h"
#include "graph/tests/ole_colours.h"
#include "graph/tests/sweep_marker_window.h"
#include "settings/main_window_state.h"
#include "shell/colours/colour_calls.h"

#include <QImage>
#include <QRect>

namespace {

using graph::MarkerLine;

using graph::testing::Blu;
using graph::testing::Giallo;
using graph::testing::Rosso;
using graph::testing::Verde;

// Prints a readout with one leader, one tick and one border line into a white graph, then compares
// single pixels and the whole image with the picture taken before.
class MarkerPrintTest : public graph::testing::BareMarkerWindow {
protected:
    void SetUp() override {
        BareMarkerWindow::SetUp();
        // Printing depends on this command line switch, which outlives the window; TearDown clears
        // it along with the other shared settings.
        core::ImpostaRigaComando({"/PRINTMARKERSWEEP"});
        auto& stand = core::g::ParStandRec;
        // Three different colours, so a printed pixel shows which table and entry was read; entry
        // 6 is the picture set's colour for detector 0.
        stand.ColoreDetRif[0] = Rosso;
        stand.ColoreDetRif[6] = Verde;
        stand.ColoreDetConfronto[0] = Giallo;
        pict->SetBackColor(0xFFFFFF);
        pict->Cls();
        box->ScaleTwips();
        box->show();
        leader(0)->SetLine(300, 8000, 600, 5000);
        leader(0)->show();
        // Left of a tenth of the box width (220 of the graph's units): the leader's way.
        tacca(0)->SetLine(15, 0, 55, 0);
        // All borders are hidden first, so the blue one set below is the only one to be copied.
        for (int i = 0; i < 6; ++i)
            bordo(i)->hide();
        bordo(0)->SetLine(0, 15, 3000, 15);
        bordo(0)->SetBorderColor(Blu);
        bordo(0)->show();
        // Taken last, once the background is cleared, so that later differences come from the
        // printing alone.
        prima = pict->Image();
    }
    void TearDown() override {
        core::ImpostaRigaComando({});
        settings::ColoriImmagine = 0;
        shell::SweepLockDisegnato = 0;
        BareMarkerWindow::TearDown();
    }
    MarkerLine* leader(int i) { return graph::mw::LineMarkerSweep(i); }
    MarkerLine* tacca(int i) { return graph::mw::LineDet(i); }
    MarkerLine* bordo(int i) { return graph::mw::LineBorderTTT(i); }
    QRgb at(double x, double y) {
        const QPointF p = pict->ToPixels(x, y);
        return pict->Image().pixel(int(p.x()), int(p.y()));
    }
    static QRgb rgb(int32_t ole) { return qRgb(ole & 0xFF, (ole >> 8) & 0xFF, (ole >> 16) & 0xFF); }
    /// Every changed pixel lies in one of the rectangles.
    void soloIn(const QList<QRect>& zone) {
        // Stops at the first stray pixel; the check can leave the function early because it
        // returns nothing.
        const QImage dopo = pict->Image();
        for (int y = 0; y < dopo.height(); ++y)
            for (int x = 0; x < dopo.width(); ++x)
                if (dopo.pixel(x, y) != prima.pixel(x, y)) {
                    bool dentro = false;
                    for (const QRect& z : zone)
                        dentro = dentro || z.contains(x, y);
                    ASSERT_TRUE(dentro) << x << "," << y;
                }
    }
    QImage prima;
};

TEST_F(MarkerPrintTest, LeaderBoxAndTickInTheTraceColour) {
    graph::DisegnaMarkerSweep();
    EXPECT_EQ(at(450, 6500), rgb(Rosso)); // the leader's middle
    EXPECT_EQ(at(320, 8000), rgb(Rosso)); // the tick runs the leader's way
    EXPECT_EQ(at(280, 8000), qRgb(255, 255, 255));
    EXPECT_EQ(pict->Image().pixel(box->x() + 50, box->y() + 1), rgb(Blu)); // the border, copied
    const QPointF a = pict->ToPixels(300, 8000), b = pict->ToPixels(600, 5000);
    // The allowed zones are the leader with 3 pixels around it, the box, and a strip 50 by 7
    // pixels for the tick.
    soloIn({QRect(a.toPoint(), b.toPoint()).normalized().adjusted(-3, -3, 3, 3), box->geometry(),
            QRect(int(a.x()) - 3, int(a.y()) - 3, 50, 7)});
    // Printing must leave both line widths at 1, or later drawing would come out thicker.
    EXPECT_EQ(pict->DrawWidth(), 1);
    EXPECT_EQ(box->DrawWidth(), 1);
}

TEST_F(MarkerPrintTest, ATickAtExactlyATenthRunsTheOtherWay) {
    // The limit itself does not count as left of the tenth: at 22 the tick turns away from the
    // leader, at 15 it followed it.
    tacca(0)->SetLine(22, 0, 62, 0); // 220 / 10
    graph::DisegnaMarkerSweep();
    EXPECT_EQ(at(280, 8000), rgb(Rosso));
    EXPECT_EQ(at(320, 8000), qRgb(255, 255, 255));
}

TEST_F(MarkerPrintTest, PictureSetAndLockedSweep) {
    // With the picture set on, leader 0 takes entry 0 + 6, green instead of red.
    settings::ColoriImmagine = core::True;
    leader(6)->SetLine(700, 2000, 900, 2000);
    leader(6)->show();
    core::g::ParStandRec.ColoreDetConfronto[6] = Giallo;
    graph::DisegnaMarkerSweep();
    EXPECT_EQ(at(450, 6500), rgb(Verde));
    EXPECT_EQ(at(800, 2000), qRgb(255, 255, 255)); // no lock: the locked sweep is left out

    // Clears the first print, so the yellow pixel can only come from the second one, made with
    // both the lock box and the drawn-lock flag set.
    pict->Cls();
    window->findChild<XPCheck*>("CHKLock")->setChecked(true);
    shell::SweepLockDisegnato = core::True;
    graph::DisegnaMarkerSweep();
    EXPECT_EQ(at(800, 2000), rgb(Giallo));
}

TEST_F(MarkerPrintTest, NothingWithoutTheSwitchTheBoxOrAHiddenLeader) {
    // A switch that is only the beginning of the right one must not turn printing on.
    core::ImpostaRigaComando({"/PRINTMARKER"});
    graph::DisegnaMarkerSweep();
    EXPECT_EQ(pict->Image(), prima);

    core::ImpostaRigaComando({"/PRINTMARKERSWEEP"});
    box->hide();
    graph::DisegnaMarkerSweep();
    EXPECT_EQ(pict->Image(), prima);

    box->show();
    leader(0)->hide();
    // A visible tick is not enough: without its leader it is not drawn, while the box is still
    // copied, so changes stay inside the box.
    tacca(0)->show();
    graph::DisegnaMarkerSweep();
    EXPECT_EQ(at(320, 8000), qRgb(255, 255, 255));
    soloIn({box->geometry()});
}

} // namespace
