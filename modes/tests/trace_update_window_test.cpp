// The trace update on the real main window: a panel load asked for from the File menu during a
// sweep is served between two samples, and a slow sweep shows its hold-time bar and the
// frequency it has reached.

#include "core/frm_load_save.h"
#include "core/globals.h"
#include "core/load_save_rec.h"
#include "graph/analyzer_state.h"
#include "graph/analyzer_traces.h"
#include "graph/picture_labels.h"
#include "graph/scale.h"
#include "link/ring_buffer.h"
#include "modes/tests/trace_fixture.h"
#include "modes/trace_update.h"
#include "platform/xp_controls.h"
#include "shell/main_controls.h"
#include "shell/tests/main_window_fixture.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

using core::True;
using modes::testing::Campioni;
using modes::testing::SpettroConPicco;

constexpr int32_t NPuntiFinestra = 50;

class TraceUpdateWindowTest : public shell::testing::MainFormTest {
protected:
    void beforeWindow() override { core::g::LoadSaveRec = {}; }

    void SetUp() override {
        MainFormTest::SetUp();
        form->SSTabMode()->setCurrentIndex(core::mainwin::TabAnalyzer);
        graph::ResetAnalyzerState();
        modes::AzzeraStatoTraccia();
        rxlink::AzzeraRingBufferRx();
        settings::LoopModoAttivo = True;
        core::g::ScalaAnRec.FreqStartGraf = 100;
        core::g::ScalaAnRec.FreqStopGraf = 100 + NPuntiFinestra - 1;
        core::g::ParComuniRec.FreqStartAn = 100;
        core::g::ParComuniRec.FreqStopAn = 100 + NPuntiFinestra - 1;
        graph::StepHdrAn = 1;
        ASSERT_TRUE(graph::RidimensionaTracceAnalyzer(core::g::TracceAnalyzer, NPuntiFinestra));
    }

    void TearDown() override {
        settings::LoopModoAttivo = core::False;
        MainFormTest::TearDown();
        core::g::LoadSaveRec = {};
    }

    /// The first `ricevuti` samples of the sweep buffered, then the trace update.
    int32_t Sweep(int ricevuti) {
        const std::vector<int16_t> livelli = SpettroConPicco(NPuntiFinestra, -10000, 20, -3000);
        rxlink::AccodaBufferCircolare(
            Campioni(std::vector<int16_t>(livelli.begin(), livelli.begin() + ricevuti)), 0);
        int32_t punti = NPuntiFinestra;
        return modes::UpDateSweep(punti);
    }
};

TEST_F(TraceUpdateWindowTest, APanelLoadAskedForDuringASweepIsServedAndTheSweepStartsAgain) {
    auto* open = form->MNUFile()->findChild<QAction*>("MNUOpenPanel");
    ASSERT_NE(open, nullptr);
    open->setEnabled(true);
    open->trigger();
    ASSERT_EQ(core::g::RichiestaCaricaPannello, True) << "the menu only raises the request";

    // The trace update lets events run before it serves the request: the dialog is closed
    // with Exit as soon as it shows.
    QString titolo;
    QTimer chiudi;
    chiudi.setInterval(5);
    QObject::connect(&chiudi, &QTimer::timeout, form.get(), [&] {
        if (auto* d = qobject_cast<core::FrmLoadSave*>(QApplication::activeModalWidget())) {
            titolo = d->windowTitle();
            chiudi.stop();
            QTest::mouseClick(d->findChild<XPButton*>("CMBExit"), Qt::LeftButton);
        }
    });
    chiudi.start();
    EXPECT_EQ(Sweep(NPuntiFinestra), -2) << "the Analyzer starts again from the header";
    EXPECT_EQ(titolo, "Load Panels As");
    EXPECT_EQ(core::g::RichiestaCaricaPannello, core::False);
}

TEST_F(TraceUpdateWindowTest, ASlowSweepShowsItsHoldTimeBarAndTheFrequencyItReached) {
    core::g::ParComuniRec.HoldTimeAn = 6000;
    EXPECT_EQ(Sweep(40), 40) << "the receiver fell silent after 40 samples";

    QWidget* barra = shell::FindControl(*form, "PBTimerSweep", 2);
    ASSERT_NE(barra, nullptr);
    EXPECT_EQ(barra->metaObject()->className(), QByteArray("Dravin"));
    EXPECT_FALSE(barra->isHidden());
    EXPECT_NEAR(barra->property("ValueMax").toFloat(), 6.36f, 1e-4) << "1.06 hold times";

    QWidget* etichetta = shell::FindControl(*form, "LBFreqTrc");
    ASSERT_NE(etichetta, nullptr);
    EXPECT_FALSE(etichetta->isHidden());
    EXPECT_EQ(graph::LabelCaption(etichetta), "139.000000 MHz");
}

} // namespace
