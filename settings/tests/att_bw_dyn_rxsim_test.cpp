// The attenuation, IF-bandwidth and dynamics controls against the receiver emulator: a VR41
// identified and configured over the link fills the combos, the operator's choices are queued,
// and the next drain of the Analyzer or Manual mode sends them as their commands.

#include "core/error_frame.h"
#include "core/globals.h"
#include "core/main_window.h"
#include "link/identification.h"
#include "link/install_calls.h"
#include "link/model_config.h"
#include "link/rbw_lists.h"
#include "link/vocabulary.h"
#include "platform/xp_controls.h"
#include "settings/controls/att_bw_dyn_controls.h"
#include "settings/main_window_controls.h"
#include "settings/main_window_state.h"
#include "settings/queue/dispatch.h"
#include "settings/queue/pending_queue.h"
#include "settings/rules/freq_range_rules.h"
#include "settings/tests/settings_rxsim_fixture.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using core::True;
using settings::testing::Contiene;
using settings::testing::Scegli;
using V = std::vector<std::string>;

// Fixture for the choices an operator makes in the attenuation, bandwidth and dynamics combos. A
// test enters a mode with Entra, picks an entry with Scegli, then passes the mode's drain function
// to Esegui and compares the commands returned. The controls are registered under the names the
// program looks up, and the pointers are kept for picking and reading back.
class AttBwDynRxSimTest : public settings::testing::RxSimTest {
protected:
    AttBwDynRxSimTest() {
        core::CreaFrameErrore(&w.window);
        for (const char* box : {"TextFreqStart", "TextFreqStop", "TextFreqCenter", "TextFreqSpan",
                                "TBFreqMa", "TBHoldTimeAn", "TBHoldTimeMa"})
            w.add<XPText>(box);
        w.add<XPButton>("CMBManual");
        w.add<XPFrame>("FRMBWIF");
        w.add<XPFrame>("FRMAttenuator");
        bwif = w.add<XPCombo>("CBXBWIF");
        coupled = w.add<XPCheck>("ChKCoupled");
        attenuator = w.add<XPCombo>("CBXAttenuator");
        minAtt = w.add<XPCombo>("CBXMinAtt");
        dinamica = w.add<XPCombo>("CBXDinamica");
        // The entries come from the link's own table, so a caption such as "60" picks the row
        // whose settings are sent to the receiver.
        for (const auto& passo : rxlink::TabDinamicaRx)
            dinamica->addItem(passo.Caption);
        // Called after the controls exist and the dynamics list is filled, so that filling the
        // list is not taken for a choice.
        settings::CollegaControlliAttBWDin();
    }

    /// A VR41 identified and configured for the tab, as a mode entry leaves it.
    void Entra(int16_t tab) {
        // Avvia reports failures through fatal assertions, which leave just the function they are
        // in; the wrapper makes Entra stop too instead of configuring a receiver that never
        // started.
        ASSERT_NO_FATAL_FAILURE(Avvia("VR41"));
        rxlink::InizTabelleRx();
        settings::ResetRegoleFreq();
        rxlink::DisponibileMIL = True;
        rxlink::LeggiIDNRx(&w.window);

        auto& par = core::g::ParComuniRec;
        par.FreqStartAn = 0.15;
        par.FreqStopAn = 30;
        par.FreqMa = 10;
        par.HoldTimeAn = 1000;
        par.HoldTimeMa = 100;
        par.Attenuatore = 3; // 10 dB
        par.MinAtt = 0;
        par.Dinamica = 5;
        par.RefLevel = 10;
        w.setTab(tab);
        // Asks for the configuration to be read again, so it has to be set before
        // ConfiguraControlliRx runs on the next line.
        core::g::RileggiConfigRx = True;
        rxlink::ConfiguraControlliRx(tab);
        // The combo is blocked while its text is set, so the starting 10 dB is not queued as if
        // the operator had picked it.
        attenuator->setBlocked(true);
        attenuator->setCurrentText("10");
        attenuator->setBlocked(false);
        settings::mw::TextFreqStart()->setText("0.15");
        settings::mw::TextFreqStop()->setText("30");
        if (tab == settings::TabAnalyzer) {
            settings::NumeraSlotAnalyzer();
            settings::MinAttApplicataAn = -1000;
            settings::ValidazioneFreqAnFatta = True;
        } else {
            settings::NumeraSlotManual();
        }
        settings::ModoAnMaPronto = True;
        settings::LoopModoAttivo = True;
        // Emptying the queue and the initial request comes last, after the setup steps that may
        // have filled them. The next drain then carries the test's own choice, which lets the
        // tests compare whole command lists.
        settings::AzzeraCodaImpRx();
        settings::RichiestaImpIniziale = 0;
        sim.receivedCommands();
    }

    XPCombo* bwif = nullptr;
    XPCheck* coupled = nullptr;
    XPCombo* attenuator = nullptr;
    XPCombo* minAtt = nullptr;
    XPCombo* dinamica = nullptr;
};

TEST_F(AttBwDynRxSimTest, AnAttenuationReachesTheReceiverAtTheNextDrainOfEitherMode) {
    Entra(settings::TabAnalyzer);
    Scegli(attenuator, "15");
    EXPECT_EQ(Esegui(settings::AggiornaImpAnalyzer), (V{"#SSTP*", "#SAAT15*"}));

    // The second Entra starts the emulator again through Avvia, so the running one is stopped
    // first.
    sim.stop();
    Entra(settings::TabManual);
    Scegli(attenuator, "25");
    // The Manual drain reads the hold time back after it; the attenuation goes first.
    const V sent = Esegui(settings::EseguiImpManual);
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.front(), "#SMAT25*");
    // rfind with position 0 matches at the start of the command. A count of exactly one shows that
    // the attenuation is not sent a second time later in the same drain.
    EXPECT_EQ(std::count_if(sent.begin(), sent.end(),
                            [](const std::string& c) { return c.rfind("#SMAT", 0) == 0; }),
              1)
        << ::testing::PrintToString(sent);
}

// The attenuation starts at 10 dB, so a minimum of 20 pulls it up to 20 in the combo at once. Both
// values are then queued, and the minimum has to go out ahead of the attenuation.
TEST_F(AttBwDynRxSimTest, ARaisedMinimumIsSentBeforeTheAttenuationItRaised) {
    Entra(settings::TabAnalyzer);
    Scegli(minAtt, "20");
    EXPECT_EQ(attenuator->currentText(), "20");
    EXPECT_EQ(Esegui(settings::AggiornaImpAnalyzer), (V{"#SSTP*", "#STAT20*", "#SAAT20*"}));
}

TEST_F(AttBwDynRxSimTest, TheDynamicsKeepsTheReferenceLevelTheReceiverIsSent) {
    Entra(settings::TabAnalyzer);
    // 60 dB: the receiver takes 80 at least; the reference stays 10 + 100.
    Scegli(dinamica, "60");
    EXPECT_EQ(Esegui(settings::AggiornaImpAnalyzer), (V{"#SSTP*", "#SDIS80;110*"}));
}

TEST_F(AttBwDynRxSimTest, ABandwidthTooFineForTheSpanIsReplacedByTheCoupledOne) {
    Entra(settings::TabAnalyzer);
    // 10 Hz Mil steps 2.5 Hz: 29.85 MHz would need 11.9 million points.
    Scegli(bwif, "10 Hz Mil");
    EXPECT_TRUE(coupled->isChecked());
    // Searched rather than compared whole, because what matters here is which bandwidth goes out:
    // the coupled choice, never the 10 Hz one that was picked.
    const V sent = Esegui(settings::AggiornaImpAnalyzer);
    EXPECT_TRUE(Contiene(sent, "#SRBW1*")) << ::testing::PrintToString(sent);
    EXPECT_FALSE(Contiene(sent, "#SRBW24*")) << ::testing::PrintToString(sent);
}

} // namespace
