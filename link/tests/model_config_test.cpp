// What the main window offers per model: the attenuator, minimum-attenuation and bandwidth
// combos, the ZF27 frame, and the TQ70's preamplifier and preselector captions and menus.

#include "core/globals.h"
#include "core/upper_hooks.h"
#include "link/install_calls.h"
#include "link/model_config.h"
#include "link/rbw_lists.h"
#include "link/setting_displays.h"
#include "link/tests/receiver_test_window.h"
#include "link/vocabulary.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

using core::True;
using rxlink::TabModoAnalyzer;
using rxlink::TabModoManual;

// Collects the entries in display order, so comparing with a list checks their order as well as
// their presence.
QStringList voci(const XPCombo& combo) {
    QStringList testi;
    for (int i = 0; i < combo.count(); ++i)
        testi << combo.itemText(i);
    return testi;
}

class ModelConfig : public ::testing::Test {
protected:
    // The bandwidth lists, DisponibileMIL and the replaceable calls are global and outlive a test,
    // so they are put back by hand besides the core reset.
    void SetUp() override {
        core::g::Reset();
        rxlink::ListaRBWRx.clear();
        rxlink::ListaRBWTQ = {};
        rxlink::ListaRBWTQRiportata = {};
        rxlink::DisponibileMIL = core::False;
        rxlink::sorgentiConfigRx() = {};
        // Must be a callable even in tests that do not look at it, because ConfiguraControlliRx
        // calls it even when the read was aborted.
        rxlink::sorgentiConfigRx().ControllaRmsAvgRx = [](QWidget*) {};
        rxlink::CompilaListaAttStep5();
        f.tab.setCurrentIndex(TabModoAnalyzer);
    }
    // Drops the lambdas a test has put in. One of them captures a local counter by reference and
    // must not be called after its test has ended.
    void TearDown() override { rxlink::sorgentiConfigRx() = {}; }

    /// The configuration query answers `codice`; the full set-up is requested.
    void configura(int16_t codice, int16_t tab = TabModoAnalyzer) {
        rxlink::sorgentiConfigRx().LeggiConfigRx = [codice](QWidget*) { return codice; };
        // Has to be raised before the call: without it ConfiguraControlliRx stores the code but
        // fills no combo.
        core::g::RileggiConfigRx = True;
        rxlink::ConfiguraControlliRx(tab);
    }

    // ConfiguraControlliRx is given only a tab number, yet it fills this window's controls, so the
    // window must exist first. As a member it is built before SetUp runs.
    rxlink::testing::ReceiverTestWindow f;
};

// codiceConfig is what the replaced LeggiConfigRx returns, and prepara sets the model after the
// reset. The remaining members are the lists, frame state and input expected afterwards.
struct ConfigCase {
    const char* nome;
    int16_t codiceConfig;
    std::function<void()> prepara;
    QStringList attenuatore;
    QStringList minAtt;
    bool fraZF27;
    int16_t ingresso;
};

// Each row compares both attenuation lists entry by entry. In the first row MinAtt 2 means 20 dB,
// so the attenuator list drops everything between AUTO and 20, while the minimum list still starts
// at 0 to let the user go back.
TEST_F(ModelConfig, ListsOfferedByModel) {
    // Bound once for all rows: these refer to the globals themselves, so the lambdas below still
    // write to the right records after each reset.
    auto& id = core::g::IdentitaRxRec;
    auto& est = core::g::EstensioneRxRec;
    auto& par = core::g::ParComuniRec;
    const ConfigCase casi[] = {
        {"base, no front end, min att 20 dB",
         0,
         [&] { par.MinAtt = 2; },
         {"AUTO", "20", "25", "30", "35"},
         {"0", "10", "20", "30"},
         false,
         1},
        {"3 GHz unit",
         1,
         [&] { est.TipoEstensione = 0; },
         {"AUTO", "0", "5", "10", "15", "20", "25", "30", "35", "40", "45", "50"},
         {"0", "10", "20", "30", "40", "50"},
         false,
         2},
        {"18 GHz unit: two and one fewer",
         1,
         [&] { est.TipoEstensione = 2; },
         {"AUTO", "0", "5", "10", "15", "20", "25", "30", "35", "40", "45"},
         {"0", "10", "20", "30", "40"},
         false,
         2},
        {"30P family on the radiated input",
         1,
         [&] { id.Famiglia30P = True; },
         {"AUTO", "0",  "2",  "4",  "6",  "8",  "10", "12", "14", "16", "18", "20", "22", "24",
          "26",   "28", "30", "32", "34", "36", "38", "40", "42", "44", "46", "48", "50"},
         {"0", "10", "20", "30", "40", "50"},
         false,
         2},
        {"ZF27 rod antenna",
         0,
         [&] { id.FrontEnd = 1; },
         {"AUTO", "0", "10", "20", "30"},
         {"0", "10", "20", "30"},
         true,
         1},
        {"ZF27 HiZ input",
         0,
         [&] {
             // Same front end as the row before; the antenna choice alone lowers the maximum from
             // 30 to 10 dB.
             id.FrontEnd = 1;
             par.AntennaZF27 = 1;
         },
         {"AUTO", "0", "10"},
         {"0", "10"},
         true,
         1},
        {"ZF27 by configuration, not F",
         0,
         [&] { id.FrontEnd = 2; },
         {"AUTO", "0", "10"},
         {"0", "10"},
         true,
         1},
        {"ZF27F on an F receiver",
         0,
         [&] {
             // FrontEnd 3 together with VarianteF gets the range up to 30 dB, unlike FrontEnd 2 in
             // the row above.
             id.FrontEnd = 3;
             id.VarianteF = True;
         },
         {"AUTO", "0", "10", "20", "30"},
         {"0", "10", "20", "30"},
         true,
         1},
        {"TQ70, 30 dB maximum",
         0,
         [&] {
             // The limit cuts the 5 dB steps after 30 and the minimum list after the same value.
             id.ModelloTQ70 = True;
             core::g::AttMaxTQ = 30;
             core::g::AttMaxTQ10 = 30;
         },
         {"AUTO", "0", "5", "10", "15", "20", "25", "30"},
         {"0", "10", "20", "30"},
         false,
         1},
    };
    for (const ConfigCase& c : casi) {
        SCOPED_TRACE(c.nome);
        core::g::Reset();
        // Built again after the reset, as in SetUp, so each row starts from the full 5 dB list.
        rxlink::CompilaListaAttStep5();
        // The 2 dB lists leave the frame as it was; every other list sets it.
        const bool lista2dB = c.attenuatore.contains("2");
        // Starts from the opposite of the expected state, so the check passes only if the set-up
        // really switched the frame. For a 2 dB list it starts from the expected state, which must
        // then survive.
        f.fraZF27.setVisible(lista2dB ? c.fraZF27 : !c.fraZF27);
        c.prepara();
        configura(c.codiceConfig);
        EXPECT_EQ(voci(f.cbxAtt), c.attenuatore);
        EXPECT_EQ(rxlink::ListaAttCombo, c.attenuatore);
        EXPECT_EQ(voci(f.cbxMinAtt), c.minAtt);
        // Index and value of the last entry are kept apart from the combo and must agree with it:
        // for 0 to 40 in tens they are 4 and 40.
        EXPECT_EQ(rxlink::UltimoIdxMinAtt, c.minAtt.size() - 1);
        EXPECT_EQ(rxlink::MinAttMaxCombo, c.minAtt.last().toInt());
        // isHidden reports the frame's own setting, whereas isVisible would also be false whenever
        // a parent is not shown.
        EXPECT_EQ(!f.fraZF27.isHidden(), c.fraZF27);
        EXPECT_EQ(id.Ingresso, c.ingresso);
        EXPECT_EQ(voci(f.cbxBWIF), rxlink::ListaRBWRx);
        EXPECT_EQ(rxlink::UltimoIdxRBW, rxlink::ListaRBWRx.size() - 1);
        // After the set-up the request takes the extension code: with an extension present it
        // stays at 1, otherwise it is cleared.
        EXPECT_EQ(core::g::RileggiConfigRx, est.EstensionePresente);
    }
}

// Codes are limited to 0 and 1, so 5 is stored as 1 and -3 as 0. The request flag follows the
// stored code, while the combo and Ingresso stay untouched in the call made without a request.
TEST_F(ModelConfig, ConfigurationCodeIsClampedAndOnlyStoredWithoutRequest) {
    f.cbxAtt.addItem("kept");
    rxlink::sorgentiConfigRx().LeggiConfigRx = [](QWidget*) { return int16_t(5); };
    core::g::RileggiConfigRx = core::False;
    rxlink::ConfiguraControlliRx(TabModoAnalyzer);
    EXPECT_EQ(core::g::EstensioneRxRec.EstensionePresente, 1);
    EXPECT_EQ(core::g::RileggiConfigRx, 1);
    EXPECT_EQ(voci(f.cbxAtt), QStringList{"kept"});
    EXPECT_EQ(core::g::IdentitaRxRec.Ingresso, 0);

    rxlink::sorgentiConfigRx().LeggiConfigRx = [](QWidget*) { return int16_t(-3); };
    // This call starts with the request at 1, as the first one left it, so the combo is not
    // compared again.
    rxlink::ConfiguraControlliRx(TabModoAnalyzer);
    EXPECT_EQ(core::g::EstensioneRxRec.EstensionePresente, 0);
    EXPECT_EQ(core::g::RileggiConfigRx, 0);
}

// AbortRx is already raised when the set-up is requested. The RMS/AVG check must still run once
// and the request must be dropped, but the entries on offer stay as they were.
TEST_F(ModelConfig, SilentReceiverKeepsTheCombosAndClearsTheRequest) {
    f.cbxAtt.addItem("kept");
    int rmsAvg = 0;
    rxlink::sorgentiConfigRx().ControllaRmsAvgRx = [&rmsAvg](QWidget*) { ++rmsAvg; };
    core::g::AbortRx = True;
    configura(0);
    EXPECT_EQ(rmsAvg, 1);
    EXPECT_EQ(voci(f.cbxAtt), QStringList{"kept"});
    EXPECT_EQ(core::g::RileggiConfigRx, 0);
}

TEST_F(ModelConfig, Tq70MenusAndCaptions) {
    auto& id = core::g::IdentitaRxRec;
    // Fills the core's hooks. The first captions are then set through the hook and not by a direct
    // call, which also proves that it is connected.
    rxlink::InstallCalls();

    core::upperHooks().ImpostaCaptionMenuPreAmp();
    EXPECT_EQ(f.optPreAmp.text(), "Pre Amplifier");
    // Integer division: 1400 / 15 is 93 and 1725 / 15 is 115, the wider button being for the
    // longer captions.
    EXPECT_EQ(f.optPreAmp.width(), 1400 / 15);

    id.ModelloTQ70 = True;
    core::g::AttMaxTQ = 50;
    core::g::AttMaxTQ10 = 50;
    // Disabled first, so the checks below show that the caption call enables them again for the
    // TQ70.
    for (QAction* a : f.preAmp)
        a->setEnabled(false);
    for (QAction* a : f.lowDist)
        a->setEnabled(false);
    core::g::ParComuniRec.BassoRumore = 1;
    core::upperHooks().ImpostaCaptionMenuPreAmp();
    EXPECT_EQ(f.optPreAmp.text(), "Pre Amp. L. Noise");
    EXPECT_EQ(f.optPreAmp.width(), 1725 / 15);
    EXPECT_TRUE(f.preAmp[0]->isEnabled() && f.preAmp[1]->isEnabled());
    EXPECT_TRUE(f.lowDist[0]->isEnabled() && f.lowDist[1]->isEnabled());
    core::g::ParComuniRec.BassoRumore = 0;
    rxlink::ImpostaCaptionMenuPreAmp();
    EXPECT_EQ(f.optPreAmp.text(), "Pre Amp. L. Dist.");

    // "Display TQ70 OFF" appears with the set-up; "High Dynamic" only in the Manual tab.
    f.preAmp[2]->setChecked(true);
    // Runs on the Analyzer tab. Entry 2 is checked but must be hidden there, and the preselector
    // caption must ignore it.
    configura(0);
    EXPECT_TRUE(f.preAmp[3]->isVisible() && f.preAmp[3]->isEnabled());
    EXPECT_FALSE(f.preAmp[2]->isVisible());
    EXPECT_EQ(f.optPresel.text(), "Pre Selector");
    EXPECT_EQ(f.optPresel.width(), 1400 / 15);

    // On the Manual tab the same checked entry appears and changes the caption; unchecking it
    // brings the plain caption back.
    f.tab.setCurrentIndex(TabModoManual);
    rxlink::ImpostaCaptionMenuPreSel();
    EXPECT_TRUE(f.preAmp[2]->isVisible() && f.preAmp[2]->isEnabled());
    EXPECT_EQ(f.optPresel.text(), "Pre Sel. HiDyn");
    EXPECT_EQ(f.optPresel.width(), 1725 / 15);
    f.preAmp[2]->setChecked(false);
    rxlink::ImpostaCaptionMenuPreSel();
    EXPECT_EQ(f.optPresel.text(), "Pre Selector");
    // The hook is global and would otherwise still lead to the caption code after this test's
    // window is gone.
    core::upperHooks().ImpostaCaptionMenuPreAmp = nullptr;
}

} // namespace
