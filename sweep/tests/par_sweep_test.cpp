/*
 * Checks the rules that bring a scan table back into range before it is used. ControllaParSweep()
 * changes the table in place, guided by an environment that holds the mode tab, the longest hold
 * time, the accessory and the base folder. Most tests start from valid rows, damage one, run the
 * rules and compare the whole row with the expected one, so an unwanted side effect fails as well.
 * The last fixture goes through the hook of the sweep entry and works on the program's global
 * table and settings.
 */
#include "sweep/checks/par_sweep.h"

#include "core/command_line.h"
#include "core/main_window.h"
#include "core/nul_text.h"
#include "shell/sweep_entry.h"
#include "sweep/install_calls.h"
#include "sweep/tests/scan_grid_fixture.h"

#include <QFile>
#include <QTemporaryDir>
#include <cmath>
#include <functional>
#include <limits>

namespace {

using core::ScanTabRangeRec;
using core::ScanTabRec;
using Edit = std::function<void(ScanTabRangeRec&)>;
using TabEdit = std::function<void(ScanTabRec&)>;

// The preamplifier rule depends on the mode tab: Sweep and the archive correct the value
// differently, and the Analyzer and Click tabs leave it alone.
constexpr int16_t SchedaSweep = core::mainwin::TabSweep;
constexpr int16_t SchedaArchive = core::mainwin::TabSweepsArchive;
constexpr int16_t SchedaAnalyzer = core::mainwin::TabAnalyzer;

/// A row every rule accepts.
ScanTabRangeRec valida() {
    // Fields not set here keep the record's defaults. The rules have to accept those too, because
    // dopo() requires untouched rows to come back unchanged.
    ScanTabRangeRec r;
    r.PreselRiga = 1;
    r.FreqStartRiga = 10;
    r.FreqStopRiga = 20;
    r.StepAuto = 1;
    r.FreqStepRiga = 0.001;
    r.MinAttRiga = 1;
    r.HoldTimeRiga = 10;
    r.HoldTimePeakRiga = 5;
    // Inside the accepted margin range, which ends at -19 and 19.
    r.MargineRiga = -6;
    r.DetectorRiga[0] = 1;
    // Valid indexes are not one unbroken range: 2 and 39 are accepted, while 4, 11 and 16 become
    // 0.
    r.IndiceRBWRiga = 2;
    // NONE is accepted without a file of that name in the Limits folder.
    r.NomeLimitRiga = QStringLiteral("NONE");
    r.NomeLimit2Riga = QStringLiteral("NONE");
    return r;
}

class ParSweepTest : public ::testing::Test {
protected:
    // Clears the command line first, because /LOADINPUT switches off the frequency corrections
    // that most tests rely on. The environment is then the Sweep tab, a hold time limit of 30000,
    // no accessory and a temporary base folder ending in a slash.
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        core::ImpostaRigaComando({});
        ambiente = {SchedaSweep, 30000, 0, dir.path() + "/"};
    }
    // Removes /LOADINPUT again, since the command line is program-wide and would reach later
    // tests.
    void TearDown() override { core::ImpostaRigaComando({}); }

    // Creates a zero-filled limit file. The tests here depend on its name and presence, not on its
    // contents.
    void limite(const QString& fileName) {
        QDir().mkpath(dir.path() + "/Limits");
        QFile f(dir.path() + "/Limits/" + fileName);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(1972, '\0'));
    }

    /// Row 3 of an otherwise valid table, edited, after the rules.
    ScanTabRangeRec dopo(const Edit& edit) {
        // Every row starts valid, so a difference outside row 3 can only come from the rules.
        ScanTabRec tab;
        for (ScanTabRangeRec& r : tab.RigheScanTab)
            r = valida();
        // A blank name would be replaced by "Untitled" and break the comparison at the end.
        tab.NomeTabScan = QStringLiteral("Prova");
        edit(tab.RigheScanTab[3]);
        // Copied after the edit and before the rules, as the reference for what must not move.
        const ScanTabRec prima = tab;
        sweep::ControllaParSweep(tab, ambiente);
        // The other rows and the table-wide fields were valid: nothing else moves.
        for (size_t r = 0; r < tab.RigheScanTab.size(); ++r) {
            if (r != 3) {
                EXPECT_EQ(tab.RigheScanTab[r], prima.RigheScanTab[r]) << r;
            }
        }
        EXPECT_EQ(tab.NomeTabScan, prima.NomeTabScan);
        return tab.RigheScanTab[3];
    }

    // The two edits are applied one after the other to the same valid row, so expected needs to
    // name only the fields the rules change.
    struct Case {
        const char* name;
        Edit in;
        Edit expected; ///< applied to the edited row gives the corrected one
    };
    // Builds the expected row as valid, then in, then expected, and compares all of it with what
    // dopo() returns. For "steps 60" NumPassiRiga goes 10-fold over nothing else: the edit sets
    // 60, expected sets 49, and the other fields must match the valid row.
    void verifica(const std::vector<Case>& cases) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            ScanTabRangeRec atteso = valida();
            c.in(atteso);
            c.expected(atteso);
            EXPECT_EQ(dopo(c.in), atteso);
        }
    }

    QTemporaryDir dir;
    sweep::AmbienteParSweep ambiente;
};

// For inputs the rules must keep: the expected row is then just the edited one.
const Edit Same = [](ScanTabRangeRec&) {};

TEST_F(ParSweepTest, RowFieldsTakeTheirFixedDefaults) {
    // Two kinds of correction appear here. Flags and indexes outside their set fall back to a
    // fixed value, while quantities are brought to the nearest sense: a step of -0.5 becomes 0.5,
    // a count of -5 becomes 5 and 60 becomes 49. A count of -32768 has no positive partner in 16
    // bits and becomes 0. Values that are not a number become 0 too, which needs its own test
    // because comparisons with NaN are false.
    verifica({
        {"preselector 2", [](auto& r) { r.PreselRiga = 2; }, [](auto& r) { r.PreselRiga = 1; }},
        {"preselector -1", [](auto& r) { r.PreselRiga = -1; }, [](auto& r) { r.PreselRiga = 1; }},
        {"table step flag", [](auto& r) { r.StepDaTabella = 3; },
         [](auto& r) { r.StepDaTabella = 0; }},
        {"AUTO flag", [](auto& r) { r.StepAuto = 5; }, [](auto& r) { r.StepAuto = 1; }},
        {"AUTO off stays", [](auto& r) { r.StepAuto = 0; }, Same},
        {"negative step", [](auto& r) { r.FreqStepRiga = -0.5; },
         [](auto& r) { r.FreqStepRiga = 0.5; }},
        {"step no number", [](auto& r) { r.FreqStepRiga = std::nan(""); },
         [](auto& r) { r.FreqStepRiga = 0; }},
        {"steps -5", [](auto& r) { r.NumPassiRiga = -5; }, [](auto& r) { r.NumPassiRiga = 5; }},
        {"steps 60", [](auto& r) { r.NumPassiRiga = 60; }, [](auto& r) { r.NumPassiRiga = 49; }},
        {"steps -32768", [](auto& r) { r.NumPassiRiga = -32768; },
         [](auto& r) { r.NumPassiRiga = 0; }},
        {"steps 49 stays", [](auto& r) { r.NumPassiRiga = 49; }, Same},
        {"min att 6", [](auto& r) { r.MinAttRiga = 6; }, [](auto& r) { r.MinAttRiga = 1; }},
        {"min att -1", [](auto& r) { r.MinAttRiga = -1; }, [](auto& r) { r.MinAttRiga = 1; }},
        {"min att 5 stays", [](auto& r) { r.MinAttRiga = 5; }, Same},
        {"hold time above", [](auto& r) { r.HoldTimeRiga = 200000; },
         [](auto& r) { r.HoldTimeRiga = 30000; }},
        {"hold time negative", [](auto& r) { r.HoldTimeRiga = -10; },
         [](auto& r) { r.HoldTimeRiga = 0; }},
        {"hold time no number", [](auto& r) { r.HoldTimeRiga = std::nanf(""); },
         [](auto& r) { r.HoldTimeRiga = 0; }},
        {"peak hold above", [](auto& r) { r.HoldTimePeakRiga = 30001; },
         [](auto& r) { r.HoldTimePeakRiga = 30000; }},
        {"peak hold negative", [](auto& r) { r.HoldTimePeakRiga = -1; },
         [](auto& r) { r.HoldTimePeakRiga = 0; }},
        {"margin 25", [](auto& r) { r.MargineRiga = 25; }, [](auto& r) { r.MargineRiga = 19; }},
        {"margin -30", [](auto& r) { r.MargineRiga = -30; }, [](auto& r) { r.MargineRiga = -19; }},
        {"margin no number", [](auto& r) { r.MargineRiga = std::nanf(""); },
         [](auto& r) { r.MargineRiga = 0; }},
        {"line flags",
         [](auto& r) {
             // The flags are judged one by one: 2 and -1 are cleared, while the two valid ones
             // stay.
             r.LineeRiga = {2, 1, -1, 1};
         },
         [](auto& r) {
             r.LineeRiga = {0, 1, 0, 1};
         }},
        {"prompt flag", [](auto& r) { r.PromptOnRiga = 2; }, [](auto& r) { r.PromptOnRiga = 0; }},
        {"limit flags", [](auto& r) { r.LimitOnRiga = 2, r.Limit2OnRiga = -1; },
         [](auto& r) { r.LimitOnRiga = 0, r.Limit2OnRiga = 0; }},
        {"RBW 11", [](auto& r) { r.IndiceRBWRiga = 11; }, [](auto& r) { r.IndiceRBWRiga = 0; }},
        {"RBW 4", [](auto& r) { r.IndiceRBWRiga = 4; }, [](auto& r) { r.IndiceRBWRiga = 0; }},
        {"RBW 16", [](auto& r) { r.IndiceRBWRiga = 16; }, [](auto& r) { r.IndiceRBWRiga = 0; }},
        {"RBW 39 stays", [](auto& r) { r.IndiceRBWRiga = 39; }, Same},
        {"RBW 40", [](auto& r) { r.IndiceRBWRiga = 40; }, [](auto& r) { r.IndiceRBWRiga = 0; }},
        {"RBW -1", [](auto& r) { r.IndiceRBWRiga = -1; }, [](auto& r) { r.IndiceRBWRiga = 0; }},
        {"link 3", [](auto& r) { r.LinkRiga = 3; }, [](auto& r) { r.LinkRiga = 0; }},
        {"link 2 stays", [](auto& r) { r.LinkRiga = 2; }, Same},
        {"untouched fields",
         [](auto& r) {
             // No rule covers these fields, so even unusual values such as -3 must come through
             // unchanged.
             r.TestoPromptRiga = "Connect";
             r.NomeTabFreqRiga = "Tab";
             r.PolarizzazioneRiga = {5, 7};
             r.StepAutoForzato = -3;
         },
         Same},
    });
}

TEST_F(ParSweepTest, EmptyRowIsNeverLookedAt) {
    ScanTabRec tab;
    ScanTabRangeRec& r = tab.RigheScanTab[0];
    // The start frequency stays at its default, which is what makes the row empty. The other
    // fields set here would each be corrected in a used row.
    r.FreqStopRiga = 99999;
    r.PreselRiga = 9;
    r.MinAttRiga = 9;
    r.IndiceRBWRiga = 11;
    r.NomeLimitRiga = "MISSING";
    // Name and grid column count are made valid because the table-wide rules still run; otherwise
    // they would change the table and hide the result.
    tab.NomeTabScan = "T";
    tab.RigheGrigliaScanTab = 1;
    const ScanTabRec prima = tab;
    sweep::ControllaParSweep(tab, ambiente);
    EXPECT_EQ(tab, prima);
}

TEST_F(ParSweepTest, FrequencyRangeAndLoadInput) {
    // The start is corrected before the two are compared. With 20000 and 100 the start becomes
    // 0.00001, the stop is then above it and stays 100. With 500 and 100, or with equal values,
    // both are replaced by the full range 0.00001 to 18000.
    const std::vector<Case> cases = {
        {"start above", [](auto& r) { r.FreqStartRiga = 20000, r.FreqStopRiga = 100; },
         [](auto& r) { r.FreqStartRiga = 0.00001; }},
        {"stop below start", [](auto& r) { r.FreqStartRiga = 500, r.FreqStopRiga = 100; },
         [](auto& r) { r.FreqStartRiga = 0.00001, r.FreqStopRiga = 18000; }},
        {"start equal stop", [](auto& r) { r.FreqStartRiga = 100, r.FreqStopRiga = 100; },
         [](auto& r) { r.FreqStartRiga = 0.00001, r.FreqStopRiga = 18000; }},
        {"stop above", [](auto& r) { r.FreqStopRiga = 20000; },
         [](auto& r) { r.FreqStopRiga = 18000; }},
        {"negative start", [](auto& r) { r.FreqStartRiga = -5; },
         [](auto& r) { r.FreqStartRiga = 0.00001; }},
    };
    verifica(cases);
    // With this switch the same inputs must all come back as they were.
    core::ImpostaRigaComando({"/LOADINPUT"});
    // Reuses the names and inputs above, but expects no correction.
    std::vector<Case> fermi;
    for (const Case& c : cases)
        fermi.push_back({c.name, c.in, Same});
    verifica(fermi);
}

TEST_F(ParSweepTest, PreamplifierByModeTab) {
    struct TabCase {
        int16_t tab;
        int16_t in, out;
    };
    // On the Sweep tab 2 becomes 1, while the archive keeps 2. Both turn 7 and -1 into 0. The
    // other two tabs keep even 7 and -3.
    for (const TabCase c :
         {TabCase{SchedaSweep, 2, 1}, TabCase{SchedaSweep, 7, 0}, TabCase{SchedaSweep, -1, 0},
          TabCase{SchedaSweep, 1, 1}, TabCase{SchedaArchive, 2, 2}, TabCase{SchedaArchive, 7, 0},
          TabCase{SchedaArchive, -1, 0}, TabCase{SchedaAnalyzer, 7, 7},
          TabCase{core::mainwin::TabClick, -3, -3}}) {
        SCOPED_TRACE(::testing::Message() << c.tab << ": " << c.in);
        // The environment belongs to the fixture and keeps its last value, so the tab is set again
        // for each case.
        ambiente.tab = c.tab;
        EXPECT_EQ(dopo([&](auto& r) { r.PreampRiga = c.in; }).PreampRiga, c.out);
    }
}

TEST_F(ParSweepTest, Detectors) {
    using Det = std::array<int16_t, 6>;
    struct DetCase {
        const char* name;
        int16_t accessorio, smart;
        Det in, out;
    };
    // The first detector is kept when it is not zero, even as 2; in the others anything but 0 and
    // 1 is cleared, so {2, 3, -1, 1, 9, 1} becomes {2, 0, 0, 1, 0, 1}. An empty set gets the first
    // detector, except with accessory 5. The smart detector may add the second one: {1, 0, 0, 0,
    // 0, 0} gains it, but {1, 0, 0, 1, 0, 0} does not.
    for (const DetCase c : {
             DetCase{"no detector gets Peak", 0, 0, {0, 0, 0, 0, 0, 0}, {1, 0, 0, 0, 0, 0}},
             DetCase{"odd values", 0, 0, {2, 3, -1, 1, 9, 1}, {2, 0, 0, 1, 0, 1}},
             DetCase{"smart with Peak only", 0, 1, {1, 0, 0, 0, 0, 0}, {1, 1, 0, 0, 0, 0}},
             DetCase{"smart with Peak and Avg", 0, 1, {1, 0, 0, 1, 0, 0}, {1, 0, 0, 1, 0, 0}},
             DetCase{"smart with odd Peak", 0, 1, {2, 0, 0, 1, 0, 0}, {2, 1, 0, 1, 0, 0}},
             DetCase{"mast-table keeps Peak off", 5, 0, {0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0}},
             DetCase{"mast-table smart", 5, 1, {0, 0, 0, 0, 0, 0}, {0, 1, 0, 0, 0, 0}},
         }) {
        SCOPED_TRACE(c.name);
        ambiente.accessorio = c.accessorio;
        const ScanTabRangeRec r = dopo([&](auto& r) {
            r.SmartDetRiga = c.smart;
            // Replaces the whole set, including the first detector that valida() switches on.
            r.DetectorRiga = c.in;
        });
        EXPECT_EQ(r.DetectorRiga, c.out);
    }
    EXPECT_EQ(dopo([](auto& r) { r.SmartDetRiga = 3; }).SmartDetRiga, 0);
}

TEST_F(ParSweepTest, LimitNamesWithoutFileBecomeNone) {
    // The two files differ in the case of name and extension, so the lookups below prove that case
    // is ignored even where the file system tells it apart.
    limite("EN55022.VSL");
    limite("cispr.vsl");
    // A folder with a fitting name must not count as a limit file.
    QDir().mkpath(dir.path() + "/Limits/FOLDER.VSL");
    const QString tolto = QStringLiteral("NONE");
    struct NameCase {
        QString in, out;
    };
    // Blanks around a name and NUL padding after it are ignored in the search, but an accepted
    // name is stored back exactly as it was. A name with a path is refused even though the path
    // leads to an existing file.
    for (const NameCase& c :
         {NameCase{"EN55022", "EN55022"}, NameCase{"en55022", "en55022"},
          NameCase{" CISPR  ", " CISPR  "}, NameCase{"MISSING", tolto}, NameCase{"FOLDER", tolto},
          NameCase{"../Limits/EN55022", tolto}, NameCase{core::NulText(60), tolto},
          NameCase{"", tolto},
          NameCase{"EN55022" + core::NulText(53), "EN55022" + core::NulText(53)}}) {
        SCOPED_TRACE(c.in.toStdString());
        // The name is checked whether the limit is on or off, and losing the name does not switch
        // the limit off.
        for (int16_t acceso : {0, 1}) {
            const ScanTabRangeRec r = dopo([&](auto& r) {
                r.LimitOnRiga = acceso;
                r.NomeLimitRiga = c.in;
                r.Limit2OnRiga = acceso;
                r.NomeLimit2Riga = c.in;
            });
            EXPECT_EQ(r.NomeLimitRiga, c.out);
            EXPECT_EQ(r.NomeLimit2Riga, c.out);
            EXPECT_EQ(r.LimitOnRiga, acceso);
            EXPECT_EQ(r.Limit2OnRiga, acceso);
        }
    }
}

TEST_F(ParSweepTest, MissingLimitsFolderIsCreated) {
    // Confirms that the folder is absent first, otherwise the last check would prove nothing about
    // its creation.
    ASSERT_FALSE(QDir(dir.path() + "/Limits").exists());
    EXPECT_EQ(dopo([](auto& r) { r.NomeLimitRiga = "EN55022"; }).NomeLimitRiga, "NONE");
    EXPECT_TRUE(QDir(dir.path() + "/Limits").exists());
}

TEST_F(ParSweepTest, TableWideFields) {
    struct TabCase {
        const char* name;
        TabEdit in, expected;
    };
    const QString blanks(60, ' ');
    // The order of the corrections shows in mode -1 with count 1: the mode first becomes 1, and
    // mode 1 then raises the count to 2. Mode 2 accepts a count of 1. For the grid position a
    // negative value loses its sign, so -3 becomes 3; 12 is too large and falls back to 0 for the
    // row and 1 for the column, as does -32768, which cannot be negated in 16 bits.
    const std::vector<TabCase> cases = {
        {"mode 1 count 0", [](auto& t) { t.ModoWorstLine = 1, t.NumWorstLine = 0; },
         [](auto& t) { t.NumWorstLine = 2; }},
        {"mode 3", [](auto& t) { t.ModoWorstLine = 3, t.NumWorstLine = 0; },
         [](auto& t) { t.ModoWorstLine = 0; }},
        {"mode -1", [](auto& t) { t.ModoWorstLine = -1, t.NumWorstLine = 1; },
         [](auto& t) { t.ModoWorstLine = 1, t.NumWorstLine = 2; }},
        {"mode -32768", [](auto& t) { t.ModoWorstLine = -32768; },
         [](auto& t) { t.ModoWorstLine = 0; }},
        {"mode 2 count 1 stays", [](auto& t) { t.ModoWorstLine = 2, t.NumWorstLine = 1; },
         [](auto&) {}},
        {"negative counts", [](auto& t) { t.NumWorstLine = -5, t.ValoreRunTab = -3; },
         [](auto& t) { t.NumWorstLine = 0, t.ValoreRunTab = 0; }},
        {"blank name", [&](auto& t) { t.NomeTabScan = blanks; },
         [](auto& t) { t.NomeTabScan = "Untitled"; }},
        {"NUL name", [](auto& t) { t.NomeTabScan = core::NulText(60); },
         [](auto& t) { t.NomeTabScan = "Untitled"; }},
        {"name with blanks stays", [](auto& t) { t.NomeTabScan = " A "; }, [](auto&) {}},
        {"grid row -3", [](auto& t) { t.RigaGrigliaScanTab = -3; },
         [](auto& t) { t.RigaGrigliaScanTab = 3; }},
        {"grid row 12", [](auto& t) { t.RigaGrigliaScanTab = 12; },
         [](auto& t) { t.RigaGrigliaScanTab = 0; }},
        {"grid row -32768", [](auto& t) { t.RigaGrigliaScanTab = -32768; },
         [](auto& t) { t.RigaGrigliaScanTab = 0; }},
        {"grid column 12", [](auto& t) { t.RigheGrigliaScanTab = 12; },
         [](auto& t) { t.RigheGrigliaScanTab = 1; }},
        {"grid column 0", [](auto& t) { t.RigheGrigliaScanTab = 0; },
         [](auto& t) { t.RigheGrigliaScanTab = 1; }},
        {"grid column -4", [](auto& t) { t.RigheGrigliaScanTab = -4; },
         [](auto& t) { t.RigheGrigliaScanTab = 4; }},
        {"grid column -32768", [](auto& t) { t.RigheGrigliaScanTab = -32768; },
         [](auto& t) { t.RigheGrigliaScanTab = 1; }},
    };
    for (const TabCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The rows stay empty and are skipped, so only the table-wide rules act.
        ScanTabRec tab;
        tab.NomeTabScan = "Prova";
        tab.RigheGrigliaScanTab = 1;
        c.in(tab);
        // Copied after the damage, so expected has to state just the corrected fields.
        ScanTabRec atteso = tab;
        c.expected(atteso);
        sweep::ControllaParSweep(tab, ambiente);
        EXPECT_EQ(tab, atteso);
    }
}

// Runs the rules the way the program does, through the installed hook, with the scan grid window
// and the global table in place of a local environment.
class ParSweepHookTest : public sweep::testing::ScanGridTest {
protected:
    void SetUp() override {
        ScanGridTest::SetUp();
        ASSERT_TRUE(dir.isValid());
        // Points the base folder at the temporary one, so that the Limits folder the rules create
        // ends up there.
        core::InizializzaCostanti(dir.path());
    }
    QTemporaryDir dir;
};

TEST_F(ParSweepHookTest, SweepEntryRunsTheRulesOnTheProgramsTable) {
    // Fills the hooks; the assertion that follows stops the test before an empty one is called.
    sweep::InstallCalls();
    ASSERT_TRUE(shell::sweepEntryHooks().ControllaParSweep);
    riga(0).PreampRiga = 2;
    riga(0).HoldTimeRiga = 50000;
    riga(0).DetectorRiga[0] = 0;
    riga(1).PreampRiga = 2;
    // Differs from the 30000 used above, which shows that the hook takes the limit from the
    // receiver link: 50000 comes back as 40000.
    rxlink::HoldTimeMaxScanTab = 40000;
    // With accessory 5 the first detector switched off above must stay off; without it the rules
    // would set it to 1.
    core::g::ParComuniRec.Accessorio = 5;
    win->setTab(core::mainwin::TabSweep);
    shell::sweepEntryHooks().ControllaParSweep();
    EXPECT_EQ(riga(0).PreampRiga, 1);
    EXPECT_EQ(riga(0).HoldTimeRiga, 40000);
    EXPECT_EQ(riga(0).DetectorRiga[0], 0);
    win->setTab(core::mainwin::TabSweepsArchive);
    // Set again because the run on the Sweep tab applied its own preamplifier rule. The tab is
    // read at each call, so 2 is now kept.
    riga(1).PreampRiga = 2;
    shell::sweepEntryHooks().ControllaParSweep();
    EXPECT_EQ(riga(1).PreampRiga, 2);
    EXPECT_EQ(core::g::ScanTabRec.NomeTabScan, "Untitled");
    EXPECT_TRUE(QDir(core::g::DirBase + "Limits").exists());
}

} // namespace
