// The custom limit and margin of the smart detector: the merge of two limits, the pre-sweep
// check of their size, and what a run sends row by row, against the receiver emulator.

#include "sweep/checks/limit_programming.h"

#include "core/globals.h"
#include "core/startup.h"
#include "link/testing/rxsim_link.h"
#include "link/transport.h"
#include "platform/testing/fake_dialogs.h"
#include "scantab/tests/scan_tab_test_window.h"
#include "tables/lim_fac_rec.h"
#include "tools/rxsim/testing/rxsim_process.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <utility>
#include <vector>

namespace {

using core::False;
using core::True;
using platform::MsgResult;
using platform::testing::fakeDialogs;
using Punti = std::vector<std::pair<float, int16_t>>;

// The reference goes into the global table itself, so what a test writes through it is what the
// sweep functions later look up by zero-based row number.
core::ScanTabRangeRec& riga(int r) {
    return core::g::ScanTabRec.RigheScanTab[size_t(r)];
}

// Levels are in hundredths: 6650 written here reaches the receiver as 66.5. The file goes below
// DirBase, so the base directory must be set before the first call. Writing the same name again
// replaces the file.
void scriviLimite(const QString& nome, const Punti& punti) {
    tables::LimFacRec rec;
    for (size_t i = 0; i < punti.size(); ++i) {
        rec.Freq[i] = punti[i].first;
        rec.Liv[i] = punti[i].second;
    }
    // Opening a file for writing does not create its directory. mkpath also succeeds when the
    // directory exists, so repeated calls work.
    QDir(core::g::DirBase).mkpath("Limits");
    QFile f(QDir(core::g::DirBase).filePath("Limits/" + nome + ".VSL"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(tables::ScriviLimFacRec(rec));
}

/// A used row with the smart detector and limit 1 on; `lim2` makes it a double smart detector
/// (Peak, QPeak, Avg).
void rigaSD(int r, const QString& lim1, float margine, const QString& lim2 = {}) {
    core::ScanTabRangeRec& row = riga(r);
    row.FreqStartRiga = 0.15;
    row.FreqStopRiga = 30;
    row.SmartDetRiga = 1;
    row.LimitOnRiga = 1;
    row.DetectorRiga = lim2.isEmpty() ? std::array<int16_t, 6>{1, 0, 0, 0, 0, 0}
                                      : std::array<int16_t, 6>{1, 1, 0, 1, 0, 0};
    row.NomeLimitRiga = lim1;
    // A single limit is stored as the name "NONE" in the second field, not as an empty string.
    row.NomeLimit2Riga = lim2.isEmpty() ? QStringLiteral("NONE") : lim2;
    row.MargineRiga = margine;
}

// 5 MHz is listed twice on purpose: the two levels, 56 and 50, form a vertical step that the merge
// has to keep as two entries.
const Punti Gradino1 = {{150e3f, 6600}, {5e6f, 5600}, {5e6f, 5000}, {30e6f, 5000}};
// Shares both end frequencies with Gradino1 but adds a point at 1 MHz, which forces the merge to
// work out a level for limit 1 there.
const Punti Gradino2 = {{150e3f, 5600}, {1e6f, 5000}, {5e6f, 4600}, {5e6f, 4000}, {30e6f, 4000}};

class LimitFilesTest : public ::testing::Test {
protected:
    // The globals are reset first, then initialised from the temporary directory, and only then
    // are the limit files written, because scriviLimite depends on DirBase.
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        core::g::Reset();
        core::InizializzaCostanti(dir.path());
        fakeDialogs().clear();
        scriviLimite("STEP1", Gradino1);
        scriviLimite("STEP2", Gradino2);
        scriviLimite("SHORT", {{150e3f, 6600}, {18e6f, 5000}});
        scriviLimite("ONEFREQ", {{1e6f, 6000}, {1e6f, 5000}});
    }
    void TearDown() override { fakeDialogs().verifyAllConsumed(); }

    QTemporaryDir dir;
};

TEST_F(LimitFilesTest, MergeKeepsBothStepsAndInterpolatesMissingFrequencies) {
    rigaSD(0, " STEP1 ", 6, "STEP2");
    sweep::ElencoFreqLimDSD elenco;
    int16_t ok = False;
    // At 1 MHz limit 1 falls from 6600 by 1000 * ln(1/0.15) / ln(5/0.15), that is 1000 * 0.541,
    // which rounds to 6059. The blanks around the first name must not stop its file from being
    // found.
    sweep::CreaElencoFreqLimDSD(0, elenco, ok);
    ASSERT_EQ(ok, True);
    EXPECT_EQ(elenco.Freq, (std::vector<float>{150e3f, 1e6f, 5e6f, 5e6f, 30e6f}));
    // Limit 1 has no 1 MHz point: log interpolation between 150 kHz and 5 MHz.
    EXPECT_EQ(elenco.Liv1, (std::vector<int16_t>{6600, 6059, 5600, 5000, 5000}));
    EXPECT_EQ(elenco.Liv2, (std::vector<int16_t>{5600, 5000, 4600, 4000, 4000}));
}

TEST_F(LimitFilesTest, LimitsThatCannotBeCombined) {
    const std::pair<const char*, const char*> cases[] = {
        {"STEP1", "SHORT"},   // 30 MHz against 18 MHz at the top
        {"STEP1", "ONEFREQ"}, // one frequency only
        {"STEP1", "MISSING"}, // no file: no points
    };
    for (const auto& [a, b] : cases) {
        SCOPED_TRACE(b);
        rigaSD(0, a, 6, b);
        sweep::ElencoFreqLimDSD elenco;
        // Starts at the opposite of the expected result, so a call that leaves the flag untouched
        // fails the test.
        int16_t ok = True;
        sweep::CreaElencoFreqLimDSD(0, elenco, ok);
        EXPECT_EQ(ok, False);
    }
}

class SizeCheckTest : public LimitFilesTest {
protected:
    void SetUp() override {
        LimitFilesTest::SetUp();
        // The loop puts points 0 to 15 in the first list and just point 16 in the second. The
        // insert below then places the sixteen in front, so the longer list stays in ascending
        // frequency.
        Punti sedici, diciassette;
        for (int i = 0; i < 17; ++i)
            (i < 16 ? sedici : diciassette).push_back({float(150e3 + 1e6 * i), int16_t(6000 - i)});
        diciassette.insert(diciassette.begin(), sedici.begin(), sedici.end());
        scriviLimite("P16", sedici);
        scriviLimite("P17", diciassette);
        win = std::make_unique<scantab::testing::ScanTabTestWindow>();
        grid = win->gridScanTab;
        grid->SetRows(11);
        grid->SetCols(13);
    }
    // Takes a line counted from 1, while the item rows count from 0. The mark is a bold font in
    // column 3, and a cell without an item counts as unmarked.
    bool marcata(int line) const {
        const QTableWidgetItem* item = grid->item(line - 1, 3);
        return item && item->font().bold();
    }

    std::unique_ptr<scantab::testing::ScanTabTestWindow> win;
    FlexGrid* grid = nullptr;
};

TEST_F(SizeCheckTest, FirstFindingDecidesTheMessageAndEveryFaultyRowIsMarked) {
    const QString troppi = QStringLiteral("Too many points in the limit\rMax 16 points");
    const QString pochi = QStringLiteral("Too few limit frequencies\rMin 2 different frequencies");
    struct Case {
        std::vector<std::pair<QString, QString>> righe; // limit 1, limit 2 ("" single)
        QString messaggio;                              // "" passes
        std::vector<int> marcate;                       // grid lines
    };
    // Sixteen points still pass and seventeen do not. The message need not belong to the topmost
    // faulty row: in the third case row 1 cannot be combined and row 2 has one frequency, yet the
    // text is about the 17 points of row 3.
    const Case cases[] = {
        {{{"P16", ""}, {"STEP1", "STEP2"}}, "", {}},
        {{{"P16", ""}, {"P17", ""}}, troppi, {2}},
        {{{"STEP1", "SHORT"}, {"ONEFREQ", ""}, {"P17", ""}}, troppi, {1, 2, 3}},
        {{{"STEP1", "SHORT"}, {"ONEFREQ", ""}}, pochi, {1, 2}},
        {{{"STEP1", "SHORT"}}, "Cannot combine the limit", {1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.messaggio.toStdString());
        // Empties the table so that rows of a longer earlier case are not checked again in a
        // shorter one.
        core::g::ScanTabRec = {};
        for (size_t r = 0; r < c.righe.size(); ++r)
            rigaSD(int(r), c.righe[r].first, 6, c.righe[r].second);
        // The expected box has to be queued before the check runs, since the check shows it during
        // the call.
        if (!c.messaggio.isEmpty())
            fakeDialogs().expectMsgBox(c.messaggio, MsgResult::OK);
        int16_t ok = 1;
        sweep::ControlloNMaxPuntiLimSD(ok, grid);
        EXPECT_EQ(ok, c.messaggio.isEmpty() ? True : False);
        for (int line = 1; line <= int(c.righe.size()); ++line)
            EXPECT_EQ(marcata(line), std::count(c.marcate.begin(), c.marcate.end(), line) == 1)
                << line;
        fakeDialogs().verifyAllConsumed();
    }
}

class LimitProgrammingRxSimTest : public ::testing::Test {
protected:
    // The emulator must be running before it is tied to COM1, and the port can be opened only
    // after that. TearDown goes the other way and closes the port before stopping the emulator.
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        rxlink::testing::PreparaLinkReale(dir.path());
        fakeDialogs().clear();
        ASSERT_TRUE(sim.start("VR41")) << sim.errorString().toStdString();
        rxlink::testing::CollegaRxSimSuCOM1(sim);
        ASSERT_TRUE(rxlink::ApriPortaRx(false));
        // The levels cover one decimal, two decimals and a value between -1 and 0, so the number
        // format in the commands is tested too.
        scriviLimite("EN55011", {{150e3f, 6650}, {5e6f, 5627}, {5e6f, 5000}, {30e6f, -50}});
        scriviLimite("TWO", {{150e3f, 6000}, {1e9f, 5000}});
        scriviLimite("STEP1", Gradino1);
        scriviLimite("STEP2", Gradino2);
    }
    void TearDown() override {
        rxlink::ChiudiPortaRx();
        sim.stop();
        core::g::AbortRx = False;
        fakeDialogs().verifyAllConsumed();
    }

    /// The commands the emulator took for the row.
    QList<QByteArray> programma(int r) {
        // The emulator's list keeps growing through a test, so the count taken before the call
        // marks where this row's commands begin.
        const qsizetype prima = sim.receivedCommands().size();
        QString nome;
        int16_t on = 0;
        EXPECT_EQ(sweep::ProgrammaLimitiSweep(nullptr, False, int16_t(r), stato, nome, on), True);
        return sim.receivedCommands().mid(prima);
    }

    QTemporaryDir dir;
    rxsim::testing::RxSimProcess sim;
    // Carried from one programma() call to the next within a test, which is what lets a later row
    // send just the differences. Each test gets a fresh one with its fixture.
    sweep::LimitiProgrammatiSweep stato;
    QWidget w;
};

TEST_F(LimitProgrammingRxSimTest, RowsSendOnlyWhatDiffersFromTheReceiver) {
    rigaSD(0, " EN55011 ", 6);
    rigaSD(1, "EN55011", 6);
    rigaSD(2, "NONE", 6);
    // From here on the margin stays at 6.5, so this row alone sends a new #SLIM and the following
    // rows send points and a name.
    rigaSD(3, "EN55011", 6.5f);
    rigaSD(4, "TWO", 6.5f);
    rigaSD(5, "STEP1", 6.5f, "STEP2");
    rigaSD(6, "STEP1", 6.5f);
    using L = QList<QByteArray>;
    EXPECT_EQ(programma(0), (L{"#SLIW0,150000;66.5*", "#SLIW1,5000000;56.27*", "#SLIW2,5000000;50*",
                               "#SLIW3,3E+07;-0.5*", "#SLIEEN55011*", "#SLIM6*"}));
    EXPECT_EQ(programma(1), L{});
    // A row without a limit sends nothing and also leaves the remembered state alone: the next row
    // uses EN55011 again and has to send just its margin.
    EXPECT_EQ(programma(2), L{});
    EXPECT_EQ(programma(3), L{"#SLIM6.5*"});
    // Two points go out as three; the loaded table keeps its entry 2 empty.
    EXPECT_EQ(programma(4),
              (L{"#SLIW0,150000;60*", "#SLIW1,1E+09;50*", "#SLIW2,1E+09;50*", "#SLIETWO*"}));
    EXPECT_EQ(core::g::LimFacTab[1].Freq[2], 0.0f);
    EXPECT_EQ(core::g::LimFacTab[1].Liv[2], 0);
    // The merged list is named after limit 1 only.
    EXPECT_EQ(programma(5),
              (L{"#SLDW0,150000;66,56*", "#SLDW1,1000000;60.59,50*", "#SLDW2,5000000;56,46*",
                 "#SLDW3,5000000;50,40*", "#SLDW4,3E+07;50,40*", "#SLIESTEP1*"}));
    // Same limit 1 but a single limit now: the receiver's merged list must not judge it.
    EXPECT_EQ(programma(6), (L{"#SLIW0,150000;66*", "#SLIW1,5000000;56*", "#SLIW2,5000000;50*",
                               "#SLIW3,3E+07;50*", "#SLIESTEP1*"}));
}

TEST_F(LimitProgrammingRxSimTest, ScanTableNamesAreFilteredForTheCommand) {
    // The file is stored and found under the full name. The comma and semicolon are dropped only
    // in the command, giving EN55011BQP.
    scriviLimite("EN55011,B;QP", {{150e3f, 6000}, {30e6f, 5000}, {30e6f, 4000}});
    rigaSD(0, "EN55011,B;QP", 3);
    const QList<QByteArray> sent = programma(0);
    // Stops the test here on an empty list, because last() below needs at least one element.
    ASSERT_FALSE(sent.isEmpty());
    EXPECT_TRUE(sent.contains("#SLIEEN55011BQP*"));
    EXPECT_EQ(sent.last(), "#SLIM3*");
}

TEST_F(LimitProgrammingRxSimTest, AbortEndsTheRunAndNothingCountsAsProgrammed) {
    rigaSD(0, "EN55011", 6);
    core::g::AbortRx = True;
    QString nome;
    int16_t on = 0;
    EXPECT_EQ(sweep::ProgrammaLimitiSweep(&w, False, 0, stato, nome, on), False);
    EXPECT_EQ(stato.TipoLimite, 0);
    EXPECT_EQ(stato.NomeLimite, QString());
    EXPECT_EQ(stato.Margine, -1.0f);
    core::g::AbortRx = False;
    // Six commands are the whole programme of the row: four points, the name and the margin.
    // Anything less would mean the aborted run had been remembered.
    EXPECT_EQ(programma(0).size(), 6);
}

TEST_F(LimitProgrammingRxSimTest, UncombinableRowIsRefusedWithoutSending) {
    scriviLimite("SHORT", {{150e3f, 6600}, {18e6f, 5000}});
    rigaSD(0, "STEP1", 6, "SHORT");
    fakeDialogs().expectMsgBox("Cannot combine the limit", MsgResult::OK);
    // Counted directly instead of through programma(), which expects the call to succeed.
    const qsizetype prima = sim.receivedCommands().size();
    QString nome;
    int16_t on = 0;
    EXPECT_EQ(sweep::ProgrammaLimitiSweep(nullptr, False, 0, stato, nome, on), False);
    EXPECT_EQ(sim.receivedCommands().size(), prima);
}

// Without mast mode the row decides, even though the positioner option is 1. In mast mode option 0
// gives "NONE" and off, and option 1 gives the positioner's name. Both names come back without
// their blanks.
TEST(LimitSelection, MastTableModeUsesThePositionerLimit) {
    core::g::Reset();
    riga(0).NomeLimitRiga = QStringLiteral(" ROW ");
    riga(0).LimitOnRiga = 1;
    core::g::ParComuniRec.NomeLimitMT = QStringLiteral(" MAST ");
    const struct {
        int16_t mast, opzione;
        const char* nome;
        int16_t on;
    } cases[] = {{False, 1, "ROW", 1}, {True, 0, "NONE", 0}, {True, 1, "MAST", 1}};
    for (const auto& c : cases) {
        core::g::ParComuniRec.NumFreqLimMT = c.opzione;
        QString nome;
        // A value no case expects, so each case shows that the call really sets the flag.
        int16_t on = -5;
        sweep::DeterminaLimSelSweep(c.mast, 0, nome, on);
        EXPECT_EQ(nome.toStdString(), c.nome);
        EXPECT_EQ(on, c.on);
    }
}

} // namespace
