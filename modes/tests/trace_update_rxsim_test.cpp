// Settings queued while a sweep is read, against the receiver emulator: on the base family
// they go out at the 50-ms housekeeping between two samples; on a TQ70 they stop the stream
// and go out as a new parameter block before the stream is entered again.

#include "modes/tests/trace_fixture.h"

#include "core/frm_load_save.h"
#include "core/load_save_rec.h"
#include "link/rbw_lists.h"
#include "link/setting_commands.h"
#include "link/vocabulary.h"
#include "modes/trace_update.h"
#include "platform/testing/test_clock.h"
#include "platform/xp_controls.h"
#include "settings/queue/pending_queue.h"
#include "settings/tests/settings_rxsim_fixture.h"
#include "settings/upper_calls.h"

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using core::True;
using modes::testing::Campioni;
using modes::testing::SegmentoRec;
using modes::testing::SpettroConPicco;
using namespace std::chrono_literals;
using V = std::vector<std::string>;

// One count serves the buffered samples, the trace arrays and the frequency step, so an uncut
// sweep would return 101.
constexpr int32_t NPuntiRx = 101;

// Puts the Analyzer state a sweep needs on top of the settings emulator, so that a queued setting
// goes through the dispatch and its commands can be read back. A test calls Start first, then
// buffers its samples, arms AccodaAlDecimoSegmento where it needs a setting in mid-sweep, and last
// runs UpDateSweep inside ComandiDurante.
class TraceUpdateRxSimTest : public settings::testing::RxSimTest {
protected:
    void Start(const char* model) {
        ASSERT_NO_FATAL_FAILURE(Avvia(model));
        settings::testing::AggiungiControlliDispatch(w);
        w.addSwitch("OptRFOut");
        rxlink::InizTabelleRx();
        core::ImpostaSoglieFWDefault(core::g::SoglieFWTab);
        core::g::ReleaseFWRx = "1.50 Rel. 01/02/2010";
        core::g::IdentitaRxRec.Ingresso = 1;
        rxlink::CompilaListaAttStep5();
        auto& par = core::g::ParComuniRec;
        par.FreqStartAn = 0.15;
        par.FreqStopAn = 30;
        par.HoldTimeAn = 1;
        par.IndiceBWIF = 1;
        par.Preselettore = 1;
        settings::ModoAnMaPronto = True;
        // With this flag off UpDateSweep would end at once with 0, before a segment is drawn.
        settings::LoopModoAttivo = True;
        w.setTab(core::mainwin::TabAnalyzer);
        settings::NumeraSlotAnalyzer();

        graph::ResetAnalyzerState();
        modes::AzzeraStatoTraccia();
        core::g::ScalaGrafRec = {};
        core::g::ScalaAnRec = {};
        core::g::ScalaAnRec.FreqStartGraf = par.FreqStartAn;
        core::g::ScalaAnRec.FreqStopGraf = par.FreqStopAn;
        // 101 points span 100 intervals: (30 - 0.15) / 100 gives a step of 0.2985 MHz.
        graph::StepHdrAn = (par.FreqStopAn - par.FreqStartAn) / (NPuntiRx - 1);
        auto* pict = w.add<platform::PictureBox>("MainPict");
        pict->SetBackColor(modes::testing::ColoreSfondo);
        ASSERT_TRUE(graph::RidimensionaTracceAnalyzer(core::g::TracceAnalyzer, NPuntiRx));
        modes::ImpostaTracciatoreAn(&tracciatore);
    }

    void TearDown() override {
        // The global hook points at a member of this object, so it is cleared before the base
        // tear-down and before that member is destroyed.
        modes::ImpostaTracciatoreAn(nullptr);
        RxSimTest::TearDown();
    }

    /// At the 10th trace segment a handler queues `slot` = `valore` and 60 ms pass; the
    /// queue's count is noted at every segment.
    void AccodaAlDecimoSegmento(int16_t slot, settings::ValoreImp valore) {
        // Only segments in the trace colour are counted; those in other colours would shift the
        // tenth one.
        tracciatore.dopo = [this, slot, valore](const SegmentoRec& s) {
            if (s.Colore != modes::testing::ColoreTraccia())
                return;
            // Noted before the setting is queued, so the tenth entry still shows the queue as it
            // was before this handler touched it.
            conteggi.push_back(settings::CodaImpRx.Conteggio);
            // The equality makes this fire once, however many segments follow.
            if (conteggi.size() == 10) {
                settings::AccodaImpRx(slot, valore);
                // 60 ms is past the 50-ms housekeeping period, so the next check of the clock
                // finds it due.
                platform::testing::testClock().advance(60ms);
            }
        };
    }

    // Matches at the start of a command only, since rfind from position 0 cannot look further on;
    // the arguments behind the prefix are free.
    static int Count(const V& commands, const std::string& prefix) {
        return static_cast<int>(std::count_if(commands.begin(), commands.end(), [&](const auto& c) {
            return c.rfind(prefix, 0) == 0;
        }));
    }

    modes::testing::TracciatoreRegistrato tracciatore;
    std::vector<int16_t> conteggi;
};

TEST_F(TraceUpdateRxSimTest, ABaseFamilySettingGoesOutBetweenTwoSamplesOfTheRunningSweep) {
    Start("VR41");
    rxlink::AccodaBufferCircolare(Campioni(SpettroConPicco(NPuntiRx, -10000, 50, -3000)), 0);
    AccodaAlDecimoSegmento(settings::TabIDParRx.IDParAtt, int16_t{6});

    int32_t esito = 0;
    const V sent = settings::testing::ComandiDurante(sim, [&] {
        int32_t punti = NPuntiRx;
        esito = modes::UpDateSweep(punti);
    });

    // Ten segments join eleven samples, and no trace segment follows the one that queued the
    // setting. That is why more than 10 points are expected below.
    ASSERT_EQ(conteggi.size(), size_t{10});
    EXPECT_EQ(conteggi[9], 0) << "nothing queued before the tenth segment";
    EXPECT_EQ(settings::CodaImpRx.Conteggio, 0) << "drained during the sweep";
    EXPECT_EQ(Count(sent, "#SSTP*"), 1) << "the dispatch stops the sweep";
    EXPECT_EQ(Count(sent, "#SAAT"), 1) << "the queued attenuation";
    // The stopped sweep ends short at the silence time-out; the loop requests the next one.
    EXPECT_GT(esito, 10);
    EXPECT_LT(esito, NPuntiRx);
    EXPECT_EQ(core::g::TracceAnalyzer.TracciaAn[5], -10000);
}

TEST_F(TraceUpdateRxSimTest, APanelSavedDuringASweepSendsEverySettingAgain) {
    Start("VR41");
    rxlink::AccodaBufferCircolare(Campioni(SpettroConPicco(NPuntiRx, -10000, 50, -3000)), 0);
    core::g::RichiestaSalvaPannello = True;
    // The "Save Panels As" list, closed with Exit as soon as it shows.
    QString titolo;
    // The dialog is modal and holds UpDateSweep until it closes, so a timer served by the dialog's
    // own event loop has to press Exit. It polls every 5 ms because the moment of opening is not
    // known.
    QTimer chiudi;
    chiudi.setInterval(5);
    QObject::connect(&chiudi, &QTimer::timeout, [&] {
        if (auto* d = qobject_cast<core::FrmLoadSave*>(QApplication::activeModalWidget())) {
            titolo = d->windowTitle();
            chiudi.stop();
            QTest::mouseClick(d->findChild<XPButton*>("CMBExit"), Qt::LeftButton);
        }
    });
    chiudi.start();

    int32_t esito = 0;
    const V sent = settings::testing::ComandiDurante(sim, [&] {
        int32_t punti = NPuntiRx;
        esito = modes::UpDateSweep(punti);
    });

    EXPECT_EQ(esito, -2) << "the Analyzer starts again from the header";
    EXPECT_EQ(titolo, "Save Panels As");
    EXPECT_EQ(core::g::RichiestaSalvaPannello, core::False);
    EXPECT_EQ(settings::RichiestaImpIniziale, core::False) << "the full set-up was sent";
    EXPECT_GE(Count(sent, "#SAHT"), 1) << "the hold time among the settings sent again";
    EXPECT_GE(Count(sent, "#SADT"), 1) << "the detector among the settings sent again";
}

TEST_F(TraceUpdateRxSimTest, ATQ70SettingStopsTheStreamAndGoesOutAsANewBlock) {
    Start("TQ70");
    core::g::IdentitaRxRec.ModelloTQ70 = True;
    core::g::IdentitaRxRec.VarianteF = True;
    // The queued index 2 picks 3 kHz from this list, a change from index 3, 9 kHz, which is the
    // starting value.
    rxlink::ListaRBWTQ = {{"200 Hz", "1 kHz", "3 kHz", "9 kHz"}, {0, 1, 2, 3}};
    core::g::ParComuniRec.IndiceBWIF = 3;
    int streams = 0;
    // Stands in for entering the stream: it only counts the calls and answers with the point
    // count.
    settings::upperCalls().AttivaAnTQ = [&] {
        ++streams;
        return int32_t{NPuntiRx};
    };
    // The levels of a frame, the read index on its first level, the next frame behind it.
    rxlink::AccodaBufferCircolare(
        Campioni(SpettroConPicco(NPuntiRx, -10000, 50, -3000)) + QByteArray(40, '\x55'), 0);
    AccodaAlDecimoSegmento(settings::TabIDParRx.IDParBWIF, int16_t{2});

    int32_t esito = 0;
    const V sent = settings::testing::ComandiDurante(sim, [&] {
        int32_t punti = NPuntiRx;
        esito = modes::UpDateSweep(punti);
    });

    EXPECT_EQ(esito, -2) << "the Analyzer starts again from the frame";
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.front(), "#&SAO*") << "the stream is stopped first";
    EXPECT_EQ(Count(sent, "#SAFD "), 1) << "one new parameter block";
    EXPECT_EQ(streams, 1) << "the stream is entered again";
    // The pass was cut at the setting, so fewer points than the frame holds were taken.
    EXPECT_LT(graph::PuntiRicevutiAn, NPuntiRx);
}

} // namespace
