// The ZF27 checks and the RF-link pair as the shell connects them, against the receiver
// emulator: a ZF27 front end (the HiZ input clears and disables the filter and brings the
// attenuation down to what the input offers), the check before a sweep with and without a
// front end, and a receiver with two calibrated links whose pair switches.

#include "core/globals.h"
#include "core/main_window.h"
#include "core/panel_files.h"
#include "link/identification.h"
#include "link/model_config.h"
#include "link/status_queries.h"
#include "platform/testing/fake_dialogs.h"
#include "platform/xp_controls.h"
#include "settings/controls/ancillary_controls.h"
#include "settings/controls/att_bw_dyn_controls.h"
#include "settings/controls/zf27_link_controls.h"
#include "settings/main_window_controls.h"
#include "settings/main_window_state.h"
#include "settings/queue/dispatch.h"
#include "settings/queue/pending_queue.h"
#include "settings/tests/settings_rxsim_fixture.h"

#include <algorithm>
#include <array>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace {

using core::True;
using settings::TabIDParRx;
using Comandi = std::vector<std::string>;
using settings::testing::Coda;
using settings::testing::Voci;

ptrdiff_t Posizione(const Comandi& comandi, const std::string& comando) {
    return std::find(comandi.begin(), comandi.end(), comando) - comandi.begin();
}

class ZF27ControlsTest : public settings::testing::RxSimTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(Avvia("ZF27"));
        rxlink::LeggiIDNRx(&w.window);
        ASSERT_EQ(core::g::IdentitaRxRec.FrontEnd, 1);
        fraZF27 = w.add<XPFrame>("FraZF27");
        attenuatore = w.add<XPCombo>("CBXAttenuator");
        minAtt = w.add<XPCombo>("CBXMinAtt");
        hiZ = w.add<XPCheck>("CHKAntennaZF27");
        filtro = w.add<XPCheck>("CHKFiltroZF27");
        settings::CollegaControlliAncillari();
        settings::CollegaControlliAttBWDin();

        // The rod antenna: attenuations up to 30 dB.
        w.setTab(settings::TabAnalyzer);
        settings::NumeraSlotAnalyzer();
        core::g::RileggiConfigRx = True;
        rxlink::ConfiguraControlliRx(settings::TabAnalyzer);
        ASSERT_EQ(rxlink::ListaAttCombo.last(), "30");
        settings::AzzeraCodaImpRx();
    }

    XPFrame* fraZF27 = nullptr;
    XPCombo* attenuatore = nullptr;
    XPCombo* minAtt = nullptr;
    XPCheck* hiZ = nullptr;
    XPCheck* filtro = nullptr;
};

TEST_F(ZF27ControlsTest, TheHiZInputClearsTheFilterAndBringsTheAttenuationDown) {
    filtro->setChecked(true);
    attenuatore->setCurrentText("30");
    settings::AzzeraCodaImpRx();

    hiZ->click();
    auto& par = core::g::ParComuniRec;
    EXPECT_EQ(par.AntennaZF27, 1);
    EXPECT_FALSE(filtro->isChecked());
    EXPECT_FALSE(filtro->isEnabled());
    EXPECT_EQ(par.FiltroZF27, 0);
    // The HiZ input offers 10 dB at most: the attenuator shows it and has applied it.
    EXPECT_EQ(attenuatore->currentText(), "10");
    const Voci coda = Coda();
    ASSERT_GE(coda.size(), 3u);
    EXPECT_EQ(coda[0], (std::pair<int16_t, int16_t>{TabIDParRx.IDParAntennaZF27, 1}));
    EXPECT_EQ(coda[1], (std::pair<int16_t, int16_t>{TabIDParRx.IDParFiltroZF27, 0}));
    EXPECT_EQ(coda[2].first, TabIDParRx.IDParAtt);

    const Comandi inviati = Esegui(settings::EseguiImpAnalyzer);
    const ptrdiff_t ingresso = Posizione(inviati, "#SMODH*");
    EXPECT_LT(ingresso, Posizione(inviati, "#SIHPOFF*")) << ::testing::PrintToString(inviati);
    EXPECT_LT(Posizione(inviati, "#SIHPOFF*"), Posizione(inviati, "#SAAT10*"))
        << ::testing::PrintToString(inviati);
    EXPECT_LT(Posizione(inviati, "#SAAT10*"), static_cast<ptrdiff_t>(inviati.size()));

    // Back to the rod antenna: the filter may be chosen again, the attenuation stays.
    hiZ->click();
    EXPECT_EQ(par.AntennaZF27, 0);
    EXPECT_TRUE(filtro->isEnabled());
    EXPECT_EQ(attenuatore->currentText(), "10");
    core::g::ParComuniRec.AntennaZF27 = 1;
    core::CaricaFileEAM(dir.path() + "/Panels/Untitled.EAM");
    EXPECT_EQ(core::g::ParComuniRec.AntennaZF27, 0);
}

TEST_F(ZF27ControlsTest, TheHiZInputBringsTheMinimumAttenuationDown) {
    minAtt->setCurrentText("20");
    hiZ->click();
    EXPECT_EQ(minAtt->currentText(), "10");
    EXPECT_EQ(core::g::ParComuniRec.MinAtt, 1);
    const Comandi inviati = Esegui(settings::EseguiImpAnalyzer);
    EXPECT_LT(Posizione(inviati, "#SMODH*"), Posizione(inviati, "#STAT10*"))
        << ::testing::PrintToString(inviati);
    EXPECT_LT(Posizione(inviati, "#STAT10*"), static_cast<ptrdiff_t>(inviati.size()));
}

TEST_F(ZF27ControlsTest, TheFilterIsQueuedOutsideTheSweepsArchive) {
    w.setTab(settings::TabManual);
    settings::NumeraSlotManual();
    filtro->click();
    EXPECT_EQ(core::g::ParComuniRec.FiltroZF27, 1);
    // The two events of one click make one setting; the Manual reading's hold-time check
    // follows it.
    const Comandi inviati = Esegui(settings::EseguiImpManual);
    ASSERT_FALSE(inviati.empty());
    EXPECT_EQ(inviati.front(), "#SIHPON*");
    EXPECT_EQ(std::count(inviati.begin(), inviati.end(), "#SIHPON*"), 1)
        << ::testing::PrintToString(inviati);

    w.setTab(settings::TabSweepsArchive);
    filtro->click();
    hiZ->click();
    EXPECT_EQ(core::g::ParComuniRec.FiltroZF27, 1);
    EXPECT_EQ(core::g::ParComuniRec.AntennaZF27, 0);
    EXPECT_EQ(settings::CodaImpRx.Conteggio, 0);
}

TEST_F(ZF27ControlsTest, BeforeASweepTheFrontEndGetsItsChoicesAtOnce) {
    w.setTab(settings::TabSweep);
    fraZF27->setVisible(false);
    core::g::ParComuniRec.FiltroZF27 = 1;
    core::g::ParComuniRec.AntennaZF27 = 0;
    EXPECT_EQ(Esegui(settings::ControllaFiltroAntennaZF27),
              (Comandi{"#SIHPON*", "#SMODA*", "#SITG 0*", "#SICMOFF*"}));
    EXPECT_TRUE(fraZF27->isVisibleTo(&w.window));

    // Front end 2 on an F variant has no tracking input of its own.
    core::g::IdentitaRxRec.FrontEnd = 2;
    core::g::IdentitaRxRec.VarianteF = True;
    core::g::ParComuniRec.AntennaZF27 = 1;
    EXPECT_EQ(Esegui(settings::ControllaFiltroAntennaZF27), (Comandi{"#SIHPON*", "#SMODH*"}));
}

TEST_F(ZF27ControlsTest, WithoutAFrontEndAStoredChoiceIsReportedAndCleared) {
    w.setTab(settings::TabSweep);
    settings::NumeraSlotAnalyzer();
    hiZ->setChecked(true);
    filtro->setChecked(true);
    // The sweep's receiver has no front end.
    core::g::IdentitaRxRec.FrontEnd = 0;
    auto& dialoghi = platform::testing::fakeDialogs();
    dialoghi.expectMsgBox("HP 150 kHz available only with ZF27 connected", platform::MsgResult::OK);
    dialoghi.expectMsgBox("HiZ receiver available only with ZF27 connected",
                          platform::MsgResult::OK);

    EXPECT_EQ(Esegui(settings::ControllaFiltroAntennaZF27), Comandi{});
    EXPECT_FALSE(filtro->isChecked());
    EXPECT_FALSE(hiZ->isChecked());
    EXPECT_EQ(core::g::ParComuniRec.FiltroZF27, 0);
    EXPECT_EQ(core::g::ParComuniRec.AntennaZF27, 0);
    EXPECT_FALSE(fraZF27->isVisibleTo(&w.window));

    // Cleared also where the check did not show it: the next sweep asks nothing.
    core::g::ParComuniRec.FiltroZF27 = 1;
    dialoghi.expectMsgBox("HP 150 kHz available only with ZF27 connected", platform::MsgResult::OK);
    settings::ControllaFiltroAntennaZF27();
    EXPECT_EQ(core::g::ParComuniRec.FiltroZF27, 0);
    settings::ControllaFiltroAntennaZF27();
}

/// A receiver with two calibrated links and the link commands: 30-6000 MHz on link 1,
/// 6000-18000 MHz on link 2.
class LinkControlsTest : public settings::testing::RxSimTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(Avvia("KP3C"));
        auto& id = core::g::IdentitaRxRec;
        id.VarianteF = True;
        id.ComandiLinkFW = True;
        id.Ingresso = 1;
        auto& link = rxlink::g::LinkRFRec;
        link.MascheraLink = 3;
        link.LinkCorrente = 1;
        link.Link1FMin = 30;
        link.Link1FMax = 6000;
        link.Link2FMin = 6000;
        link.Link2FMax = 18000;
        for (int i = 0; i < 4; ++i)
            links[static_cast<size_t>(i)] = w.add<XPCheck>("CHKLink", i);
        settings::CollegaControlliAncillari();
    }

    /// As a mode entry leaves the pair: every box enabled, the stored link shown.
    void MostraCoppia(int16_t tab, int prima, int16_t link) {
        w.setTab(tab);
        for (XPCheck* c : links)
            c->setEnabled(true);
        settings::BloccoCHKLink = True;
        links[static_cast<size_t>(prima)]->setChecked(link == 1);
        links[static_cast<size_t>(prima + 1)]->setChecked(link == 2);
        settings::BloccoCHKLink = 0;
    }

    std::array<XPCheck*, 4> links{};
};

TEST_F(LinkControlsTest, CheckingTheOtherAnalyzerLinkSwitchesItAtTheNextSweep) {
    auto& par = core::g::ParComuniRec;
    par.LinkAn = 1;
    MostraCoppia(settings::TabAnalyzer, 0, 1);
    settings::NumeraSlotAnalyzer();

    links[1]->click();
    EXPECT_FALSE(links[0]->isChecked());
    EXPECT_TRUE(links[1]->isChecked());
    EXPECT_EQ(par.LinkAn, 2);
    EXPECT_EQ(settings::RichiestaImpIniziale, True);
    EXPECT_FALSE(links[1]->isEnabled());
    EXPECT_TRUE(links[0]->isEnabled());
    EXPECT_EQ(settings::CodaImpRx.Conteggio, 0);

    // The Analyzer's complete setting list before its next sweep switches the link.
    for (const char* box : {"TextFreqStart", "TextFreqStop"})
        w.add<XPText>(box);
    settings::mw::TextFreqStart()->setText("100");
    settings::mw::TextFreqStop()->setText("200");
    par.FreqStartAn = 100;
    par.FreqStopAn = 200;
    par.HoldTimeAn = 1000;
    const Comandi inviati = Esegui(settings::AggiornaImpAnalyzer);
    EXPECT_LT(Posizione(inviati, "#SLNK2*"), static_cast<ptrdiff_t>(inviati.size()))
        << ::testing::PrintToString(inviati);
    EXPECT_EQ(rxlink::g::LinkRFRec.LinkCorrente, 2);
}

TEST_F(LinkControlsTest, ClearingTheManualLinkShowsTheStoredOneAgain) {
    auto& par = core::g::ParComuniRec;
    par.LinkMa = 2;
    MostraCoppia(settings::TabManual, 2, 2);

    links[3]->click();
    EXPECT_FALSE(links[2]->isChecked());
    EXPECT_TRUE(links[3]->isChecked());
    EXPECT_EQ(par.LinkMa, 2);
    EXPECT_EQ(settings::CodaImpRx.Conteggio, 0);

    // Checking link 1 asks the Manual reading to apply its frequency on the new link and to
    // send the whole setting list again.
    links[2]->click();
    EXPECT_EQ(par.LinkMa, 1);
    EXPECT_FALSE(links[3]->isChecked());
    EXPECT_EQ(settings::FreqPendenteMa, True);
    EXPECT_EQ(settings::RichiestaImpIniziale, True);
    EXPECT_FALSE(links[2]->isEnabled());
}

} // namespace
