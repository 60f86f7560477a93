// A full re-initialisation against the receiver emulator, as the running modes do it: the
// initial list replaces the queue and the mode's dispatcher sends it. A base receiver gets one
// command per setting of the list; a TQ70 in the Analyzer gets its settings as one "#SAFD"
// block.

#include "core/globals.h"
#include "link/freq_limits.h"
#include "link/install_calls.h"
#include "link/rbw_lists.h"
#include "link/transport.h"
#include "link/vocabulary.h"
#include "platform/xp_controls.h"
#include "settings/main_window_controls.h"
#include "settings/main_window_state.h"
#include "settings/queue/dispatch.h"
#include "settings/queue/initial_lists.h"
#include "settings/queue/pending_queue.h"
#include "settings/tests/settings_rxsim_fixture.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

using core::True;
using V = std::vector<std::string>;

class InitialListsRxSimTest : public settings::testing::RxSimTest {
protected:
    InitialListsRxSimTest() {
        settings::testing::AggiungiControlliDispatch(w);
        w.addSwitch("OptRFOut");
    }

    void Start(const char* model) {
        ASSERT_NO_FATAL_FAILURE(Avvia(model));
        rxlink::InizTabelleRx();

        auto& par = core::g::ParComuniRec;
        par.FreqMa = 100;
        par.FreqStartAn = 0.15;
        par.FreqStopAn = 30;
        par.DetectorAn = 0;
        par.HoldTimeAn = 1000;
        par.HoldTimeMa = 1000;
        par.MaxHoldTimeMa = 2000;
        par.IndiceBWIF = 1;
        par.Attenuatore = 0;
        par.MinAtt = 1;
        par.Dinamica = 5;
        par.RefLevel = 0;
        par.Preselettore = 1;
        par.Preamplificatore = 0;
        par.PulseLimiter = 0;
        par.DemodulatoreMa = 0;
        par.UscitaRF = 0;
        par.Accessorio = 2;
        par.Linee = {0, 1, 0, 0};
        core::g::IdentitaRxRec.Ingresso = 1;
        rxlink::CompilaListaAttStep5();
        settings::ModoAnMaPronto = True;
    }

    void Stop() {
        rxlink::ChiudiPortaRx();
        sim.stop();
    }

    /// The setting codes in the order of their first command ("#SRBW3*" gives "RBW").
    static V SettingCodes(const V& commands) {
        V codes;
        for (const std::string& c : commands) {
            if (c.rfind("#S", 0) != 0)
                continue;
            const std::string code = c.substr(2, 3);
            if (std::find(codes.begin(), codes.end(), code) == codes.end())
                codes.push_back(code);
        }
        return codes;
    }
};

TEST_F(InitialListsRxSimTest, AnalyzerReinitialisationSendsTheWholeListToABaseReceiver) {
    Start("VR41");
    w.setTab(settings::TabAnalyzer);
    rxlink::CompilaListaRBWLink1(rxlink::TabModoAnalyzer);
    settings::NumeraSlotAnalyzer();
    settings::ValidazioneFreqAnFatta = True;
    settings::RichiestaImpIniziale = True;
    settings::AccodaImpRx(settings::TabIDParRx.IDParAtt, int16_t{3});

    const V sent = Esegui([] { settings::AggiornaImpAnalyzer(); });

    EXPECT_EQ(settings::RichiestaImpIniziale, core::False);
    EXPECT_EQ(settings::CodaImpRx.Conteggio, 0);
    // The stored attenuation (AUTO), not the entry the list replaced; the LISN's line L1.
    EXPECT_NE(std::find(sent.begin(), sent.end(), "#SAAT-1*"), sent.end());
    EXPECT_EQ(std::find(sent.begin(), sent.end(), "#SAAT10*"), sent.end());
    EXPECT_NE(std::find(sent.begin(), sent.end(), "#SUPP1*"), sent.end());
    EXPECT_NE(std::find(sent.begin(), sent.end(), "#SAFF150e3,30000e3*"), sent.end());
    EXPECT_EQ(SettingCodes(sent), (V{"STP", "RBW", "AHT", "AAT", "TAT", "DIS", "APS", "APA", "PLM",
                                     "AFF", "TGS", "ADT", "UPP"}));
}

TEST_F(InitialListsRxSimTest, ManualReinitialisationSendsTheWholeList) {
    for (const char* model : {"VR41", "TQ70"}) {
        SCOPED_TRACE(model);
        Start(model);
        if (std::string(model) == "TQ70") {
            core::g::IdentitaRxRec.ModelloTQ70 = True;
            core::g::IdentitaRxRec.VarianteF = True;
            core::g::ParComuniRec.Accessorio = 8;
        }
        w.setTab(settings::TabManual);
        rxlink::CompilaListaRBWLink1(rxlink::TabModoManual);
        settings::NumeraSlotManual();
        settings::ImpoInizMa();
        ASSERT_EQ(settings::CodaImpRx.Conteggio, 38);

        const V sent = Esegui([] { settings::EseguiImpManual(); });

        EXPECT_EQ(settings::CodaImpRx.Conteggio, 0);
        EXPECT_NE(std::find(sent.begin(), sent.end(), "#SMAF100000e3*"), sent.end());
        if (std::string(model) == "VR41") {
            EXPECT_EQ(SettingCodes(sent), (V{"MAF", "RBW", "MAT", "TAT", "DIS", "DMD", "MPS", "MPA",
                                             "PLM", "MHT", "TGS", "UPP"}));
        } else {
            // No dynamics command on a newer receiver; its own LISN takes the line.
            EXPECT_EQ(SettingCodes(sent), (V{"MAF", "RBW", "MAT", "TAT", "DMD", "MPS", "MPA", "PLM",
                                             "MHT", "TGS", "LSN", "PWD", "GOU", "HIS", "CRN"}));
        }
        Stop();
    }
}

TEST_F(InitialListsRxSimTest, AnalyzerReinitialisationOfATQ70IsOneParameterBlock) {
    Start("TQ70");
    core::g::IdentitaRxRec.ModelloTQ70 = True;
    core::g::IdentitaRxRec.VarianteF = True;
    w.setTab(settings::TabAnalyzer);
    rxlink::ListaRBWTQ = {{"200 Hz", "9 kHz", "120 kHz"}, {1, 3, 7}};
    settings::NumeraSlotAnalyzer();
    settings::RichiestaImpIniziale = True;

    const V sent = Esegui([] { settings::AggiornaImpAnalyzer(); });

    EXPECT_EQ(std::count_if(sent.begin(), sent.end(),
                            [](const std::string& c) { return c.rfind("#SAFD", 0) == 0; }),
              1);
    // Start, stop, detector, hold time (s), bandwidth code, attenuation (AUTO), preamplifier,
    // preselector and pulse limiter of the stored settings.
    const auto block = std::find_if(sent.begin(), sent.end(), [](const std::string& c) {
        return c.rfind("#SAFD 0.15e6;30e6;P;1;3;-1;OFF;ON;OFF", 0) == 0;
    });
    EXPECT_NE(block, sent.end()) << ::testing::PrintToString(sent);
    EXPECT_EQ(settings::CodaImpRx.Conteggio, 0);
}

} // namespace
