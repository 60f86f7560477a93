// The ancillary combo and the LISN-out check as the shell connects them, against the receiver
// emulator as an LT52 (whose own LISN the program switches): the choice by tab, a text the
// list does not offer, when the LISN-out check is shown, and the line sent again when it is
// toggled.

#include "core/globals.h"
#include "link/identification.h"
#include "platform/xp_controls.h"
#include "settings/controls/ancillary_controls.h"
#include "settings/controls/lisn_helpers.h"
#include "settings/main_window_controls.h"
#include "settings/main_window_state.h"
#include "settings/queue/dispatch.h"
#include "settings/queue/pending_queue.h"
#include "settings/rules/model_texts.h"
#include "settings/tests/settings_rxsim_fixture.h"

#include <array>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace {

using core::True;
using settings::TabIDParRx;
using settings::testing::Coda;
using settings::testing::Voci;
using Comandi = std::vector<std::string>;

class AncillaryControlsTest : public settings::testing::RxSimTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(Avvia("LT52"));
        settings::AzzeraLineaLisnRx = 0;
        rxlink::LeggiIDNRx(&w.window);
        ASSERT_NE(core::g::IdentitaRxRec.ModelloLT52, 0);

        lisn = w.add<XPCombo>("CBXLisn");
        lisnOut = w.add<XPCheck>("CHKLisnout");
        for (int i = 0; i < 4; ++i)
            linee[static_cast<size_t>(i)] = w.add<XPCheck>("CHKLineSwitch", i);
        for (int i = 0; i < 2; ++i)
            w.add<XPCheck>("CHKAntenna", i);
        Entra(settings::TabAnalyzer);
    }

    /// As a mode entry leaves the ancillary list; the slots of the Analyzer.
    void Entra(int16_t tab) {
        w.setTab(tab);
        settings::NumeraSlotAnalyzer();
        settings::CompilaListaAncillari();
        lisn->clear();
        lisn->addItems(settings::ListaAncillariRx);
    }

    void Collega() { settings::CollegaControlliAncillari(); }

    void ScegliAncillare(const QString& nome) { settings::testing::Scegli(lisn, nome); }

    Comandi Drain() { return Esegui(settings::EseguiImpAnalyzer); }

    XPCombo* lisn = nullptr;
    XPCheck* lisnOut = nullptr;
    std::array<XPCheck*, 4> linee{};
};

TEST_F(AncillaryControlsTest, TheReceiversOwnLisnIsChosenAndItsLineSent) {
    Collega();
    ScegliAncillare("L2 LT52");
    EXPECT_EQ(core::g::ParComuniRec.Accessorio, settings::AncillareL2LT52);
    // Its lines are L1 and L2, L1 when none was chosen.
    EXPECT_TRUE(linee[1]->isChecked());
    EXPECT_FALSE(linee[0]->isEnabled());
    EXPECT_EQ(Drain(), (Comandi{"#SSTP*", "#SLSN1*"}));

    // The Sweep tab keeps the code of the list position and queues nothing.
    Entra(settings::TabSweep);
    settings::AzzeraCodaImpRx();
    ScegliAncillare("LN33");
    EXPECT_EQ(core::g::ParComuniRec.Accessorio, settings::AncillareLN33);
    EXPECT_EQ(settings::CodaImpRx.Conteggio, 0);
}

TEST_F(AncillaryControlsTest, ATextTheListDoesNotOfferBecomesTheStoredAncillary) {
    Collega();
    lisn->setEditable(true);
    core::g::ParComuniRec.Accessorio = settings::AncillareLN33;
    lisn->setEditText("L9 Unknown");
    EXPECT_EQ(lisn->currentText(), "LN33");
    // The fifth entry of the LT52's list is the LN33: the LISN-out check goes with it.
    EXPECT_TRUE(lisnOut->isVisibleTo(&w.window));
}

TEST_F(AncillaryControlsTest, TheLisnOutCheckFollowsTheFifthEntryOfTheList) {
    struct Caso {
        const char* nome;
        int16_t tab;
        const char* ancillare;
        bool visibile;
        bool spuntato;
    };
    const Caso casi[] = {
        {"fifth entry, Analyzer", settings::TabAnalyzer, "LN33", true, true},
        {"fifth entry, Manual", settings::TabManual, "LN33", true, true},
        {"another entry: hidden and cleared", settings::TabAnalyzer, "L2 LT52", false, false},
        // Outside the Analyzer and Manual the check is hidden and keeps its value.
        {"Sweep tab", settings::TabSweep, "Antenna", false, true},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        Entra(c.tab);
        lisnOut->setVisible(true);
        lisnOut->setChecked(true);
        lisn->setCurrentText(c.ancillare);
        settings::VisulizzaCHKLisnout();
        EXPECT_EQ(lisnOut->isVisibleTo(&w.window), c.visibile);
        EXPECT_EQ(lisnOut->isChecked(), c.spuntato);
    }

    // A list of four entries (front ends) has no fifth.
    settings::ListaAncillariRx = {"General", "Table Mast"};
    w.setTab(settings::TabAnalyzer);
    lisnOut->setChecked(true);
    settings::VisulizzaCHKLisnout();
    EXPECT_FALSE(lisnOut->isVisibleTo(&w.window));
    EXPECT_FALSE(lisnOut->isChecked());
}

TEST_F(AncillaryControlsTest, TogglingLisnOutSendsTheCheckedLineAgain) {
    Collega();
    ScegliAncillare("LN33");
    linee[2]->click();
    Drain();

    lisnOut->click();
    const int16_t slot = TabIDParRx.IDParLineSwitch;
    EXPECT_EQ(Coda(), (Voci{{slot, 2}}));
    EXPECT_EQ(Drain(), (Comandi{"#SSTP*", "#SCAA2*"}));
}

TEST_F(AncillaryControlsTest, AnAncillaryTheNewListLacksBecomesGeneralWithLisnOutCleared) {
    // Not connected: this is what the re-application does by itself.
    lisn->setEditable(true);
    lisn->setEditText("SWB9 old");
    lisnOut->setVisible(true);
    lisnOut->setChecked(true);
    settings::VisualizzaLisn();
    EXPECT_EQ(lisn->currentText(), "General");
    EXPECT_EQ(core::g::ParComuniRec.Accessorio, settings::AncillareGeneral);
    EXPECT_FALSE(lisnOut->isVisibleTo(&w.window));
    EXPECT_FALSE(lisnOut->isChecked());
}

} // namespace
