// The texts the windows derive from the receiver: detector masks, model names for every
// identity, the main-window caption, the unit text, the ancillary lists of each family with
// their position/code mapping, and the generator level limits per tab.

#include "core/command_line.h"
#include "core/globals.h"
#include "settings/main_window_controls.h"
#include "settings/rules/model_texts.h"
#include "settings/testing/test_main_window.h"
#include "settings/tests/settings_fixture.h"

#include <QFrame>
#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using core::True;
using settings::TabAnalyzer;
using settings::TabClick;
using settings::TabManual;
using settings::TabSweep;
using settings::TabSweepsArchive;

// Checks the texts and level limits derived from the receiver records against literal expected
// values, mostly as tables run in a loop. The detector-mask and model-name tables pass their input
// as arguments and need no fixture. The fixture tests write the core::g records, pick a tab with
// w.setTab, call the settings function and read its return value, the window title or the settings
// globals. Those globals outlive a case, so a loop must clear or set whatever its next row depends
// on.
class ModelTextsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure here ends SetUp, and googletest then skips the test body, so no test
        // runs without its directory.
        ASSERT_TRUE(dir.isValid());
        settings::testing::PreparaProgramma(dir.path());
        core::ImpostaRigaComando({});
        // These three keep their values from one test to the next. The unit test turns the
        // difference view on, and the ancillary tests leave a filled list and a family code
        // behind.
        settings::VistaDifferenza = 0;
        settings::ListaAncillariRx.clear();
        settings::FamigliaAncillariRx = 0;
    }
    // The caption tests leave switches set. Clearing them here keeps them from tests that use
    // another fixture in the same program.
    void TearDown() override { core::ImpostaRigaComando({}); }

    // googletest builds a new fixture object for each test, so each gets its own directory,
    // removed when the object is destroyed.
    QTemporaryDir dir;
    // The window is built before SetUp runs, and because it is declared after the directory it is
    // destroyed before the directory goes.
    settings::testing::TestMainWindow w;
};

// The low byte holds one bit per detector, from 1 for Peak to 32 for C-Avg, so 10 = 2 + 8 gives
// Avg+QPeak. Bits 64 and 128 name nothing, which is why 255 reads like 63. The high byte uses the
// same order for the Smart detectors and wins over the low one: 256 * 12 + 5 has 12 = 4 + 8 above,
// giving Smart Rms+QPeak, and the 5 is dropped.
TEST(DetTestoMaskDet, JoinsTheDetectorsInTheirFixedOrder) {
    const struct {
        int16_t mask;
        const char* text;
    } cases[] = {
        {0, ""},
        {1, "Peak"},
        {5, "Peak+Rms"},
        {10, "Avg+QPeak"},
        {48, "Rms-Avg+C-Avg"},
        {63, "Peak+Avg+Rms+QPeak+Rms-Avg+C-Avg"},
        {64, ""},
        {255, "Peak+Avg+Rms+QPeak+Rms-Avg+C-Avg"},
        {256, "Smart Peak"},
        {512, "Smart Avg"},
        {768, "Smart Peak+Avg"},
        {256 * 12 + 5, "Smart Rms+QPeak"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(settings::DetTestoMaskDet(c.mask), QString(c.text)) << c.mask;
}

struct ModelCase {
    const char* what;
    core::IdentitaRxRec id;
    core::EstensioneRxRec est;
    const char* longName;
    const char* shortName;
};

// The setter is a plain function pointer, so the lambdas in the table must capture nothing. Each
// call starts from a new record, so flags from one row cannot reach another.
core::IdentitaRxRec Id(void (*set)(core::IdentitaRxRec&)) {
    core::IdentitaRxRec id;
    set(id);
    return id;
}

// The presence flag is needed besides the type, because type 0 is a real unit: Unit(0) gives VX23,
// while an empty record gives VR41.
core::EstensioneRxRec Unit(int16_t type) {
    core::EstensioneRxRec est;
    est.EstensionePresente = 1;
    est.TipoEstensione = type;
    return est;
}

// Several rows set more flags than their name needs, to pin which rule wins. Reordering the checks
// in DetNomeModello would change the names of those rows even though each flag alone still worked.
TEST(DetNomeModello, NamesEveryIdentityByTheFirstRuleThatApplies) {
    const std::vector<ModelCase> cases = {
        {"OEM 1", Id([](auto& i) { i.TipoOEM = 1; }), {}, "VR41/60OEM", "VR41/60OEM"},
        {"OEM 2", Id([](auto& i) { i.TipoOEM = 2; }), {}, "VR41/KP3C", "VR41/KP3C"},
        {"OEM 3", Id([](auto& i) { i.TipoOEM = 3; }), {}, "VR41/JN55F", "VR41/JN55F"},
        {"OEM 4, over the LT52 flag",
         Id([](auto& i) {
             // An OEM type without a name returns an empty text at once and does not fall through
             // to the LT52 rule.
             i.TipoOEM = 4;
             i.ModelloLT52 = True;
         }),
         {},
         "",
         ""},
        {"LT52", Id([](auto& i) { i.ModelloLT52 = True; }), {}, "LT52", "LT52"},
        {"LT52/01 before /00",
         Id([](auto& i) {
             // Variant flags can be set together. These rows fix 01 before 00, 02 before 03 and 03
             // before 00, so 00 counts when none of the others is set.
             i.ModelloLT52 = True;
             i.LT52Var00 = True;
             i.LT52Var01 = True;
         }),
         {},
         "LT52/01",
         "LT52/01"},
        {"LT52/02",
         Id([](auto& i) {
             i.ModelloLT52 = True;
             i.LT52Var02 = True;
             i.LT52Var03 = True;
         }),
         {},
         "LT52/02",
         "LT52/02"},
        {"LT52/03 before /00",
         Id([](auto& i) {
             i.ModelloLT52 = True;
             i.LT52Var03 = True;
             i.LT52Var00 = True;
         }),
         {},
         "LT52/03",
         "LT52/03"},
        {"LT52/00",
         Id([](auto& i) {
             i.ModelloLT52 = True;
             i.LT52Var00 = True;
         }),
         {},
         "LT52/00",
         "LT52/00"},
        {"LT52 with an extension unit", Id([](auto& i) { i.ModelloLT52 = True; }), Unit(2), "LT52",
         "LT52"},
        {"TQ60", Id([](auto& i) {
             // Neither the F variant nor the type 1 unit, which alone would give VX26, changes the
             // TQ60 name.
             i.ModelloTQ60 = True;
             i.VarianteF = True;
         }),
         Unit(1), "TQ60", "TQ60"},
        {"TQ70",
         Id([](auto& i) {
             i.ModelloTQ70 = True;
             i.VarianteF = True;
         }),
         {},
         "TQ70",
         "TQ70"},
        {"03P",
         Id([](auto& i) {
             // Within the 30P family the order is 03P, then 60P, then OEM60, and plain 30P when
             // none of them is set.
             i.Famiglia30P = True;
             i.Opzione03P = True;
             i.Opzione60P = True;
         }),
         {},
         "VR41/03P",
         "VR41/03P"},
        {"60P",
         Id([](auto& i) {
             i.Famiglia30P = True;
             i.Opzione60P = True;
             i.OEM60 = True;
         }),
         {},
         "VR41/60P",
         "VR41/60P"},
        {"OEM 60",
         Id([](auto& i) {
             i.Famiglia30P = True;
             i.OEM60 = True;
         }),
         {},
         "OEM",
         "OEM"},
        {"30P", Id([](auto& i) { i.Famiglia30P = True; }), Unit(0), "VR41/30P", "VR41/30P"},
        {"VX23", {}, Unit(0), "VX23", "VX23"},
        {"VX26", {}, Unit(1), "VX26", "VX26"},
        {"VX28", Id([](auto& i) { i.VarianteF = True; }), Unit(2), "VX28", "VX28"},
        {"unknown extension", {}, Unit(3), "", ""},
        {"VR41", {}, {}, "VR41", "VR41"},
        {"VR41F", Id([](auto& i) { i.VarianteF = True; }), {}, "VR41F", "VR41F"},
        {"front end 1",
         Id([](auto& i) {
             // Front end 1 ignores the F variant, unlike front end 3, which adds an F to both
             // names.
             i.FrontEnd = 1;
             i.VarianteF = True;
         }),
         {},
         "ZF27",
         "ZF27"},
        {"front end 2", Id([](auto& i) { i.FrontEnd = 2; }), {}, "V/ZF27", "ZF27"},
        {"front end 2 on an F variant",
         Id([](auto& i) {
             // Front end 2 is the case where the two names differ: the long one puts V or VF
             // before the ZF27, and the short one drops that prefix.
             i.FrontEnd = 2;
             i.VarianteF = True;
         }),
         {},
         "VF/ZF27",
         "ZF27"},
        {"front end 3", Id([](auto& i) { i.FrontEnd = 3; }), {}, "ZF27", "ZF27"},
        {"front end 3 on an F variant",
         Id([](auto& i) {
             i.FrontEnd = 3;
             i.VarianteF = True;
         }),
         {},
         "ZF27F",
         "ZF27F"},
        {"front end 4", Id([](auto& i) { i.FrontEnd = 4; }), {}, "", ""},
    };
    for (const ModelCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The last argument picks the form: false for the long name, true for the short one.
        EXPECT_EQ(settings::DetNomeModello(c.id, c.est, false), QString(c.longName));
        EXPECT_EQ(settings::DetNomeModello(c.id, c.est, true), QString(c.shortName));
    }
}

// Uses the same identity as the F variant row for front end 2 above, but through the global
// record, so it shows that the wrapper reads that record and passes the length flag on.
TEST_F(ModelTextsTest, DetNomeModelloRxNamesTheConnectedReceiver) {
    core::g::IdentitaRxRec.FrontEnd = 2;
    core::g::IdentitaRxRec.VarianteF = True;
    EXPECT_EQ(settings::DetNomeModelloRx(false), "VF/ZF27");
    EXPECT_EQ(settings::DetNomeModelloRx(true), "ZF27");
}

// The steps build on each other: the switches come first, then the identity flag, then the tab,
// and the title is recomputed after each change because setting a global does not refresh it.
TEST_F(ModelTextsTest, CaptionShowsLinkAndModelOnlyWithTheirSwitchesOnceTheReceiverWasRead) {
    auto* frame = w.add<QFrame>("FrmPosCom");
    frame->move(20, 40);
    core::g::TitoloProgramma = "Spectrane";
    core::g::VersioneProgramma = "2.49 (February 2024)";
    core::g::IdentitaRxRec.ModelloTQ70 = True;
    core::g::ParStandRec.LinkTypeRx = 1;
    const QString blanks(10, ' ');
    // The link text belongs before the last run of blanks and the model after it. With both empty
    // the title still ends in twenty blanks, and the comparison is exact, so they count.
    const QString bare = "Spectrane" + blanks + "Rel. 2.49 (February 2024)" + blanks + blanks;

    core::ImpostaRigaComando({"/INFOMOD", "/INFOCOMUSB"});
    w.setTab(TabAnalyzer);
    settings::AggiornaCaptionMainForm();
    EXPECT_EQ(w.window.windowTitle(), bare) << "configuration not read yet";
    // A pixel is 15 twips at 96 dpi, so 50 / 15 = 3.33 becomes 3. The horizontal position stays at
    // 20.
    EXPECT_EQ(frame->pos(), QPoint(20, 3)) << "top 50 twips";

    core::g::IdentitaLetta = True;
    settings::AggiornaCaptionMainForm();
    EXPECT_EQ(w.window.windowTitle(), "Spectrane" + blanks + "Rel. 2.49 (February 2024)" + blanks +
                                          " (USB)" + blanks + "TQ70");

    // The archive tab drops both texts although the switches and the identity flag are still set.
    w.setTab(TabSweepsArchive);
    settings::AggiornaCaptionMainForm();
    EXPECT_EQ(w.window.windowTitle(), bare);

    w.setTab(TabManual);
    // Without the link switch the link text is empty but its blanks remain, so the model follows
    // the whole bare title.
    core::ImpostaRigaComando({"/INFOMOD"});
    settings::AggiornaCaptionMainForm();
    EXPECT_EQ(w.window.windowTitle(), bare + "TQ70");
}

TEST_F(ModelTextsTest, SerialPortTextMarksOnlyABluetoothChannel) {
    core::g::IdentitaLetta = True;
    core::g::ParStandRec.LinkTypeRx = 0;
    core::g::ParStandRec.PortaCOM = 7;
    core::ImpostaRigaComando({"/INFOCOMUSB"});
    w.setTab(TabSweep);
    const struct {
        const char* device;
        const char* port;
    } cases[] = {{"/dev/rfcomm0", " (COM 7 Bluetooth)"}, {"/dev/ttyUSB0", " (COM 7)"}};
    for (const auto& c : cases) {
        // The variable maps COM 7 to a device path and must be set before the caption is computed.
        // An rfcomm path marks the port as Bluetooth, a ttyUSB path does not.
        qputenv("SPECTRANE_COM7", c.device);
        settings::AggiornaCaptionMainForm();
        // The expected title comes from the composing function, so this test pins the port text
        // and leaves the layout to the test above.
        EXPECT_EQ(w.window.windowTitle(), settings::ComponiCaptionMainForm(c.port, ""));
    }
    // The environment belongs to the whole process, so the mapping would otherwise reach later
    // tests.
    qunsetenv("SPECTRANE_COM7");
}

TEST_F(ModelTextsTest, UnitTextIsDbOnlyForTheArchivedInsertionLossDifference) {
    // The entries are padded to six characters and the result comes back trimmed. The unit is a
    // zero-based index: 1 gives dBµV.
    core::g::TabNomiUnita = {"dBm   ", "dBµV  ", "dBµA  ", "dBpW  ", "dBµV/m", "dBµA/m", "dBpT  "};
    auto& par = core::g::ParComuniRec;
    par.UnitaMisura = 1;
    par.InsertionLoss = 1;
    settings::VistaDifferenza = True;
    w.setTab(TabSweepsArchive);
    EXPECT_EQ(settings::DetTestoUnitaLivello(), "dB");
    // The difference view and insertion loss stay on here, so the tab alone brings the stored unit
    // back.
    w.setTab(TabSweep);
    EXPECT_EQ(settings::DetTestoUnitaLivello(), "dBµV");
    w.setTab(TabSweepsArchive);
    settings::VistaDifferenza = 0;
    EXPECT_EQ(settings::DetTestoUnitaLivello(), "dBµV");
    // Seven entries have indexes 0 to 6, so 7 is one past the end and gives an empty text.
    par.UnitaMisura = 7;
    EXPECT_EQ(settings::DetTestoUnitaLivello(), "");
}

/// Codes of the entries of `ListaAncillariRx` by their names.
std::vector<int16_t> CodesOfList() {
    // A code is the index of the name in TabNomiAncillari. A name not found there yields the table
    // size, so it shows up as a mismatch instead of being skipped.
    std::vector<int16_t> codes;
    for (const QString& name : settings::ListaAncillariRx)
        codes.push_back(static_cast<int16_t>(
            std::find(settings::TabNomiAncillari.begin(), settings::TabNomiAncillari.end(), name) -
            settings::TabNomiAncillari.begin()));
    return codes;
}

TEST_F(ModelTextsTest, AncillaryListFollowsTabAndReceiverFamily) {
    using V = std::vector<int16_t>;
    // The index in each vector is the list position and the value is the code. Position 4 of the
    // full list, for example, holds code 8, so the two must not be swapped.
    const V all = {0, 1, 2, 6, 8, 7, 3, 4, 5};
    const V lt52 = {0, 1, 2, 6, 7, 3, 4, 5};
    const V base = {0, 1, 2, 7, 3, 4, 5};
    const V frontEnd = {0, 5};
    const V tq60 = {0, 1, 2, 8, 7, 3, 4, 5};
    auto& id = core::g::IdentitaRxRec;
    auto& est = core::g::EstensioneRxRec;
    const struct {
        const char* what;
        int tab;
        void (*set)(core::IdentitaRxRec&, core::EstensioneRxRec&);
        // Family -1 stands for the full list, which the Sweep and archive tabs use whatever
        // receiver is connected.
        int16_t family;
        V codes;
    } cases[] = {
        {"Sweep, LT52", TabSweep, [](auto& i, auto&) { i.ModelloLT52 = True; }, -1, all},
        {"archive, front end", TabSweepsArchive, [](auto& i, auto&) { i.FrontEnd = 1; }, -1, all},
        {"LT52", TabAnalyzer, [](auto& i, auto&) { i.ModelloLT52 = True; }, 0, lt52},
        {"LT52 with a unit", TabManual,
         [](auto& i, auto& e) {
             // An extension unit moves the LT52 from family 0 to the base family 1, which loses
             // code 6.
             i.ModelloLT52 = True;
             e.EstensionePresente = 1;
         },
         1, base},
        {"TQ60", TabAnalyzer, [](auto& i, auto&) { i.ModelloTQ60 = True; }, 3, tq60},
        {"TQ60 with a unit", TabAnalyzer,
         [](auto& i, auto& e) {
             i.ModelloTQ60 = True;
             e.EstensionePresente = 1;
         },
         1, base},
        {"VR41", TabManual, [](auto&, auto&) {}, 1, base},
        {"ZF27", TabAnalyzer, [](auto& i, auto&) { i.FrontEnd = 3; }, 2, frontEnd},
        {"TQ70", TabClick,
         [](auto& i, auto&) {
             // The TQ70 flag is decided before the front end, which alone would give family 2 and
             // its two entries.
             i.ModelloTQ70 = True;
             i.FrontEnd = 1;
         },
         1, base},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The setters only switch fields on, so both records must be cleared or flags from earlier
        // rows would pile up.
        id = {};
        est = {};
        c.set(id, est);
        w.setTab(c.tab);
        settings::CompilaListaAncillari();
        EXPECT_EQ(settings::FamigliaAncillariRx, c.family);
        EXPECT_EQ(CodesOfList(), c.codes);
        // Walks the list both ways: position to code, then code to the name at that position.
        for (int16_t pos = 0; pos < static_cast<int16_t>(c.codes.size()); ++pos) {
            EXPECT_EQ(settings::DetCodiceAncillare(pos), c.codes[size_t(pos)]);
            EXPECT_EQ(settings::DetNomeAncillare(c.codes[size_t(pos)]),
                      settings::ListaAncillariRx[pos]);
        }
        // Positions outside the list fall back to code 0, which is also the code at position 0 of
        // these lists. Unknown codes give an empty name instead.
        EXPECT_EQ(settings::DetCodiceAncillare(-1), 0);
        EXPECT_EQ(settings::DetCodiceAncillare(static_cast<int16_t>(c.codes.size())), 0);
        EXPECT_EQ(settings::DetNomeAncillare(9), "");
        EXPECT_EQ(settings::DetNomeAncillare(-1), "");
    }
}

TEST_F(ModelTextsTest, AncillaryNamesAndPositionsOfTheSmallerFamilies) {
    w.setTab(TabAnalyzer);
    core::g::IdentitaRxRec.ModelloTQ60 = True;
    settings::CompilaListaAncillari();
    // The TQ60 list starts 0, 1, 2, 8, so code 8 sits at position 3. Code 6 is not in it and has
    // no name there, though the LT52 list has it.
    EXPECT_EQ(settings::ListaAncillariRx.indexOf(settings::DetNomeAncillare(8)), 3);
    EXPECT_EQ(settings::DetNomeAncillare(6), "");

    // Without this reset the TQ60 flag would still be set beside the LT52 one.
    core::g::IdentitaRxRec = {};
    core::g::IdentitaRxRec.ModelloLT52 = True;
    settings::CompilaListaAncillari();
    EXPECT_EQ(settings::DetNomeAncillare(3), "Antenna");
    // The LT52 order is 0, 1, 2, 6, 7, 3, 4, 5, so position 5 gives code 3, position 7 gives 5 and
    // position 4 gives 7.
    EXPECT_EQ(settings::DetCodiceAncillare(5), 3);
    EXPECT_EQ(settings::DetCodiceAncillare(7), 5);
    EXPECT_EQ(settings::DetCodiceAncillare(4), 7);
    EXPECT_EQ(settings::DetNomeAncillare(8), "");
}

// The archive goes by the model code stored with the measurement, not by the connected front end:
// code 22 gives 60 to 90 even with front end 1. On the Sweep tab, entry accepts the joint range 60
// to 95, and a run narrows it to 65 to 95 with a front end or 60 to 90 without.
TEST_F(ModelTextsTest, GeneratorLimitsByTabFrontEndAndSweepRun) {
    auto& par = core::g::ParComuniRec;
    auto& id = core::g::IdentitaRxRec;
    const struct {
        const char* what;
        int tab;
        int16_t frontEnd;
        int16_t modelCode;
        bool sweepRun;
        int16_t min, max;
    } cases[] = {
        {"archive, ZF27 code 17", TabSweepsArchive, 0, 17, false, 65, 95},
        {"archive, ZF27 code 19", TabSweepsArchive, 0, 19, false, 65, 95},
        {"archive, ZF27F code 22", TabSweepsArchive, 1, 22, true, 60, 90},
        {"Sweep, entry", TabSweep, 1, 0, false, 60, 95},
        {"Sweep, run with a front end", TabSweep, 1, 0, true, 65, 95},
        {"Sweep, run without", TabSweep, 0, 0, true, 60, 90},
        {"Analyzer, front end", TabAnalyzer, 3, 0, false, 65, 95},
        {"Manual, none", TabManual, 0, 0, true, 60, 90},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Zeroing both limits ensures a row cannot pass on values left by the one before.
        settings::LivMinGenRx = 0;
        settings::LivMaxGenRx = 0;
        w.setTab(c.tab);
        id.FrontEnd = c.frontEnd;
        par.ModelloMisura = c.modelCode;
        settings::ImpLimitiLivGen(c.sweepRun);
        EXPECT_EQ(settings::LivMinGenRx, c.min);
        EXPECT_EQ(settings::LivMaxGenRx, c.max);
    }

    w.setTab(TabClick);
    // The last row left 60 and 90. With a front end the Analyzer would set 65 and 95, so unchanged
    // values show that the Click tab writes nothing.
    id.FrontEnd = 1;
    settings::ImpLimitiLivGen(true);
    EXPECT_EQ(settings::LivMinGenRx, 60) << "the Click tab keeps the previous limits";
    EXPECT_EQ(settings::LivMaxGenRx, 90);
}

} // namespace
