// Which of the preselector, preamplifier and pulse limiter the operator may use, by model and
// input, the Analyzer preselector check against the receiver emulator with its delayed
// re-apply, and the pulse-limiter box of the sweep view.

#include "settings/rules/frontend_availability.h"

#include "core/error_frame.h"
#include "core/globals.h"
#include "link/testing/rxsim_link.h"
#include "link/transport.h"
#include "platform/xp_option.h"
#include "settings/main_window_controls.h"
#include "settings/main_window_state.h"
#include "settings/queue/pending_queue.h"
#include "settings/testing/test_main_window.h"
#include "settings/tests/settings_rxsim_fixture.h"
#include "tools/rxsim/testing/rxsim_process.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace {

using core::True;

/// What an option box shows: value, enabled, visible.
struct Box {
    // The value part of the state: checked or not. Two-value initialisers such as {true, false}
    // leave visibile at its default, so they describe a box that is on, disabled and visible. The
    // defaulted comparison covers all three fields, so a box that is unexpectedly hidden fails a
    // case that never mentions visibility.
    bool acceso;
    bool abilitato;
    bool visibile = true;
    bool operator==(const Box&) const = default;
};

// GoogleTest finds this by argument-dependent lookup and uses it in failure messages. A visible
// box prints nothing for visibility, so Box{false, true, false} reads "off enabled hidden" and
// Box{false, false} reads "off disabled".
void PrintTo(const Box& b, std::ostream* os) {
    *os << (b.acceso ? "on" : "off") << (b.abilitato ? " enabled" : " disabled")
        << (b.visibile ? "" : " hidden");
}

using Voce = std::pair<int16_t, int16_t>;
using settings::testing::Coda;

// Three option boxes in a test window plus the shared re-apply timer. Tests set the global records
// and the boxes, call one rule function, then read back the boxes, the stored parameters, the
// command queue and the timer.
class FrontendAvailabilityTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        rxlink::testing::PreparaLinkReale(dir.path());
        settings::testing::AzzeraStatoImpostazioni();
        // This flag and the next are globals that outlive a test, so a value left by an earlier
        // test would change the starting point of this one.
        settings::PreselNonDisponibile = 0;
        settings::AggiornaPLInCorso = 0;
        settings::NumeraSlotAnalyzer();
        // Each pair holds a box name and the address of a fixture member, so the loop fills the
        // members themselves. Auto-exclusion is turned off because Qt would otherwise keep only
        // one button of a parent checked, while the cases need several on together. A new child
        // widget counts as hidden until show() is called, which Stato would report.
        for (auto [nome, box] : {std::pair{"OptPresel", &presel}, std::pair{"OptPreAmp", &preAmp},
                                 std::pair{"OptPulseLim", &pulseLim}}) {
            *box = main.add<XPOption>(nome);
            (*box)->setAutoExclusive(false);
            (*box)->show();
            // Records the name of a box whenever it emits Change, so a test can prove that a rule
            // altered boxes without raising their change signal. The name is copied into the
            // lambda because the loop variable is gone by then.
            QObject::connect(*box, &XPOption::Change,
                             [this, n = std::string(nome)] { cambi.push_back(n); });
        }
        // The timer belongs to the settings code and the fixture only borrows it. It is stopped
        // and its tag removed (an invalid QVariant deletes a dynamic property), so a running timer
        // or a tag seen later was set by the test's own calls.
        timerPre = &settings::TimerPre();
        timerPre->stop();
        timerPre->setProperty("Tag", QVariant());
        main.setTab(settings::TabAnalyzer);
    }
    // The timer outlives the test: a pending re-apply must not tick into the next one.
    void TearDown() override { timerPre->stop(); }

    // Uses isHidden() instead of isVisible(), because isVisible() is also false when a parent
    // window is not on screen. This way the result reflects only what was asked of the box itself.
    static Box Stato(const XPOption* o) { return {o->isChecked(), o->isEnabled(), !o->isHidden()}; }

    QTemporaryDir dir;
    settings::testing::TestMainWindow main;
    XPOption* presel = nullptr;
    XPOption* preAmp = nullptr;
    XPOption* pulseLim = nullptr;
    QTimer* timerPre = nullptr;
    std::vector<std::string> cambi;
};

// The stored values start at 1 in each case, so a 0 afterwards can only come from the rule. The
// boxes are not reset between cases: the OEM radiated row must bring the preselector and
// preamplifier back from the off and disabled state left by the row before it.
TEST_F(FrontendAvailabilityTest, TheOptionsOfTheConductedRadiatedModelsFollowModelAndInput) {
    struct Caso {
        const char* nome;
        // Sets the model flags on a record that has just been emptied, so no flag leaks in from
        // the previous case.
        std::function<void(core::IdentitaRxRec&)> modello;
        int16_t ingresso;
        Box presel, preAmp, pulseLim;
        /// The stored preselector and preamplifier, and the stored pulse limiter, become 0.
        bool azzeraPresel, azzeraPL;
    };
    // The LT52 also carries the 30P family flag, which is why the loop below has to test
    // ModelloLT52 first to pick the right function.
    const auto lt52 = [](core::IdentitaRxRec& id) { id.ModelloLT52 = id.Famiglia30P = True; };
    const auto r30P = [](core::IdentitaRxRec& id) { id.Famiglia30P = True; };
    const auto oem60 = [](core::IdentitaRxRec& id) { id.Famiglia30P = id.OEM60 = True; };
    const auto tq70 = [](core::IdentitaRxRec& id) { id.ModelloTQ70 = True; };
    // A box that shows off does not imply a cleared parameter. On the LT52 the preselector box is
    // off yet the stored 1 stays, while on the 30P radiated input the box goes off and the stored
    // value becomes 0. The OEM and TQ70 radiated rows lose only the pulse limiter.
    const std::vector<Caso> casi = {
        {"LT52 conducted", lt52, 1, {false, false}, {false, false}, {true, false}, false, false},
        {"LT52 radiated", lt52, 2, {false, false}, {false, false}, {false, false}, false, false},
        {"VR41/30P conducted", r30P, 1, {true, true}, {true, true}, {true, true}, false, false},
        {"VR41/30P radiated", r30P, 2, {false, false}, {false, false}, {false, false}, true, true},
        {"OEM /60P radiated", oem60, 2, {true, true}, {true, true}, {false, false}, false, true},
        {"TQ70 conducted", tq70, 1, {true, true}, {true, true}, {true, true}, false, false},
        {"TQ70 radiated", tq70, 2, {true, true}, {true, true}, {false, false}, false, true},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        auto& id = core::g::IdentitaRxRec;
        id = {};
        c.modello(id);
        id.Ingresso = c.ingresso;
        auto& par = core::g::ParComuniRec;
        par.Preselettore = 1;
        par.Preamplificatore = 1;
        par.PulseLimiter = 1;
        cambi.clear();
        if (id.ModelloLT52 != 0)
            settings::AbilitaDisabilitaPSPAPLLT52();
        else
            settings::AbilitaDisabilitaPSPAPL30P();
        EXPECT_EQ(Stato(presel), c.presel);
        EXPECT_EQ(Stato(preAmp), c.preAmp);
        EXPECT_EQ(Stato(pulseLim), c.pulseLim);
        EXPECT_TRUE(cambi.empty()) << "the option handlers are kept out";
        EXPECT_EQ(par.Preselettore, c.azzeraPresel ? 0 : 1);
        EXPECT_EQ(par.Preamplificatore, c.azzeraPresel ? 0 : 1);
        EXPECT_EQ(par.PulseLimiter, c.azzeraPL ? 0 : 1);
        // Adjusting boxes and stored values here must not queue a command for the receiver.
        EXPECT_EQ(settings::CodaImpRx.Conteggio, 0);
    }
}

// A front end has its pulse limiter switched off and hidden but left enabled. The second half uses
// input 2 on a plain 30P model and expects the same preselector result as the radiated row of the
// table above.
TEST_F(FrontendAvailabilityTest, ManualHidesThePulseLimiterOfAFrontEnd) {
    auto& id = core::g::IdentitaRxRec;
    id = {};
    id.FrontEnd = 1;
    pulseLim->setChecked(true);
    settings::AbilitaDisabilitaPreSelMa();
    EXPECT_EQ(Stato(pulseLim), (Box{false, true, false}));

    id = {};
    id.Famiglia30P = True;
    id.Ingresso = 2;
    core::g::ParComuniRec.Preselettore = 1;
    settings::AbilitaDisabilitaPreSelMa();
    EXPECT_EQ(Stato(presel), (Box{false, false}));
    EXPECT_EQ(core::g::ParComuniRec.Preselettore, 0);
}

TEST_F(FrontendAvailabilityTest, TheAnalyzerCheckRunsOnlyInTheModeLoop) {
    core::g::IdentitaRxRec = {};
    core::g::IdentitaRxRec.Famiglia30P = True;
    core::g::IdentitaRxRec.Ingresso = 2;
    core::g::ParComuniRec.Preselettore = 1;
    presel->setChecked(true);
    int16_t attesa = 0;
    settings::AbilitaDisabilitaPreSelAn(&main.window, attesa);
    EXPECT_TRUE(presel->isChecked());
    // Nothing else changes between the two calls, so the different outcome comes from this flag
    // alone. With it at 0 the box keeps its checked state.
    settings::LoopModoAttivo = True;
    settings::AbilitaDisabilitaPreSelAn(&main.window, attesa);
    EXPECT_EQ(Stato(presel), (Box{false, false}));
}

TEST_F(FrontendAvailabilityTest, TheVX28HasNoPreselector) {
    settings::LoopModoAttivo = True;
    core::g::IdentitaRxRec = {};
    core::g::EstensioneRxRec.TipoEstensione = 2;
    core::g::EstensioneRxRec.EstensionePresente = 1;
    // The box starts checked and enabled, so both halves of the expected state are real changes.
    presel->setChecked(true);
    int16_t attesa = 0;
    settings::AbilitaDisabilitaPreSelAn(&main.window, attesa);
    EXPECT_EQ(Stato(presel), (Box{false, false}));
}

TEST_F(FrontendAvailabilityTest, ThePreselectorChoiceIsStoredSavedAndQueued) {
    presel->setChecked(true);
    // A nonzero start makes the later 0 proof that the call resets the counter.
    settings::ContatoreCheckPreSel = 5;
    settings::SettaPreSelAnMa();
    EXPECT_EQ(core::g::ParComuniRec.Preselettore, 1);
    // One queue entry is expected, a pair of slot number and value: the preselector slot with 1
    // for a checked box.
    EXPECT_EQ(Coda(), (std::vector<Voce>{{settings::TabIDParRx.IDParPresel, 1}}));
    EXPECT_EQ(settings::ContatoreCheckPreSel, 0);
    EXPECT_TRUE(QFile::exists(dir.path() + "/Panels/Untitled.EAM"));
}

TEST_F(FrontendAvailabilityTest, TheNewerReceiversReportThePreselectorInTheirParameterBlock) {
    settings::LoopModoAttivo = True;
    core::g::IdentitaRxRec = {};
    core::g::IdentitaRxRec.ModelloTQ60 = True;
    core::g::IdentitaRxRec.VarianteF = True;
    settings::ParAnTQRec.Presel = "OFF";
    presel->setChecked(true);
    // With an F variant the check counts this variable up to 2 before it reads the state, so
    // starting at 2 skips the wait. The block then says OFF while the box is on, and that mismatch
    // arms the timer with tag "1".
    int16_t attesa = 2;
    settings::AbilitaDisabilitaPreSelAn(&main.window, attesa);
    EXPECT_TRUE(timerPre->isActive());
    EXPECT_EQ(timerPre->interval(), settings::IntervalloTimerPreMs);
    EXPECT_EQ(timerPre->property("Tag").toString(), "1");
}

TEST_F(FrontendAvailabilityTest, TheArmedReapplyTicksByItself) {
    settings::LoopModoAttivo = True;
    core::g::IdentitaRxRec = {};
    core::g::IdentitaRxRec.ModelloTQ60 = True;
    core::g::IdentitaRxRec.VarianteF = True;
    settings::ParAnTQRec.Presel = "OFF";
    presel->setChecked(true);
    int16_t attesa = 2;
    settings::AbilitaDisabilitaPreSelAn(&main.window, attesa);
    // Emptying the queue and unchecking the box removes the traces of the first call, so the
    // checked box and the single entry found below must come from the tick.
    settings::AzzeraCodaImpRx();
    presel->setChecked(false);
    // qWaitFor runs the event loop, without which the timer could not fire. It returns as soon as
    // the timer stops, or fails the test after 1000 ms.
    ASSERT_TRUE(QTest::qWaitFor([this] { return !timerPre->isActive(); }, 1000));
    EXPECT_TRUE(presel->isChecked());
    EXPECT_EQ(Coda(), (std::vector<Voce>{{settings::TabIDParRx.IDParPresel, 1}}));
}

TEST_F(FrontendAvailabilityTest, TheScanTableRowsByInput) {
    struct Caso {
        const char* nome;
        std::vector<std::pair<double, double>> righe;
        int16_t tipo;
    };
    // Rows are start and stop in MHz, split at 30. In the last case the first row starts at 0 and
    // is ignored despite its stop of 1000, and the search still goes on to the second row, giving
    // conducted rather than empty or both.
    const std::vector<Caso> casi = {
        {"empty", {}, settings::ScanTabVuota},
        {"conducted", {{0.15, 30}}, settings::ScanTabCondotta},
        {"radiated", {{30, 1000}}, settings::ScanTabRadiata},
        {"both", {{0.15, 30}, {30, 1000}}, settings::ScanTabCondRad},
        {"a row with start 0 is empty", {{0, 1000}, {0.15, 30}}, settings::ScanTabCondotta},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        // Clears the rows a case does not fill, since a leftover start frequency would count as a
        // real row.
        core::g::ScanTabRec = {};
        for (size_t i = 0; i < c.righe.size(); ++i) {
            core::g::ScanTabRec.RigheScanTab[i].FreqStartRiga = c.righe[i].first;
            core::g::ScanTabRec.RigheScanTab[i].FreqStopRiga = c.righe[i].second;
        }
        EXPECT_EQ(settings::ControllaPresenzaCondRad(), c.tipo);
    }
}

TEST_F(FrontendAvailabilityTest, TheSweepViewsPulseLimiterForTheTableAndForARow) {
    main.setTab(settings::TabSweepsArchive);
    auto& scan = core::g::ScanTabRec;
    scan = {};
    scan.RigheScanTab[0].FreqStartRiga = 0.15;
    scan.RigheScanTab[0].FreqStopRiga = 30;
    scan.RigheScanTab[1].FreqStartRiga = 30;
    scan.RigheScanTab[1].FreqStopRiga = 1000;
    core::g::ParComuniRec.ModelloMisura = 6;
    settings::VisPLSweepArchiveIniz();
    EXPECT_TRUE(pulseLim->isHidden()) << "conducted and radiated rows";

    // With the conducted row emptied only 30-1000 MHz remains. The box is visible again but loses
    // its check, because the limiter is off for a purely radiated table.
    scan.RigheScanTab[0] = {};
    pulseLim->setChecked(true);
    settings::VisPLSweepArchiveIniz();
    EXPECT_EQ(Stato(pulseLim), (Box{false, true, true}));

    core::g::ParComuniRec.ModelloMisura = 18;
    settings::VisPLSweepArchiveIniz();
    EXPECT_TRUE(pulseLim->isHidden()) << "a front-end model";

    // Model code 18 and the table are unchanged, so the box reappears because of the tab alone:
    // the model hides it in the archive view but not here.
    main.setTab(settings::TabSweep);
    settings::VisPLSweepArchiveIniz();
    EXPECT_FALSE(pulseLim->isHidden());

    struct Caso {
        int16_t codice;
        int16_t campo;
        double freq;
        Box box;
    };
    // At 10 MHz code 8 shows the limiter on even with the stored field at 0, whereas code 6
    // follows the field: 1 gives on, 0 gives off. At 100 MHz code 8 shows off. Code 18 hides the
    // box even with the field at 1.
    const std::vector<Caso> casi = {
        {8, 0, 10, {true, true}},  {8, 0, 100, {false, true}},        {6, 1, 10, {true, true}},
        {6, 0, 10, {false, true}}, {18, 1, 10, {false, true, false}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.codice);
        pulseLim->setChecked(false);
        pulseLim->setVisible(true);
        core::g::ParComuniRec.ModelloMisura = c.codice;
        core::g::ParComuniRec.PulseLimiter = c.campo;
        settings::VisPLSweepArchiveSuFreq(c.freq);
        EXPECT_EQ(Stato(pulseLim), c.box);
        // The update flag must be back at 0 after each call, whichever way the box was changed.
        EXPECT_EQ(settings::AggiornaPLInCorso, 0);
    }
}

// The preselector check and the pulse limiter during a sweep ask the receiver.
class PreselectorRxSimTest : public FrontendAvailabilityTest {
protected:
    // The base setup runs first because it resets the settings state, and the mode loop flag set
    // below has to survive. Both identity records are emptied so that a test turns on only the
    // model or extension it needs.
    void SetUp() override {
        FrontendAvailabilityTest::SetUp();
        ASSERT_TRUE(settings::testing::AvviaRxSim(sim, "VR41"));
        core::CreaFrameErrore(&main.window);
        settings::LoopModoAttivo = True;
        core::g::IdentitaRxRec = {};
        core::g::EstensioneRxRec = {};
    }
    // Closes the receiver port before the emulator goes away. This override replaces the base
    // version, so it has to stop the timer itself.
    void TearDown() override {
        rxlink::ChiudiPortaRx();
        sim.stop();
        timerPre->stop();
    }

    // Tells the emulator what to answer to the preselector query, for example "APS=OFF", and
    // requires its acknowledgement to begin with "ok".
    void Risposta(const char* stato) {
        ASSERT_EQ(sim.send(QStringLiteral("reply ?APS APS=") + stato).left(2), "ok");
    }
    // The count covers the emulator's whole run, so tests compare it with a value taken beforehand
    // instead of expecting a fixed number.
    qsizetype Interrogazioni() const { return sim.receivedCommands().count("#?APS*"); }

    rxsim::testing::RxSimProcess sim;
};

// Each case makes one call and expects exactly one query, then checks the box, the queue, the
// timer and the unavailable flag together.
TEST_F(PreselectorRxSimTest, TheReceiversStateCorrectsTheBoxByExtensionAndRange) {
    struct Caso {
        const char* nome;
        bool estensione;
        double start, stop;
        const char* stato;
        bool boxPrima;
        Box box;
        std::vector<Voce> coda;
        bool riapplica;
    };
    const int16_t slot = settings::TabIDParRx.IDParPresel;
    // With the extension, a start of 25 MHz disables the box, and a 0 is queued only if the
    // receiver still says ON; from 30 MHz up the box simply adopts the receiver's state. Without
    // it, the operator's choice wins: OFF against a checked box leaves the box alone and arms the
    // timer. "***" turns the box off and disables it, and an unknown text changes nothing.
    const std::vector<Caso> casi = {
        {"extension, 25-100 MHz, on",
         true,
         25,
         100,
         "ON",
         true,
         {false, false},
         {{slot, 0}},
         false},
        {"extension, 30-100 MHz, on", true, 30, 100, "ON", false, {true, true}, {}, false},
        {"extension, 30-100 MHz, off", true, 30, 100, "OFF", true, {false, true}, {}, false},
        {"extension, 25-100 MHz, off", true, 25, 100, "OFF", true, {false, false}, {}, false},
        {"no extension, off while on", false, 25, 100, "OFF", true, {true, true}, {}, true},
        {"no extension, on while on", false, 25, 100, "ON", true, {true, true}, {}, false},
        {"not available", false, 25, 100, "***", true, {false, false}, {}, false},
        {"unknown state", false, 25, 100, "XYZ", true, {true, true}, {}, false},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        Risposta(c.stato);
        core::g::EstensioneRxRec.EstensionePresente = c.estensione ? 1 : 0;
        core::g::ParComuniRec.FreqStartAn = c.start;
        core::g::ParComuniRec.FreqStopAn = c.stop;
        // The queue, the flag, the timer and the box are put back for each case. The "off while
        // on" case leaves the timer running, which would fail the next one.
        settings::AzzeraCodaImpRx();
        settings::PreselNonDisponibile = 0;
        timerPre->stop();
        presel->setChecked(c.boxPrima);
        presel->setEnabled(true);
        const qsizetype prima = Interrogazioni();
        int16_t attesa = 0;
        settings::AbilitaDisabilitaPreSelAn(&main.window, attesa);
        EXPECT_EQ(Interrogazioni(), prima + 1);
        EXPECT_EQ(Stato(presel), c.box);
        EXPECT_EQ(Coda(), c.coda);
        EXPECT_EQ(timerPre->isActive(), c.riapplica);
        EXPECT_EQ(settings::PreselNonDisponibile, QString(c.stato) == "***" ? True : 0);
    }
}

TEST_F(PreselectorRxSimTest, TheDelayedReapplySendsTheOperatorsChoiceAgain) {
    Risposta("OFF");
    presel->setChecked(true);
    int16_t attesa = 0;
    settings::AbilitaDisabilitaPreSelAn(&main.window, attesa);
    ASSERT_TRUE(timerPre->isActive());
    // The Analyzer pass that read the state would now end; the tick corrects it.
    presel->setChecked(false);
    // Calling the tick directly avoids waiting for the event loop. It stops the timer, sets its
    // interval to 0, checks the box again, stores 1 and queues 1, although the box was unchecked
    // in the meantime.
    settings::TimerPreTick();
    EXPECT_FALSE(timerPre->isActive());
    EXPECT_EQ(timerPre->interval(), 0);
    EXPECT_TRUE(presel->isChecked());
    EXPECT_EQ(Coda(), (std::vector<Voce>{{settings::TabIDParRx.IDParPresel, 1}}));
    EXPECT_EQ(core::g::ParComuniRec.Preselettore, 1);
}

TEST_F(PreselectorRxSimTest, AnUnavailablePreselectorCancelsAPendingReapply) {
    Risposta("OFF");
    presel->setChecked(true);
    int16_t attesa = 0;
    settings::AbilitaDisabilitaPreSelAn(&main.window, attesa);
    ASSERT_TRUE(timerPre->isActive());
    Risposta("***");
    settings::AbilitaDisabilitaPreSelAn(&main.window, attesa);
    // The tick is forced even though the preselector is now unavailable. In the previous test the
    // same call turned the box on and queued a command; here it must do neither.
    settings::TimerPreTick();
    EXPECT_EQ(Stato(presel), (Box{false, false}));
    EXPECT_EQ(settings::CodaImpRx.Conteggio, 0);
}

TEST_F(PreselectorRxSimTest, AnFVariantWaitsFourCallsAfterEntryBeforeAsking) {
    core::g::IdentitaRxRec.VarianteF = True;
    Risposta("ON");
    // The check receives this counter by reference and raises it by one per waiting call: -2, -1,
    // 0, 1, 2. Four calls therefore send no query, and the fifth, starting at 2, sends one.
    int16_t attesa = -2;
    const qsizetype prima = Interrogazioni();
    for (int i = 0; i < 4; ++i)
        settings::AbilitaDisabilitaPreSelAn(&main.window, attesa);
    EXPECT_EQ(Interrogazioni(), prima);
    EXPECT_EQ(attesa, 2);
    settings::AbilitaDisabilitaPreSelAn(&main.window, attesa);
    EXPECT_EQ(Interrogazioni(), prima + 1);
}

TEST_F(PreselectorRxSimTest, APulseLimiterIsSentAgainBetweenConductedAndRadiatedRanges) {
    auto& scan = core::g::ScanTabRec;
    scan = {};
    scan.RigheScanTab[0].FreqStartRiga = 0.15;
    scan.RigheScanTab[0].FreqStopRiga = 30;
    scan.RigheScanTab[1].FreqStartRiga = 30;
    scan.RigheScanTab[1].FreqStopRiga = 1000;
    main.setTab(settings::TabSweep);
    pulseLim->setChecked(true);
    // The count is cumulative, so a total that stays at 1 in the later steps means nothing further
    // was sent.
    const auto comandi = [this] { return sim.receivedCommands().count("#SPLMON*"); };

    // 10 MHz lies in the conducted row of a table that also has a radiated row, and the box is
    // checked, so the command goes out once.
    settings::ControllaImpPLCondRad(10);
    EXPECT_EQ(comandi(), 1);

    core::g::IdentitaRxRec.TipoOEM = 1;
    settings::ControllaImpPLCondRad(100);
    EXPECT_EQ(comandi(), 1) << "an OEM type keeps its radiated range";

    core::g::IdentitaRxRec = {};
    core::g::IdentitaRxRec.FrontEnd = 1;
    settings::ControllaImpPLCondRad(10);
    EXPECT_EQ(comandi(), 1) << "a front end";

    // Clearing the identity removes the front-end reason, so the table alone decides: without a
    // radiated row there is no change of range that needs the limiter sent again.
    core::g::IdentitaRxRec = {};
    scan.RigheScanTab[1] = {};
    settings::ControllaImpPLCondRad(10);
    EXPECT_EQ(comandi(), 1) << "only conducted rows";
}

} // namespace
