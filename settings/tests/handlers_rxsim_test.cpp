// The setting handlers against the receiver emulator, as the Analyzer and Manual loops drain
// what they queued: the preamplifier's commands, the ZF27 RF output that the operator declined
// (neither the drain nor the next mode entry switches it on) and the TQ70 display choice sent
// before a sweep.

#include "core/globals.h"
#include "core/panel_files.h"
#include "link/identification.h"
#include "link/install_calls.h"
#include "link/lt52_replies.h"
#include "link/rbw_lists.h"
#include "link/vocabulary.h"
#include "platform/testing/fake_dialogs.h"
#include "platform/xp_controls.h"
#include "settings/controls/option_handlers.h"
#include "settings/main_window_controls.h"
#include "settings/main_window_state.h"
#include "settings/queue/dispatch.h"
#include "settings/queue/initial_lists.h"
#include "settings/queue/pending_queue.h"
#include "settings/rules/generator_checks.h"
#include "settings/tests/settings_rxsim_fixture.h"

#include <QFile>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using core::True;
using settings::testing::Contiene;
using V = std::vector<std::string>;

// Fixture that joins the real option handlers to the emulated receiver. A test clicks a control,
// lets a mode's drain routine run through Esegui and compares the commands that come back from it.
class HandlersRxSimTest : public settings::testing::RxSimTest {
protected:
    HandlersRxSimTest() {
        settings::testing::AggiungiControlliDispatch(w);
        w.add<XPFrame>("FRMFrequencygen");
        preAmp = w.add<XPOption>("OptPreAmp");
        // Qt treats auto-exclusive buttons under one parent as a group, where checking one
        // unchecks the others. Switched off, the preamplifier stays independent of them.
        preAmp->setAutoExclusive(false);
        // Both signals are connected, so a click() in a test goes through the Change and the Click
        // handler as an operator's click would.
        QObject::connect(preAmp, &XPOption::Change, settings::OptPreAmpChange);
        QObject::connect(preAmp, &XPOption::Click, settings::OptPreAmpClick);
        rfOut = w.addSwitch("OptRFOut");
        QObject::connect(rfOut, &XPOption::Change, settings::OptRFOutChange);
        QObject::connect(rfOut, &XPOption::Click, settings::OptRFOutClick);
        tracking = w.addSwitch("OptTracking");
        QObject::connect(tracking, &XPOption::Change, settings::OptTrackingChange);
        QObject::connect(tracking, &XPOption::Click, settings::OptTrackingClick);
    }

    // Starts the emulator as the given model and fills in a complete set of Analyzer and Manual
    // settings, so that a drain works from known values and not from what an earlier test left in
    // the globals.
    void Start(const char* model) {
        ASSERT_NO_FATAL_FAILURE(Avvia(model));
        rxlink::InizTabelleRx();

        auto& par = core::g::ParComuniRec;
        par.FreqMa = 100;
        par.FreqStartAn = 0.15;
        par.FreqStopAn = 30;
        par.HoldTimeAn = 1000;
        par.HoldTimeMa = 1000;
        par.MaxHoldTimeMa = 2000;
        par.IndiceBWIF = 1;
        par.MinAtt = 1;
        par.Dinamica = 5;
        par.Preselettore = 1;
        // The output starts switched off, so an on command in a test could only result from the
        // click.
        par.UscitaRF = 0;
        par.LivelloTG = 80;
        par.FreqTG = 10;
        core::g::IdentitaRxRec.Ingresso = 1;
        rxlink::CompilaListaAttStep5();
        settings::ModoAnMaPronto = True;
    }

    /// As an Analyzer entry leaves things: slots numbered, the initial list requested.
    void EntraAnalyzer() {
        w.setTab(settings::TabAnalyzer);
        rxlink::CompilaListaRBWLink1(rxlink::TabModoAnalyzer);
        settings::NumeraSlotAnalyzer();
        // Forgets what was last applied: -1000 differs from the MinAtt of 1 set in Start, and the
        // RF output record is emptied, so neither can pass for a setting already sent.
        settings::MinAttApplicataAn = -1000;
        settings::RFOutApplicatoAn.clear();
        settings::ValidazioneFreqAnFatta = True;
    }

    XPOption* preAmp = nullptr;
    XPOption* rfOut = nullptr;
    XPOption* tracking = nullptr;
};

// Splits the click into its two effects: the panel file is written at once, while the receiver
// hears nothing until AggiornaImpAnalyzer drains the queue.
TEST_F(HandlersRxSimTest, ThePreamplifierIsSavedAtOnceAndSentAtTheNextDrain) {
    Start("VR41");
    EntraAnalyzer();

    preAmp->click();

    // Saved before anything reached the receiver.
    EXPECT_TRUE(sim.receivedCommands().isEmpty());
    // Set to the opposite value first, so that the 1 read back must come from the file.
    core::g::ParComuniRec.Preamplificatore = 0;
    core::CaricaFileEAM(dir.path() + "/Panels/Untitled.EAM");
    EXPECT_EQ(core::g::ParComuniRec.Preamplificatore, 1);

    const V sent = Esegui([] { settings::AggiornaImpAnalyzer(); });
    // The whole sequence is compared, order included: a stop, then preamplifier off before on,
    // then the last setting.
    EXPECT_EQ(sent, (V{"#SSTP*", "#SAPAOFF*", "#SAPAON*", "#SDIS80;100*"}))
        << ::testing::PrintToString(sent);
    EXPECT_EQ(settings::CodaImpRx.Conteggio, 0);
}

TEST_F(HandlersRxSimTest, ADeclinedZF27OutputStaysOffAtTheDrainAndTheNextModeEntry) {
    Start("ZF27");
    // The identity is read from the emulator here, not set by hand; the assertion below makes sure
    // the rest really runs with front end 1.
    rxlink::LeggiIDNRx(&w.window);
    ASSERT_EQ(core::g::IdentitaRxRec.FrontEnd, 1);
    EntraAnalyzer();

    // The answer must be scripted before the click, because the question is asked while the click
    // is handled.
    platform::testing::fakeDialogs().expectMsgBox(rxlink::DetMsgRFOutZF27(),
                                                  platform::MsgResult::Cancel);
    rfOut->click();
    // Cancel is remembered as 2. Without that value the drain below would prove nothing about a
    // refusal.
    ASSERT_EQ(settings::RispostaRFOutZF27, 2);
    V sent = Esegui([] { settings::AggiornaImpAnalyzer(); });
    EXPECT_FALSE(Contiene(sent, "#STGSON*")) << ::testing::PrintToString(sent);

    // The shell goes back to the Sweeps Archive; the operator enters the Analyzer again.
    settings::RispostaRFOutZF27 = 0;
    // The remembered answer has been reset to 0, so from here on the output can stay off only
    // through the stored settings, not through the refusal itself.
    w.setTab(settings::TabSweepsArchive);
    EntraAnalyzer();
    // Requests the full initial list, which is why an explicit off command is now expected; after
    // the first drain only the absence of the on command was checked.
    settings::RichiestaImpIniziale = True;
    sent = Esegui([] { settings::AggiornaImpAnalyzer(); });
    EXPECT_TRUE(Contiene(sent, "#STGSOFF*")) << ::testing::PrintToString(sent);
    EXPECT_FALSE(Contiene(sent, "#STGSON*"));

    // And Manual.
    w.setTab(settings::TabManual);
    // The slots still carry the Analyzer numbering, so the Manual list and numbers come first,
    // then ImpoInizMa prepares the initial settings and EseguiImpManual sends them.
    rxlink::CompilaListaRBWLink1(rxlink::TabModoManual);
    settings::NumeraSlotManual();
    settings::ImpoInizMa();
    sent = Esegui([] { settings::EseguiImpManual(); });
    EXPECT_TRUE(Contiene(sent, "#STGSOFF*")) << ::testing::PrintToString(sent);
    EXPECT_FALSE(Contiene(sent, "#STGSON*"));
}

// ControllaVentolaDisplay sends the choice itself, with no drain in between: PreAmpTQ70 at 1 turns
// the screen off, at 0 on again. Both directions are sent, so a display switched off earlier comes
// back.
TEST_F(HandlersRxSimTest, ATQ70GetsItsDisplayChoiceBeforeASweep) {
    Start("TQ70");
    core::g::IdentitaRxRec.ModelloTQ70 = True;
    core::g::IdentitaRxRec.VarianteF = True;
    w.setTab(settings::TabSweep);
    core::g::ParComuniRec.PreAmpTQ70 = 1;
    EXPECT_EQ(Esegui(settings::ControllaVentolaDisplay), (V{"#SCRNOFF*"}));
    core::g::ParComuniRec.PreAmpTQ70 = 0;
    EXPECT_EQ(Esegui(settings::ControllaVentolaDisplay), (V{"#SCRNON*"}));
}

} // namespace
