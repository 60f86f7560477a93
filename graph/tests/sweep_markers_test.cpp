// The sweep marker: where the arrow keys take it on a point table, the multi-marker hover
// text, and on the real main window (offscreen, Sweeps Archive tab) a press that shows the
// readout at the snapped point, an arrow key that moves it and a refusal with several traces.

#include "core/globals.h"
#include "core/text_entry.h"
#include "graph/analyzer_controls.h"
#include "graph/analyzer_state.h"
#include "graph/main_window_controls.h"
#include "graph/marker_controls.h"
#include "graph/marker_readout.h"
#include "graph/peak_symbols.h"
#include "graph/pointer_events.h"
#include "graph/scale.h"
#include "graph/sweep_frame.h"
#include "graph/sweep_markers.h"
#include "graph/sweep_pointer_events.h"
#include "graph/sweep_points.h"
#include "graph/sweep_zoom.h"
#include "graph/tests/picture_pixels.h"
#include "platform/testing/fake_dialogs.h"
#include "settings/main_window_state.h"
#include "settings/rules/sweep_detectors.h"
#include "shell/colours/frm_colors.h"
#include "shell/colours/option_windows.h"

#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using graph::SweepPointRec;

std::vector<SweepPointRec> tabella(int n, std::initializer_list<int> conPeak) {
    std::vector<SweepPointRec> t(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        graph::AzzeraPuntoSweep(t[size_t(i)]);
        t[size_t(i)].XMis = int16_t(i);
    }
    for (int i : conPeak)
        t[size_t(i)].LivDet[0] = 5000;
    return t;
}

TEST(SweepMarkerWalk, ArrowsStepToPointsWithAPeakLevel) {
    const auto t = tabella(6, {2, 4});
    struct Caso {
        bool sinistra;
        float partenza;
        int atteso;
    };
    const Caso casi[] = {
        {true, 4, 2},                    // previous level
        {true, 2, 4},                    // from the first level on to the last
        {false, 2, 4},                   // next level
        {false, 4, 6},                   // none to the right: one past the end, no wrap
        {false, 4.6f, 6}, {true, 99, 4}, // a start past the end is clamped
    };
    for (const Caso& c : casi) {
        const int i = c.sinistra ? graph::PuntoFrecciaSinistra(t, c.partenza)
                                 : graph::PuntoFrecciaDestra(t, c.partenza);
        EXPECT_EQ(i, c.atteso) << (c.sinistra ? "left from " : "right from ") << c.partenza;
    }
}

TEST(SweepMarkerWalk, SpreadPointAndEmptyTables) {
    // Point 0 spread from the measured point at 1: the left walk lands next to it.
    auto t = tabella(4, {0, 3});
    t[0].XMis = 2;
    EXPECT_EQ(graph::PuntoFrecciaSinistra(t, 1), 1);
    // No Peak level anywhere: the left walk ends after one wrap instead of looping.
    EXPECT_EQ(graph::PuntoFrecciaSinistra(tabella(5, {}), 3), 0);
    EXPECT_EQ(graph::PuntoFrecciaSinistra({}, 0), -1);
    EXPECT_EQ(graph::PuntoFrecciaDestra({}, 0), -1);
}

TEST(SweepMarkerLabels, PointAndHoverText) {
    core::g::Reset();
    auto t = tabella(10, {3});
    EXPECT_EQ(graph::PuntoLBMultiMK(t, 5.4), 3);
    EXPECT_EQ(graph::PuntoLBMultiMK(t, 2), 0);
    EXPECT_EQ(graph::PuntoLBMultiMK(t, 50), 3);

    core::g::TabNomiUnita = {"dBm   ", "dBuV  ", "dBuA  ", "dBpW  ", "dBuV/m", "dBuA/m", "dBpT"};
    core::g::ParComuniRec.UnitaMisura = 1;
    core::g::ScalaGrafRec.OffsetCampioni = 0;
    t[3].FreqMis = 150.25;
    t[3].LivDet[2] = 4550;
    const QString testo = graph::TestoLBMultiMK(t[3], 0, 2);
    EXPECT_TRUE(testo.startsWith("Freq: 150.25 MHz, (1")) << testo.toStdString();
    EXPECT_TRUE(testo.endsWith(") Rms: 45.5 dBuV  ")) << testo.toStdString();
    // Below 1 the numbers keep their leading zero, as the peak symbols' hints write them.
    t[3].FreqMis = 0.15;
    t[3].LivDet[2] = 50;
    const QString basso = graph::TestoLBMultiMK(t[3], 1, 2);
    EXPECT_EQ(basso, "Freq: 0.15 MHz, (2" + core::DetSimboloGradi() + ") Rms: 0.5 dBuV  ");
}

TEST(SweepMarkerMeasures, FindsResultFileIgnoringCase) {
    const std::vector<QString> elenco = {"", "MEAS_A", "Meas_B"};
    EXPECT_EQ(graph::TrovaMisuraSel(elenco, "meas_b"), 2);
    EXPECT_EQ(graph::TrovaMisuraSel(elenco, "other"), 0);
}

/// The real main window on the Sweeps Archive tab: 1 to 1000 MHz framed, Peak shown, a stored
/// sweep with levels at x 200, 300 and 700.
class SweepMarkerWindow : public graph::testing::MainPictTest {
protected:
    void SetUp() override {
        MainPictTest::SetUp();
        graph::CollegaControlliGrafico();
        graph::CollegaEventiSweep();
        form->resize(1400, 900);
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        graph::NPuntiGraf = 1000;
        settings::DetVisSweep = {1, 0, 0, 0, 0, 0};
        settings::DetMisuraSweep = settings::DetVisSweep;
        core::g::SelArchivioTab = {0, 1};
        graph::DisegnaScalaGrafSweep(1e6f, 1e9f, pict);
        auto& punti = core::g::PuntiSweep;
        for (auto& p : punti)
            graph::AzzeraPuntoSweep(p);
        for (int x : {200, 300, 700}) {
            punti[size_t(x)].LivDet[0] = int16_t(4000 + x);
            punti[size_t(x)].FreqMis = graph::DetFreqDaXLog(float(x)) / 1e6;
            punti[size_t(x)].XMis = int16_t(x);
        }
    }
    QPoint pixel(double x) {
        const double y = (core::g::ScalaGrafRec.Ymax + core::g::ScalaGrafRec.Ymin) / 2;
        return pict->ToPixels(x, y).toPoint();
    }
    QWidget* box() { return graph::mw::PictToolTipText(); }
};

TEST_F(SweepMarkerWindow, PressShowsReadoutAtSnappedPointAndArrowsMoveIt) {
    // The press looks for a level towards lower x.
    QTest::mouseClick(pict, Qt::LeftButton, {}, pixel(330));
    ASSERT_TRUE(box()->isVisible());
    EXPECT_EQ(graph::XMarkerSweep, 300);
    EXPECT_EQ(graph::LetturaMKVisibile, core::True);

    QTest::keyClick(pict, Qt::Key_Right);
    EXPECT_EQ(graph::XMarkerSweep, 700);
    QTest::keyClick(pict, Qt::Key_Left);
    QTest::keyClick(pict, Qt::Key_Left);
    EXPECT_EQ(graph::XMarkerSweep, 200);
    // From the first level the left arrow goes on to the last.
    QTest::keyClick(pict, Qt::Key_Left);
    EXPECT_EQ(graph::XMarkerSweep, 700);
    EXPECT_TRUE(box()->isVisible());

    // The right button's release hides it again.
    QTest::mouseClick(pict, Qt::RightButton, {}, pixel(500));
    EXPECT_FALSE(box()->isVisible());
    EXPECT_EQ(graph::NascondiInfoGraf, core::True);
}

TEST_F(SweepMarkerWindow, PressWithoutLevelsOrWithSeveralTracesHidesTheBox) {
    for (auto& p : core::g::PuntiSweep)
        graph::AzzeraPuntoSweep(p);
    settings::TestoBWIFScelto = "120 kHz-C";
    QTest::mouseClick(pict, Qt::LeftButton, {}, pixel(300));
    EXPECT_FALSE(box()->isVisible());
    EXPECT_EQ(graph::LetturaMKVisibile, core::False);
    EXPECT_TRUE(settings::TestoBWIFScelto.isEmpty());

    core::g::SelArchivioTab = {0, 1, 1};
    platform::testing::fakeDialogs().expectMsgBox("Markers not allowed", platform::MsgResult::OK);
    QTest::mouseClick(pict, Qt::LeftButton, {}, pixel(300));
    platform::testing::fakeDialogs().verifyAllConsumed();
    EXPECT_FALSE(box()->isVisible());
}

TEST_F(SweepMarkerWindow, PointerMoveWritesPointerFrequency) {
    QTest::mouseMove(pict, pixel(500));
    EXPECT_NEAR(core::g::StatoZoomSweep.FreqPuntatore, 31.6e6, 1e6);
}

TEST_F(SweepMarkerWindow, ThePointerTakesTheFocusBackOnlyWhileNoChildWindowIsOpen) {
    // The graph lost the focus; the next pointer move over it decides whether it takes it back.
    const auto focusRipreso = [this] {
        pict->clearFocus();
        graph::MainPictLostFocus();
        QTest::mouseMove(pict, pixel(400));
        QTest::mouseMove(pict, pixel(500));
        EXPECT_EQ(graph::RiprendiFocusGraf, core::False);
        return form->focusWidget() == pict;
    };
    QPointer<shell::FrmColors> colori = shell::MostraFrmColors(*form);
    ASSERT_TRUE(colori);
    EXPECT_FALSE(focusRipreso()) << "the colour window keeps the focus";

    colori->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(colori.isNull());
    EXPECT_TRUE(focusRipreso());
}

} // namespace
