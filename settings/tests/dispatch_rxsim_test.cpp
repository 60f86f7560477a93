// The two dispatchers against the receiver emulator: the commands a few queued entries become,
// the dynamics/reference pair, the Manual hold-time minimum, the re-walk of a queue that grew
// during a run and the entries that arrive too late for it, the newer receivers' parameter
// block, and a setting the receiver refuses.

#include "core/globals.h"
#include "link/exchange.h"
#include "link/freq_limits.h"
#include "link/install_calls.h"
#include "link/rbw_lists.h"
#include "link/setting_commands.h"
#include "link/vocabulary.h"
#include "platform/xp_controls.h"
#include "settings/main_window_controls.h"
#include "settings/main_window_state.h"
#include "settings/queue/analyzer_block_tq.h"
#include "settings/queue/dispatch.h"
#include "settings/queue/pending_queue.h"
#include "settings/tests/settings_rxsim_fixture.h"
#include "settings/upper_calls.h"

#include <QStringList>
#include <QTimer>
#include <algorithm>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <vector>

namespace {

using core::False;
using core::True;
using settings::AccodaImpRx;
using settings::CodaImpRx;
using V = std::vector<std::string>;

class DispatchRxSimTest : public settings::testing::RxSimTest {
protected:
    DispatchRxSimTest() {
        settings::testing::AggiungiControlliDispatch(w);
        w.addSwitch("OptRFOut");
    }

    void Start(const char* model) {
        ASSERT_NO_FATAL_FAILURE(Avvia(model));
        rxlink::InizTabelleRx();
        rxlink::RBWInviato = False;
        rxlink::UltimoCodiceRBWRx = 0;

        // A firmware that does not read its hold time back, unless a test says otherwise.
        core::ImpostaSoglieFWDefault(core::g::SoglieFWTab);
        core::g::ReleaseFWRx = "1.50 Rel. 01/02/2010";
        core::g::IdentitaRxRec.Ingresso = 1;
        rxlink::CompilaListaAttStep5();
        rxlink::LimitiFreqRxTab[0].HoldTimeMaMin = 10;
        rxlink::LimitiFreqRxTab[0].HoldTimeMaMax = 120000;

        auto& par = core::g::ParComuniRec;
        par.FreqStartAn = 0.15;
        par.FreqStopAn = 30;
        par.DetectorAn = 0;
        par.HoldTimeAn = 1000;
        par.HoldTimeMa = 10;
        par.IndiceBWIF = 1;
        par.Attenuatore = 0;
        par.Dinamica = 5;
        par.RefLevel = 10;
        par.Preselettore = 1;
        par.Preamplificatore = 0;
        par.PulseLimiter = 0;
        par.UscitaRF = 0;
        settings::ModoAnMaPronto = True;
        settings::LoopModoAttivo = True;
    }

    void StartAnalyzer(const char* model = "VR41") {
        Start(model);
        w.setTab(settings::TabAnalyzer);
        settings::NumeraSlotAnalyzer();
    }

    void StartManual() {
        Start("VR41");
        w.setTab(settings::TabManual);
        settings::NumeraSlotManual();
    }

    static int Count(const V& commands, const std::string& prefix) {
        return static_cast<int>(
            std::count_if(commands.begin(), commands.end(),
                          [&](const std::string& c) { return c.rfind(prefix, 0) == 0; }));
    }
};

TEST_F(DispatchRxSimTest, AnalyzerEntriesBecomeTheirCommandsInQueueOrder) {
    StartAnalyzer();
    int redraws = 0;
    settings::upperCalls().DrawGrid = [&] { ++redraws; };
    const auto& t = settings::TabIDParRx;
    AccodaImpRx(t.IDParAtt, int16_t{6});
    AccodaImpRx(t.IDParMinAtt, int16_t{3});
    AccodaImpRx(t.IDParPreAmp, int16_t{1});
    AccodaImpRx(t.IDParDetectorAn, int16_t{2});
    core::g::ParComuniRec.Preamplificatore = 1;

    const V sent = Esegui([] { settings::AggiornaImpAnalyzer(); });

    // The sweep is stopped first; the preamplifier moves the reference, so dynamics and
    // reference are sent again after it.
    EXPECT_EQ(sent, (V{"#SSTP*", "#SAAT25*", "#STAT30*", "#SAPAOFF*", "#SAPAON*", "#SDIS100;130*",
                       "#SADT2*"}));
    EXPECT_EQ(CodaImpRx.Conteggio, 0);
    EXPECT_EQ(CodaImpRx.Voci.size(), size_t{1});
    EXPECT_EQ(settings::ContaRiletturaHT, 1);
    EXPECT_TRUE(w.window.isEnabled());

    // No line chosen: no command, but the grid and the limit lines are redrawn.
    redraws = 0;
    AccodaImpRx(t.IDParLineSwitch, int16_t{-1});
    EXPECT_EQ(Esegui([] { settings::AggiornaImpAnalyzer(); }), (V{"#SSTP*"}));
    EXPECT_EQ(redraws, 1);

    // A minimum attenuation already applied is not sent again.
    AccodaImpRx(t.IDParMinAtt, int16_t{3});
    EXPECT_EQ(Esegui([] { settings::AggiornaImpAnalyzer(); }), (V{"#SSTP*"}));

    // Nothing queued (element 0 holds slot 0): no dispatch at all.
    EXPECT_EQ(Esegui([] { settings::AggiornaImpAnalyzer(); }), V{});
    AccodaImpRx(0, int16_t{0});
    AccodaImpRx(t.IDParAtt, int16_t{6});
    EXPECT_EQ(Esegui([] { settings::AggiornaImpAnalyzer(); }), V{});
}

TEST_F(DispatchRxSimTest, ManualEntriesBecomeTheirCommandsAndTheHoldTimeKeepsItsMinimum) {
    StartManual();
    int layouts = 0;
    settings::upperCalls().SistemaBarreEdEtichette = [&] { ++layouts; };
    const auto& t = settings::TabIDParRx;
    AccodaImpRx(t.IDParAtt, int16_t{6});
    AccodaImpRx(t.IDParMinAtt, int16_t{3});
    AccodaImpRx(t.IDParHoldTime, 0.5f);
    AccodaImpRx(t.IDParLineSwitch, int16_t{-1});
    AccodaImpRx(t.IDParHoldTime, 250.0f);

    const V sent = Esegui([] { settings::EseguiImpManual(); });

    // 0.5 ms is below the model's 10 ms; no line is chosen, so no line command.
    EXPECT_EQ(sent, (V{"#SMAT25*", "#STAT30*", "#SMHT10*", "#SMHT250*"}));
    EXPECT_EQ(CodaImpRx.Conteggio, 0);
    EXPECT_EQ(settings::RidisegnaBarMeter, True);
    EXPECT_EQ(layouts, 1) << "the bar meters are laid out again at the end";
}

TEST_F(DispatchRxSimTest, AnEntryQueuedUnderTheAnalyzerIsReadWithTheManualNumbering) {
    Start("VR41");
    settings::NumeraSlotAnalyzer();
    AccodaImpRx(settings::TabIDParRx.IDParBWIF, 3.0);
    w.setTab(settings::TabManual);
    settings::NumeraSlotManual();
    ASSERT_EQ(settings::TabIDParRx.IDParFrequenzaMa, 1);

    // Number 1 is the Manual frequency now.
    EXPECT_EQ(Esegui([] { settings::EseguiImpManual(); }), (V{"#SMAF3000e3*"}));
}

TEST_F(DispatchRxSimTest, DynamicsAndReferenceGoOutAsOnePair) {
    StartAnalyzer();
    const auto& t = settings::TabIDParRx;
    auto& par = core::g::ParComuniRec;
    const auto pair = [&](int16_t dynamics, int16_t riferimento) {
        AccodaImpRx(t.IDParDinamica, dynamics);
        AccodaImpRx(t.IDParRefLevel, riferimento);
    };
    const auto run = [&] { return Esegui([] { settings::AggiornaImpAnalyzer(); }); };

    // Right after mode entry the dynamics entry waits and the reference entry sends the pair
    // with the dynamics entry's value (the stored one differs).
    settings::ModoAnMaPronto = False;
    par.Dinamica = 0;
    pair(5, 10);
    EXPECT_EQ(run(), (V{"#SSTP*", "#SDIS100;110*"}));

    // Set up: the dynamics entry sends it with the reference entry that follows it.
    settings::ModoAnMaPronto = True;
    par.RefLevel = 0;
    pair(4, 20);
    EXPECT_EQ(run(), (V{"#SSTP*", "#SDIS80;100*"}));

    // A later pair of the same run with other values goes out too, so the receiver ends with
    // the newest; one with the same values does not.
    pair(5, 10);
    pair(4, 20);
    EXPECT_EQ(run(), (V{"#SSTP*", "#SDIS100;110*", "#SDIS80;100*"}));
    pair(5, 10);
    pair(5, 10);
    EXPECT_EQ(run(), (V{"#SSTP*", "#SDIS100;110*"}));

    // Manual: the same rule with the Manual reference-level offset.
    w.setTab(settings::TabManual);
    settings::NumeraSlotManual();
    settings::OffsetRefLevMa = 5;
    pair(5, 10);
    EXPECT_EQ(Esegui([] { settings::EseguiImpManual(); }), (V{"#SDIS100;115*"}));
}

TEST_F(DispatchRxSimTest, APushDuringARunWalksTheQueueAgainFromItsStart) {
    StartAnalyzer();
    const auto& t = settings::TabIDParRx;
    bool pushed = false;
    // A handler that runs while an applier waits (here inside its graph redraw).
    settings::upperCalls().DrawGrid = [&] {
        if (!pushed) {
            pushed = true;
            AccodaImpRx(t.IDParMinAtt, int16_t{3});
        }
    };
    AccodaImpRx(t.IDParAtt, int16_t{6});
    AccodaImpRx(t.IDParDinamica, int16_t{5});
    AccodaImpRx(t.IDParRefLevel, int16_t{10});

    const V sent = Esegui([] { settings::AggiornaImpAnalyzer(); });

    // The second pass applies the attenuator again but not the pair, then the new entry.
    EXPECT_EQ(sent, (V{"#SSTP*", "#SAAT25*", "#SDIS100;110*", "#SAAT25*", "#STAT30*"}));
    EXPECT_EQ(CodaImpRx.Conteggio, 0);
}

TEST_F(DispatchRxSimTest, EntriesPushedAfterTheLastPassBeganStayForTheNextRun) {
    // Analyzer: the twelfth pass is the last; what it brought in waits.
    StartAnalyzer();
    const auto& t = settings::TabIDParRx;
    int starts = 0;
    settings::upperCalls().AvviaRegistrazioneWaterfall = [&] {
        ++starts;
        AccodaImpRx(t.IDParWaterfall, int16_t{0});
    };
    AccodaImpRx(t.IDParWaterfall, int16_t{1});
    Esegui([] { settings::AggiornaImpAnalyzer(); });
    EXPECT_EQ(starts, 12);
    ASSERT_EQ(CodaImpRx.Conteggio, 1);
    EXPECT_EQ(CodaImpRx.Voci[0].Slot, t.IDParWaterfall);

    // Manual: a change queued while the hold time is read back.
    settings::AzzeraCodaImpRx();
    w.setTab(settings::TabManual);
    settings::NumeraSlotManual();
    core::g::ReleaseFWRx = "2.13 Rel. 14/03/2016";
    ASSERT_EQ(sim.send("reply ?UHT UHT=10ms"), "ok reply ?UHT UHT=10ms");
    settings::upperCalls().ControllaTimeLoopDataLogManual = [&](float) {
        AccodaImpRx(t.IDParVolume, int16_t{30});
    };
    AccodaImpRx(t.IDParHoldTime, 10.0f);
    EXPECT_EQ(Esegui([] { settings::EseguiImpManual(); }), (V{"#SMHT10*", "#?UHT*"}));
    ASSERT_EQ(CodaImpRx.Conteggio, 1);
    EXPECT_EQ(CodaImpRx.Voci[0].Slot, t.IDParVolume);
    EXPECT_EQ(settings::ValoreIntero(CodaImpRx.Voci[0].Valore), 30);
}

TEST_F(DispatchRxSimTest, ATQ60TakesItsAnalyzerSettingsAsOneCompleteBlock) {
    StartAnalyzer("TQ60");
    core::g::IdentitaRxRec.ModelloTQ60 = True;
    core::g::IdentitaRxRec.VarianteF = True;
    // Codes equal to their positions, so that only the frequencies make a block stale.
    rxlink::ListaRBWTQ = {{"200 Hz", "1 kHz", "3 kHz", "9 kHz"}, {0, 1, 2, 3}};
    core::g::ParComuniRec.IndiceBWIF = 3;
    const auto& t = settings::TabIDParRx;
    int streams = 0;
    settings::upperCalls().AttivaAnTQ = [&] {
        ++streams;
        // A change that arrives while the stream starts is kept for the next run.
        AccodaImpRx(t.IDParUnit, int16_t{1});
        return int32_t{250000};
    };
    AccodaImpRx(t.IDParBWIF, int16_t{3});

    const V sent = Esegui([] { settings::AggiornaImpAnalyzer(); });

    // The bandwidth alone leaves the block incomplete: all nine parameters are queued again
    // and one block is sent, without a blank before its asterisk.
    EXPECT_EQ(Count(sent, "#SAFD"), 1);
    EXPECT_NE(std::find(sent.begin(), sent.end(), "#SAFD 0.15e6;30e6;P;1;3;-1;OFF;ON;OFF*"),
              sent.end());
    EXPECT_EQ(Count(sent, "#SRBW") + Count(sent, "#SAAT") + Count(sent, "#SAHT"), 0)
        << "the block replaces the single commands";
    EXPECT_EQ(streams, 1);
    EXPECT_EQ(settings::PuntiStreamTQ, 250000);
    EXPECT_EQ(rxlink::UltimoBloccoAFD.FreqStartHz, 150000.0);
    EXPECT_EQ(rxlink::UltimoBloccoAFD.FreqStopHz, 30e6);
    EXPECT_EQ(rxlink::UltimoBloccoAFD.BWIF, 3);
    EXPECT_EQ(settings::ParAnTQRec.Presel, "ON");
    EXPECT_EQ(settings::ParTQCambiati, True);
    ASSERT_EQ(CodaImpRx.Conteggio, 1);
    EXPECT_EQ(CodaImpRx.Voci[0].Slot, t.IDParUnit);
}

TEST_F(DispatchRxSimTest, ABlockRefusedForItsBandwidthIsSentAgainCoupledToTheSpan) {
    StartAnalyzer("TQ60");
    core::g::IdentitaRxRec.ModelloTQ60 = True;
    core::g::IdentitaRxRec.VarianteF = True;
    // Codes equal to their positions, so that only the frequencies make a block stale.
    rxlink::ListaRBWTQ = {{"200 Hz", "1 kHz", "3 kHz", "9 kHz"}, {0, 1, 2, 3}};
    core::g::ParComuniRec.IndiceBWIF = 3;
    QStringList notices;
    settings::upperCalls().MostraMsgBox = [&](const QString& text, int32_t, int16_t) {
        notices << text;
    };
    const auto block = [](const V& sent) {
        V blocks;
        std::copy_if(sent.begin(), sent.end(), std::back_inserter(blocks),
                     [](const std::string& c) { return c.rfind("#SAFD", 0) == 0; });
        return blocks;
    };

    // The operator changed the start after the settings were queued; the receiver refuses the
    // stale block once.
    settings::ReimpostaParaTQ();
    core::g::ParComuniRec.FreqStartAn = 1;
    ASSERT_EQ(sim.send("fault afderr times 1"), "ok fault afderr times 1");
    const V sent = Esegui([] { settings::AggiornaImpAnalyzer(); });
    EXPECT_EQ(block(sent),
              (V{"#SAFD 0.15e6;30e6;P;1;3;-1;OFF;ON;OFF*", "#SAFD 1e6;30e6;P;1;3;-1;OFF;ON;OFF*"}));
    EXPECT_EQ(notices, QStringList{"BW IF Coupled"});
    EXPECT_TRUE(w.window.findChild<XPCheck*>("ChKCoupled")->isChecked());
    EXPECT_EQ(rxlink::ErroreBloccoAFD, False);

    // A start whose block text ("0.3e6") reads back a hair away from the stored double looks
    // stale to every refusal: the block the current settings rebuild unchanged is not sent
    // again without end.
    ASSERT_EQ(sim.send("fault afderr"), "ok fault afderr");
    core::g::ParComuniRec.FreqStartAn = 0.1 + 0.2;
    settings::ReimpostaParaTQ();
    EXPECT_EQ(block(Esegui([] { settings::AggiornaImpAnalyzer(); })),
              (V{"#SAFD 0.3e6;30e6;P;1;3;-1;OFF;ON;OFF*"}));
    EXPECT_EQ(CodaImpRx.Conteggio, 0);
}

TEST_F(DispatchRxSimTest, ARefusedSettingBlinksInTheErrorFrameUntilTheOperatorAborts) {
    StartAnalyzer();
    const auto& t = settings::TabIDParRx;
    ASSERT_EQ(sim.send("reply SAAT AAT=ERR"), "ok reply SAAT AAT=ERR");
    AccodaImpRx(t.IDParAtt, int16_t{6});
    AccodaImpRx(t.IDParMinAtt, int16_t{3});

    auto* frame = w.window.findChild<QWidget*>("FRMErrore");
    auto* label = w.window.findChild<QWidget*>("LBErrore");
    auto* blink = w.window.findChild<QTimer*>("TimerError");
    ASSERT_TRUE(frame && label && blink);
    QString shown;
    QVariant firstColour;
    bool blinked = false;
    // The operator watches the frame blink once, then aborts.
    QTimer operatorWatch;
    QObject::connect(&operatorWatch, &QTimer::timeout, [&] {
        if (!frame->isVisible())
            return;
        shown = label->property("Caption").toString();
        const QVariant colour = label->property("ColorBegin");
        if (!firstColour.isValid()) {
            firstColour = colour;
        } else if (colour != firstColour) {
            blinked = true;
            core::g::AbortRx = True;
        }
    });
    operatorWatch.start(20);

    const V sent = settings::testing::ComandiDurante(sim, [] { settings::AggiornaImpAnalyzer(); });
    operatorWatch.stop();

    EXPECT_EQ(shown, "Error set Attenuator");
    EXPECT_TRUE(blinked);
    EXPECT_GE(Count(sent, "#SAAT25*"), 5) << "four sends, then the frame and further sends";
    // The abort ends the run before the next entry: the frame is cleared, the Analyzer loop
    // told to end, and the queue kept.
    EXPECT_FALSE(frame->isVisible());
    EXPECT_FALSE(blink->isActive());
    EXPECT_EQ(settings::LoopModoAttivo, False);
    EXPECT_EQ(CodaImpRx.Conteggio, 2);
    EXPECT_TRUE(w.window.isEnabled());
}

} // namespace
