// The LISN line and antenna polarisation checks as the operator uses them, against the receiver
// emulator: one line or polarisation at a time, clearing the last returns to "General", and
// what the next Analyzer drain sends for each change.

#include "core/globals.h"
#include "core/panel_files.h"
#include "platform/xp_controls.h"
#include "settings/controls/ancillary_controls.h"
#include "settings/main_window_controls.h"
#include "settings/main_window_state.h"
#include "settings/queue/dispatch.h"
#include "settings/queue/pending_queue.h"
#include "settings/rules/model_texts.h"
#include "settings/tests/settings_rxsim_fixture.h"

#include <QTimer>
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
using Linee = std::array<int16_t, 4>;

class LineControlsTest : public settings::testing::RxSimTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(Avvia("VR41"));

        lisn = w.add<XPCombo>("CBXLisn");
        for (int i = 0; i < 4; ++i) {
            linee[static_cast<size_t>(i)] = w.add<XPCheck>("CHKLineSwitch", i);
            linee[static_cast<size_t>(i)]->move(10 + 40 * i, 200);
        }
        for (int i = 0; i < 2; ++i)
            antenne[static_cast<size_t>(i)] = w.add<XPCheck>("CHKAntenna", i);
        captionLinee = w.add<QTimer>("TimerAggiornaControlli", 0);
        captionLinee->setSingleShot(true);
        captionLinee->setInterval(1000);
        EntraAnalyzer();
        settings::CollegaControlliAncillari();
    }

    /// As the Analyzer entry leaves the ancillary list and the slots.
    void EntraAnalyzer() {
        w.setTab(settings::TabAnalyzer);
        settings::NumeraSlotAnalyzer();
        settings::CompilaListaAncillari();
        lisn->clear();
        lisn->addItems(settings::ListaAncillariRx);
    }

    /// The operator picks entry `nome` of `CBXLisn`.
    void ScegliAncillare(const QString& nome) { settings::testing::Scegli(lisn, nome); }

    Comandi Drain() { return Esegui(settings::EseguiImpAnalyzer); }

    Linee LineeSpuntate() const {
        Linee v{};
        for (size_t i = 0; i < 4; ++i)
            v[i] = linee[i]->isChecked() ? 1 : 0;
        return v;
    }

    XPCombo* lisn = nullptr;
    std::array<XPCheck*, 4> linee{};
    std::array<XPCheck*, 2> antenne{};
    QTimer* captionLinee = nullptr;
};

TEST_F(LineControlsTest, OneLineAtATimeReachesTheReceiver) {
    ScegliAncillare("L3 Zorvik");
    EXPECT_EQ(core::g::ParComuniRec.Accessorio, settings::AncillareL3Zorvik);
    // The four-line LISN starts on N, and that line is sent.
    EXPECT_EQ(LineeSpuntate(), (Linee{1, 0, 0, 0}));
    EXPECT_EQ(Drain(), (Comandi{"#SSTP*", "#SUPP0*"}));

    captionLinee->stop();
    linee[2]->click();
    EXPECT_EQ(LineeSpuntate(), (Linee{0, 0, 1, 0}));
    EXPECT_EQ(core::g::ParComuniRec.Linee, (Linee{0, 0, 1, 0}));
    // N was cleared without its own handler: only L2 is queued, once per event.
    const int16_t slot = TabIDParRx.IDParLineSwitch;
    EXPECT_EQ(Coda(), (Voci{{slot, 2}, {slot, 2}}));
    EXPECT_TRUE(captionLinee->isActive());
    EXPECT_EQ(Drain(), (Comandi{"#SSTP*", "#SUPP2*"}));

    // Saved at once: the working panel holds the line.
    core::g::ParComuniRec.Linee = {};
    core::CaricaFileEAM(dir.path() + "/Panels/Untitled.EAM");
    EXPECT_EQ(core::g::ParComuniRec.Linee, (Linee{0, 0, 1, 0}));
}

TEST_F(LineControlsTest, ClearingTheOnlyLineReturnsToGeneral) {
    ScegliAncillare("L3 Zorvik");
    linee[1]->click();
    Drain();

    linee[1]->click();
    EXPECT_EQ(lisn->currentText(), "General");
    EXPECT_EQ(core::g::ParComuniRec.Accessorio, settings::AncillareGeneral);
    EXPECT_EQ(core::g::ParComuniRec.Linee, (Linee{0, 0, 0, 0}));
    for (XPCheck* linea : linee)
        EXPECT_FALSE(linea->isEnabled());
    // "General" queues its own line first; the cleared line's index comes last.
    const Voci coda = Coda();
    ASSERT_FALSE(coda.empty());
    EXPECT_EQ(coda.front(), (std::pair<int16_t, int16_t>{TabIDParRx.IDParLineSwitch, -1}));
    EXPECT_EQ(coda.back(), (std::pair<int16_t, int16_t>{TabIDParRx.IDParLineSwitch, 1}));
    // "General" has no line to switch.
    EXPECT_EQ(Drain(), (Comandi{"#SSTP*"}));
}

TEST_F(LineControlsTest, OnePolarisationAtATimeAndNoneReturnsToGeneral) {
    ScegliAncillare("Antenna");
    EXPECT_EQ(core::g::ParComuniRec.Accessorio, settings::AncillareAntenna);
    ASSERT_TRUE(antenne[0]->isChecked());
    settings::AzzeraCodaImpRx();

    antenne[1]->click();
    EXPECT_FALSE(antenne[0]->isChecked());
    EXPECT_EQ(core::g::ParComuniRec.Antenna, (std::array<int16_t, 2>{0, 1}));
    const int16_t slot = TabIDParRx.IDParVHSwitch;
    EXPECT_EQ(Coda(), (Voci{{slot, 1}, {slot, 1}}));
    // The polarisation is the operator's to switch: the receiver gets nothing for it.
    EXPECT_EQ(Drain(), (Comandi{"#SSTP*"}));

    antenne[1]->click();
    EXPECT_EQ(lisn->currentText(), "General");
    EXPECT_EQ(core::g::ParComuniRec.Accessorio, settings::AncillareGeneral);
    EXPECT_FALSE(antenne[0]->isVisible());
    EXPECT_FALSE(antenne[1]->isVisible());
    EXPECT_EQ(Coda().back(), (std::pair<int16_t, int16_t>{slot, 1}));
}

TEST_F(LineControlsTest, TheChecksActOnlyInTheAnalyzerAndManualTabs) {
    ScegliAncillare("L3 Zorvik");
    settings::AzzeraCodaImpRx();
    const Linee prima = core::g::ParComuniRec.Linee;
    for (int16_t tab : {settings::TabSweepsArchive, settings::TabSweep, settings::TabClick}) {
        SCOPED_TRACE(tab);
        w.setTab(tab);
        linee[3]->click();
        antenne[1]->click();
        EXPECT_EQ(core::g::ParComuniRec.Linee, prima);
        EXPECT_EQ(settings::CodaImpRx.Conteggio, 0);
        linee[3]->setChecked(false);
        antenne[1]->setChecked(false);
    }

    w.setTab(settings::TabManual);
    settings::NumeraSlotManual();
    linee[3]->click();
    EXPECT_EQ(core::g::ParComuniRec.Linee, (Linee{0, 0, 0, 1}));
    EXPECT_EQ(Coda().back(), (std::pair<int16_t, int16_t>{TabIDParRx.IDParLineSwitch, 3}));
}

} // namespace
