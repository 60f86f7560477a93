// The sweep view's size change and reference level on the real main window (offscreen): the
// archive's stored sweep is redrawn once the picture has kept its size for a whole tick, and
// the Sweep tab's frame is drawn again at once.

#include "core/globals.h"
#include "graph/analyzer_state.h"
#include "graph/marker_readout.h"
#include "graph/pointer_events.h"
#include "graph/reference_level.h"
#include "graph/scale.h"
#include "graph/sweep_event_controls.h"
#include "graph/sweep_frame.h"
#include "graph/sweep_pointer_events.h"
#include "graph/tests/picture_pixels.h"
#include "settings/main_window_state.h"
#include "settings/upper_calls.h"
#include "shell/colours/colour_calls.h"
#include "shell/main_layout.h"
#include "shell/mode_calls.h"

#include <QSignalBlocker>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class SweepResize : public graph::testing::MainPictTest {
protected:
    void SetUp() override {
        MainPictTest::SetUp();
        shell::layoutHooks().MainPictResize = graph::MainPictResize;
        shell::layoutHooks().TimerResizeMainPictTimer = graph::TimerResizeMainPictTimer;
        shell::colourRefreshCalls().RidisegnaSweepArchivio = [this](int16_t, const QString&,
                                                                    int16_t, int16_t frame) {
            ++ridisegni;
            EXPECT_EQ(frame, core::True);
        };
        settings::FreqGrafSweep = {1000, 1, 1000, 1};
        graph::NPuntiGraf = 1000;
        form->resize(1400, 900);
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    }
    void TearDown() override {
        shell::layoutHooks() = {};
        shell::colourRefreshCalls() = {};
        MainPictTest::TearDown();
    }
    void mostraTab(int tab) {
        const QSignalBlocker blocco(form->SSTabMode());
        form->SSTabMode()->setCurrentIndex(tab);
    }
    int ridisegni = 0;
};

TEST_F(SweepResize, ArchiveRedrawsOnceAfterTheSizeSettled) {
    mostraTab(shell::testing::Archivio);
    shell::AttivazioneFatta = core::True;
    graph::ArchivioPronto = core::True;
    graph::AttesaRidisegnoResize = core::True;
    QTimer* timer = graph::mw::TimerResizeMainPict();
    ASSERT_NE(timer, nullptr);

    // Two size steps; each re-arms the 100 ms timer, none redraws the stored sweep.
    pict->resize(900, 400);
    pict->resize(800, 350);
    EXPECT_TRUE(timer->isActive());
    EXPECT_EQ(timer->interval(), 100);
    EXPECT_EQ(ridisegni, 0);
    EXPECT_TRUE(graph::ScalaSweepPronta != 0) << "the frame is drawn at once";

    // Each tick stands for 100 ms of the clock: the first sees a new size, the second a
    // settled one and redraws.
    graph::TimerResizeMainPictTimer();
    EXPECT_EQ(ridisegni, 0);
    EXPECT_EQ(graph::AttesaRidisegnoResize, core::True);
    graph::TimerResizeMainPictTimer();
    EXPECT_EQ(ridisegni, 1);
    EXPECT_FALSE(timer->isActive());
    EXPECT_EQ(graph::AttesaRidisegnoResize, core::False);
}

TEST_F(SweepResize, ArchiveRedrawWaitsForThePictureBeingComposed) {
    mostraTab(shell::testing::Archivio);
    shell::AttivazioneFatta = core::True;
    graph::ArchivioPronto = core::True;
    QTimer* timer = graph::mw::TimerResizeMainPict();
    ASSERT_NE(timer, nullptr);
    pict->resize(900, 400);
    graph::TimerResizeMainPictTimer();
    ASSERT_TRUE(timer->isActive());

    // A picture grows the graph for its block and lets events run: ticks at a settled size
    // then must not redraw over the block.
    graph::ImmagineGrafInCorso = core::True;
    graph::TimerResizeMainPictTimer();
    graph::TimerResizeMainPictTimer();
    EXPECT_EQ(ridisegni, 0);
    EXPECT_TRUE(timer->isActive()) << "the redraw is put off, not dropped";
    graph::ImmagineGrafInCorso = core::False;
    graph::TimerResizeMainPictTimer();
    EXPECT_EQ(ridisegni, 1);
    EXPECT_FALSE(timer->isActive());
}

TEST_F(SweepResize, ArchiveDynamicsRedrawsTheStoredSweepOnceAndPlacesTheTimerBar) {
    mostraTab(shell::testing::Archivio);
    int barre = 0;
    settings::upperCalls().PosizionaPBTimerSweep = [&barre] { ++barre; };
    graph::YFineBloccoTTT = 40;
    graph::OffsetLineaTTT = 300;
    graph::RidisegnaDinamicaArchivio();
    EXPECT_EQ(ridisegni, 1);
    EXPECT_EQ(graph::YFineBloccoTTT, 0) << "the readout box starts afresh on the new scale";
    EXPECT_EQ(graph::OffsetLineaTTT, 0);
    EXPECT_EQ(barre, 1);
    settings::upperCalls().PosizionaPBTimerSweep = nullptr;
}

TEST_F(SweepResize, NothingWhileAPictureIsPrepared) {
    mostraTab(shell::testing::Sweep);
    graph::ImmagineGrafInCorso = core::True;
    graph::AttesaRidisegnoResize = core::True;
    pict->resize(700, 300);
    EXPECT_EQ(graph::AttesaRidisegnoResize, core::True);
    graph::ImmagineGrafInCorso = core::False;
    pict->resize(720, 300);
    EXPECT_EQ(graph::AttesaRidisegnoResize, core::False);
}

TEST_F(SweepResize, SweepTabReferenceLevelRedrawsTheFrame) {
    mostraTab(shell::testing::Sweep);
    core::g::ParComuniRec.Dinamica = 5; // 100 dB
    core::g::ParComuniRec.RefLevel = 140;
    pict->SetBackColor(graph::testing::Verde);
    pict->Cls();
    ASSERT_GT(contaColore(graph::testing::Verde), 0);
    graph::CMBRefLevelPiuClick();
    EXPECT_EQ(core::g::ParComuniRec.RefLevel, 145);
    EXPECT_EQ(contaColore(graph::testing::Verde), 0) << "the frame is drawn over the picture";
    graph::CMBRefLevelPiuClick();
    EXPECT_EQ(core::g::ParComuniRec.RefLevel, 145);
}

} // namespace
