// The LISN choice by mode tab and receiver family: the stored model code, the queued line, the
// request to switch the receiver's own LISN off, and the line and polarisation checks that
// follow the stored model.

#include "core/globals.h"
#include "platform/xp_controls.h"
#include "settings/controls/lisn_choice.h"
#include "settings/main_window_controls.h"
#include "settings/main_window_state.h"
#include "settings/queue/pending_queue.h"
#include "settings/rules/model_texts.h"
#include "settings/tests/settings_fixture.h"
#include "settings/upper_calls.h"

#include <QFile>
#include <array>
#include <gtest/gtest.h>
#include <limits>
#include <utility>
#include <vector>

namespace {

using settings::TabIDParRx;
using settings::testing::Coda;
using Linee = std::array<int16_t, 4>;

// Gives each test a window on the Analyzer tab with the line and antenna checks in place, and
// replaces two of the upper calls with counters, so a test can tell how often a choice asked for
// them.
class LisnChoiceTest : public settings::testing::SettingsTest {
protected:
    void SetUp() override {
        // A fatal assertion only leaves the function it is in. The wrapper makes a failure in the
        // base set-up end this one too, before anything is added to a half-built window.
        ASSERT_NO_FATAL_FAILURE(SettingsTest::SetUp());
        settings::AzzeraLineaLisnRx = 0;
        settings::NumeraSlotAnalyzer();
        settings::upperCalls().ControllaChiusuraFrmTableMast = [this] { ++chiusureTableMast; };
        settings::upperCalls().ControllaAbDisabWorstTableMast = [this] { ++controlliWorst; };
        for (int i = 0; i < 4; ++i) {
            linee[static_cast<size_t>(i)] = w.add<XPCheck>("CHKLineSwitch", i);
            // The checks stand at x 10, 50, 90 and 130, so the later comparison of antenna and
            // line positions can tell one line from the next.
            linee[static_cast<size_t>(i)]->move(10 + 40 * i, 200);
        }
        for (int i = 0; i < 2; ++i)
            antenne[static_cast<size_t>(i)] = w.add<XPCheck>("CHKAntenna", i);
        w.setTab(settings::TabAnalyzer);
    }

    // Sets the whole state of the four checks, not just the named ones: an empty list leaves them
    // all unticked. Indices must be 0 to 3, as nothing checks them.
    void Spunta(std::initializer_list<int> checked) {
        for (XPCheck* c : linee)
            c->setChecked(false);
        for (int i : checked)
            linee[static_cast<size_t>(i)]->setChecked(true);
    }

    std::array<XPCheck*, 4> linee{};
    std::array<XPCheck*, 2> antenne{};
    int chiusureTableMast = 0;
    int controlliWorst = 0;
};

// On the Sweep tab the argument already is the model code: 6 is stored as 6, while in the Analyzer
// position 6 gives 5 or 4, depending on the receiver. Nothing goes into the queue.
TEST_F(LisnChoiceTest, TheSweepTabStoresTheModelCodeAsItIs) {
    w.setTab(settings::TabSweep);
    settings::ClickLisn(6);
    EXPECT_EQ(core::g::ParComuniRec.Accessorio, 6);
    EXPECT_EQ(controlliWorst, 1);
    EXPECT_EQ(settings::CodaImpRx.Conteggio, 0);
    EXPECT_TRUE(QFile::exists(dir.path() + "/Panels/Untitled.EAM"));

    // The argument 2 differs from the stored 6, so a tab that wrongly stored it would show up
    // here.
    for (int16_t tab : {settings::TabSweepsArchive, settings::TabClick}) {
        w.setTab(tab);
        settings::ClickLisn(2);
        EXPECT_EQ(core::g::ParComuniRec.Accessorio, 6) << "tab " << tab;
    }
    // Still the one call from the Sweep click; the two other tabs added none.
    EXPECT_EQ(controlliWorst, 1);
    EXPECT_EQ(chiusureTableMast, 0);
}

// The family flags copied into the identity record; -1 marks the family, and a VR41 is the
// receiver with none of them set.
struct Receiver {
    const char* name;
    int16_t lt52, tq60, tq70, estensione;
};
constexpr Receiver RxVR41{"VR41", 0, 0, 0, 0};
constexpr Receiver RxLT52{"LT52", -1, 0, 0, 0};
constexpr Receiver RxTQ60{"TQ60", 0, -1, 0, 0};
constexpr Receiver RxTQ70{"TQ70", 0, 0, -1, 0};
/// The queued line of the mast-table: the line slot's own number, a position the dispatch
/// takes.
constexpr int16_t SlotLinea = std::numeric_limits<int16_t>::min();

TEST_F(LisnChoiceTest, AListPositionBecomesTheModelCodeAndTheLineToQueue) {
    // `spuntate` holds the line checks ticked before the click; the last three fields are the
    // expected model code, queued line and switch-off request.
    struct Case {
        const char* name;
        Receiver rx;
        int16_t posizione;
        std::initializer_list<int> spuntate;
        int16_t accessorio;
        int16_t linea;
        bool spegniLisnPropria;
    };
    // The request to switch off is expected when a receiver with a family flag gets a device other
    // than its own LISN. The VR41 rows never expect it. With N and L2 both ticked, the LT52's LISN
    // takes L2.
    const Case cases[] = {
        {"no line on a VR41", RxVR41, 1, {}, 1, -1, false},
        {"L2 on a VR41", RxVR41, 1, {2}, 1, 2, false},
        {"no line on an LT52", RxLT52, 1, {}, 1, 0, true},
        {"the LT52's own LISN, no line", RxLT52, 3, {}, 6, 1, false},
        {"the LT52's own LISN on L2", RxLT52, 3, {2}, 6, 2, false},
        {"the LT52's own LISN with N and L2", RxLT52, 3, {0, 2}, 6, 2, false},
        // Position 6 of the LT52's list is the SWB9: its chosen output, not line 1.
        {"SWB9 on an LT52, output Z", RxLT52, 6, {3}, 4, 3, true},
        {"the TQ60's own LISN", RxTQ60, 3, {}, 8, 1, false},
        {"LN33 on a TQ60", RxTQ60, 4, {1}, 7, 1, true},
        {"mast-table on a TQ70", RxTQ70, 6, {}, 5, SlotLinea, true},
        {"mast-table on a VR41, no line", RxVR41, 6, {}, 5, SlotLinea, false},
        {"mast-table on a VR41 after L1", RxVR41, 6, {1}, 5, SlotLinea, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& id = core::g::IdentitaRxRec;
        id.ModelloLT52 = c.rx.lt52;
        id.ModelloTQ60 = c.rx.tq60;
        id.ModelloTQ70 = c.rx.tq70;
        core::g::EstensioneRxRec.EstensionePresente = c.rx.estensione;
        // The list has to be rebuilt after the flags are set, because a position only has a
        // meaning within the list of the current receiver.
        settings::CompilaListaAncillari();
        core::g::ParComuniRec.Linee = {0, 0, 0, 0};
        Spunta(c.spuntate);
        // Emptied for each row, so that the comparison below sees only what this click queued.
        settings::AzzeraCodaImpRx();
        settings::AzzeraLineaLisnRx = 0;
        chiusureTableMast = 0;

        settings::ClickLisn(c.posizione);

        EXPECT_EQ(core::g::ParComuniRec.Accessorio, c.accessorio);
        // The slot number is read at run time and cannot stand in the table, so the mast-table
        // rows carry a marker that is replaced here.
        const int16_t linea = c.linea == SlotLinea ? TabIDParRx.IDParLineSwitch : c.linea;
        // Compares the whole queue, so a second entry fails the row as much as a wrong line does.
        EXPECT_EQ(Coda(),
                  (std::vector<std::pair<int16_t, int16_t>>{{TabIDParRx.IDParLineSwitch, linea}}));
        EXPECT_EQ(settings::AzzeraLineaLisnRx, c.spegniLisnPropria ? core::True : 0);
        EXPECT_EQ(chiusureTableMast, c.accessorio == 5 ? 0 : 1);
    }
}

TEST_F(LisnChoiceTest, TheChoiceShowsTheModelsLinesWithTheirCaptions) {
    settings::CompilaListaAncillari(); // VR41: SWB9 at position 5
    Spunta({1});
    settings::ClickLisn(5);
    // The captions below hold for code 4 only; stopping here keeps a wrong position from looking
    // like a caption error.
    ASSERT_EQ(core::g::ParComuniRec.Accessorio, 4);
    EXPECT_EQ(core::g::ParComuniRec.Linee, (Linee{0, 1, 0, 0}));
    const char* captions[] = {"W", "X", "Y", "Z"};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(linee[static_cast<size_t>(i)]->text(), captions[i]);

    settings::ClickLisn(1);
    EXPECT_EQ(linee[0]->text(), "N ");
    EXPECT_FALSE(linee[0]->isEnabled());
    EXPECT_TRUE(linee[1]->isChecked());
}

// The family is set to one that does not match the Analyzer tab. Position 1 is then not translated
// and code 2 stays, yet the click still queues one entry.
TEST_F(LisnChoiceTest, AListThatWasNotBuiltForTheTabStoresNoCode) {
    core::g::ParComuniRec.Accessorio = 2;
    settings::FamigliaAncillariRx = settings::FamigliaAncillariTutti;
    settings::ClickLisn(1);
    EXPECT_EQ(core::g::ParComuniRec.Accessorio, 2);
    EXPECT_EQ(settings::CodaImpRx.Conteggio, 1);
}

TEST_F(LisnChoiceTest, TheLineSelectionsAreNormalisedForTheStoredModel) {
    struct Case {
        int16_t accessorio;
        Linee prima;
        Linee dopo;
        std::array<bool, 4> abilitate;
    };
    const Case cases[] = {
        {0, {1, 1, 0, 1}, {0, 0, 0, 0}, {false, false, false, false}},
        {1, {0, 0, 0, 0}, {0, 1, 0, 0}, {false, true, true, false}},
        {6, {0, 1, 1, 0}, {0, 1, 0, 0}, {false, true, true, false}},
        {8, {1, 0, 1, 0}, {0, 0, 1, 0}, {false, true, true, false}},
        {7, {0, 1, 0, 1}, {0, 1, 0, 0}, {false, true, true, false}},
        {2, {0, 1, 1, 0}, {1, 0, 0, 0}, {true, true, true, true}},
        {2, {0, 0, 0, 1}, {0, 0, 0, 1}, {true, true, true, true}},
        {4, {0, 0, 0, 0}, {1, 0, 0, 0}, {true, true, true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "model " << c.accessorio);
        core::g::ParComuniRec.Accessorio = c.accessorio;
        core::g::ParComuniRec.Linee = c.prima;
        settings::SelLineParaComuni();
        EXPECT_EQ(core::g::ParComuniRec.Linee, c.dopo);
        for (size_t i = 0; i < 4; ++i) {
            // isHidden reads the widget's own flag and so works although the window is not shown;
            // isVisible would also depend on its parents.
            EXPECT_FALSE(linee[i]->isHidden());
            EXPECT_EQ(linee[i]->isChecked(), c.dopo[i] == 1) << "line " << i;
            EXPECT_EQ(linee[i]->isEnabled(), c.abilitate[i]) << "line " << i;
        }
        EXPECT_TRUE(antenne[0]->isHidden());
        EXPECT_TRUE(antenne[1]->isHidden());
    }
}

// Exactly one polarisation must remain: none ticked gives the first, both ticked give the second,
// and a single tick stays.
TEST_F(LisnChoiceTest, TheAntennaShowsOnePolarisationWhereTheLinesStood) {
    int16_t bloccoDuranteCambio = 0;
    // Records the block flag as a handler would see it in the middle of the change. It must be set
    // while the code moves the ticks and be back at 0 afterwards, as the two checks after the loop
    // demand.
    QObject::connect(antenne[0], &XPCheck::Change,
                     [&] { bloccoDuranteCambio = settings::BloccoCHKAntenna; });
    const std::pair<std::array<int16_t, 2>, std::array<int16_t, 2>> cases[] = {
        {{0, 0}, {1, 0}}, {{1, 1}, {0, 1}}, {{0, 1}, {0, 1}}};
    for (const auto& [prima, dopo] : cases) {
        core::g::ParComuniRec.Accessorio = 3;
        core::g::ParComuniRec.Antenna = prima;
        settings::SelLineParaComuni();
        EXPECT_EQ(core::g::ParComuniRec.Antenna, dopo);
        for (size_t i = 0; i < 2; ++i) {
            EXPECT_FALSE(antenne[i]->isHidden());
            EXPECT_EQ(antenne[i]->pos(), linee[i]->pos());
            EXPECT_EQ(antenne[i]->isChecked(), dopo[i] == 1);
        }
        for (XPCheck* l : linee)
            EXPECT_TRUE(l->isHidden());
    }
    EXPECT_EQ(bloccoDuranteCambio, core::True);
    EXPECT_EQ(settings::BloccoCHKAntenna, 0);

    // Code 5 has neither lines nor polarisations. The antenna checks are still showing from the
    // loop, so this also tests that they are hidden again.
    core::g::ParComuniRec.Accessorio = 5;
    settings::SelLineParaComuni();
    for (XPCheck* l : linee)
        EXPECT_TRUE(l->isHidden());
    EXPECT_TRUE(antenne[0]->isHidden());
}

} // namespace
