// The checks before a sweep on the running program, against the receiver emulator: what the
// operator sees (messages, marked cells) and what the table becomes, for each kind of refusal,
// correction and question.

#include "app/install_calls.h"
#include "core/globals.h"
#include "core/scan_tab_rec.h"
#include "link/lt52_replies.h"
#include "platform/flex_grid.h"
#include "platform/testing/fake_dialogs.h"
#include "platform/xp_button.h"
#include "scantab/main_window_controls.h"
#include "scantab/rows.h"
#include "shell/sweep_entry.h"
#include "shell/tests/rxsim_start_fixture.h"
#include "sweep/checks/original_hold_times.h"
#include "sweep/checks/pre_sweep_checks.h"
#include "sweep/tests/sweep_run_fixture.h"
#include "sweep/tests/test_bytes.h"
#include "tables/lim_fac_rec.h"

#include <QDir>
#include <QFile>
#include <QTableWidgetItem>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <set>
#include <utility>

namespace sweep {
namespace {

using core::False;
using core::True;
using platform::MsgResult;
using platform::testing::fakeDialogs;
using Cell = std::pair<int, int>;

// The CISPR bandwidths of the conducted and the radiated band.
constexpr int16_t IndiceRBW120kHz = 1;
using sweep::testing::IndiceRBW9kHz;

/// Row r used from start to stop (MHz) with the table's defaults.
core::ScanTabRangeRec& riga(int r, double start, double stop) {
    // The defaults go in first because the assignments below override them; in the other order the
    // row's range and times would be lost.
    scantab::DefaultRigaScanTab(int16_t(r));
    core::ScanTabRangeRec& t = core::g::ScanTabRec.RigheScanTab[size_t(r)];
    t.FreqStartRiga = start;
    t.FreqStopRiga = stop;
    // Only the stop frequency decides, and 30 itself still counts as conducted. So 0.15 to 30 gets
    // the 9 kHz bandwidth and a 0.004 step, 30 to 1000 gets 120 kHz and 0.04, and a row from 0.15
    // to 1000 is set up as radiated.
    const bool condotta = stop <= 30;
    t.IndiceRBWRiga = condotta ? IndiceRBW9kHz : IndiceRBW120kHz;
    t.StepAuto = 0;
    t.FreqStepRiga = condotta ? 0.004 : 0.04;
    t.HoldTimeRiga = 10;
    t.HoldTimePeakRiga = 10;
    // The reference points into the global table, so a scenario can spoil a single field in the
    // same statement, as in riga(0, 0.15, 30).IndiceRBWRiga = 0.
    return t;
}

/// A limit file of two points over the conducted band in Limits/; returns its name.
QString ScriviLimite(const QString& nome) {
    tables::LimFacRec limite;
    // Frequencies are in Hz here, while the rows use MHz: 150e3 to 30e6 is the same band as 0.15
    // to 30.
    limite.Freq[0] = 150e3f;
    limite.Liv[0] = 6600;
    limite.Freq[1] = 30e6f;
    limite.Liv[1] = 5000;
    // QFile::open does not create missing folders, so the path has to exist before the file is
    // opened.
    QDir().mkpath(core::g::DirBase + "Limits");
    QFile f(core::g::DirBase + "Limits/" + nome + ".VSL");
    // An ASSERT cannot be used in a function that returns a value, so a failed open is recorded
    // and the function carries on.
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(tables::ScriviLimFacRec(limite));
    // The file is closed when f goes out of scope, so its contents are on disk by the time a
    // caller uses the name.
    return nome;
}

/// Six conducted rows, each with a limit of its own.
void SeiRigheConLimite() {
    for (int r = 0; r < 6; ++r) {
        // The rows run 0.15 to 4, 4.15 to 8 and so on up to 20.15 to 24. They neither overlap nor
        // leave the conducted band, so neither of those two questions can come before the one
        // about limits.
        core::ScanTabRangeRec& t = riga(r, 0.15 + r * 4, 4 + r * 4);
        t.LimitOnRiga = 1;
        // Names L0 to L5 give six different limits, one more than the five that pass without a
        // question.
        t.NomeLimitRiga = ScriviLimite("L" + QString::number(r));
    }
}

// Drives the real program against the emulator. A test calls entraInSweep first, then fills the
// global table, calls mostra so that the grid matches it, and only then runs the checks, whose
// effect is read back through marcate and messaggi.
class PreSweepChecksTest : public shell::testing::RxSimStartTest {
protected:
    void SetUp() override {
        RxSimStartTest::SetUp();
        app::InstallCalls();
    }
    void TearDown() override {
        // An expected message box that never appeared fails the test here, even when the result
        // and the marks were right.
        fakeDialogs().verifyAllConsumed();
        RxSimStartTest::TearDown();
    }

    /// The program started against the emulator as `modello`, on the Sweep tab.
    void entraInSweep(const char* modello, const QStringList& argomenti = {}) {
        // A fatal failure inside avvia only leaves avvia; the macro makes this method return as
        // well. Callers wrap entraInSweep in the same way for the same reason.
        ASSERT_NO_FATAL_FAILURE(avvia(modello, argomenti));
        clickTab(shell::testing::Sweep);
        // The wait keeps the event loop running, so the tab change can complete; it gives up after
        // AttesaMs.
        ASSERT_TRUE(QTest::qWaitFor([this] { return tabAttivo(shell::testing::Sweep); },
                                    shell::testing::AttesaMs));
    }

    /// The grid shows the table as the operator left it.
    void mostra() {
        // The tests write rows straight into the record, so the number of grid lines has to be
        // worked out again before the hook draws them.
        core::g::ScanTabRec.RigheGrigliaScanTab = int16_t(scantab::ContaRigheUsate());
        shell::sweepEntryHooks().VisDatiScanTabSweep();
    }

    /// The checks as Execute runs them, after its press has cleared any abort left over.
    int16_t controlla() {
        core::g::AbortRx = False;
        float release = 0;
        // Starts at 7 rather than False, so checks that ended without writing a result could not
        // pass for a refusal.
        int16_t risultato = 7;
        ControlliSweep(release, risultato);
        return risultato;
    }

    FlexGrid* grid() const { return scantab::mw::GridScanTab(); }
    // A cell counts as marked when its font is bold. Cells are given as grid line and column with
    // the headings at 0, while the items beneath count from 0 without headings, so {1, 6} is read
    // from item(0, 5).
    std::set<Cell> marcate() const {
        std::set<Cell> celle;
        FlexGrid* g = grid();
        for (int line = 1; line < g->Rows(); ++line)
            for (int col = 1; col < g->Cols(); ++col)
                if (const QTableWidgetItem* item = g->item(line - 1, col - 1);
                    item && item->font().bold())
                    celle.insert({line, col});
        return celle;
    }
    // Lists the text of each recorded box in the order shown, counting from the last clear().
    QStringList messaggi() const {
        QStringList testi;
        for (const auto& c : fakeDialogs().calls())
            testi << c.text;
        return testi;
    }
};

/// What the operator is shown and answers, in order.
struct Risposta {
    QString testo;
    MsgResult risposta = MsgResult::OK;
};

// One table, the dialogs it should raise and the state it should leave. The table and the final
// expectations are functions because the list is built before the program starts, when writing to
// the globals would be too early.
struct Scenario {
    const char* nome;
    const char* modello;
    QStringList argomenti;
    std::function<void()> tabella;
    std::vector<Risposta> dialoghi;
    std::set<Cell> marcate;
    int16_t risultato;
    /// What the checks left in the table and the settings.
    std::function<void()> dopo = [] {};
};

using sweep::testing::CR;

// Built once to count the scenarios and again inside each test, so building it must not change any
// state. Texts such as the ZF27 warning are fetched at that moment, before the receiver is
// started.
std::vector<Scenario> scenari() {
    return {
        {"a sweepable table passes, its steps saved",
         "VR41",
         {},
         [] { riga(0, 0.15, 30); },
         {},
         {},
         True,
         [] {
             // The loop covers the whole table, so rows the scenario did not fill must also have
             // their step saved.
             for (const auto& r : core::g::ScanTabRec.RigheScanTab)
                 EXPECT_EQ(r.StepAutoForzato, r.FreqStepRiga);
         }},
        {"a bandwidth the receiver lacks is refused and marked",
         "VR41",
         {},
         [] { riga(0, 0.15, 30).IndiceRBWRiga = 0; },
         {{"RBW not available"}},
         {{1, 6}},
         False},
        {"mixed conducted and radiated rows: No ends at the question",
         "VR41+VX23",
         {},
         [] {
             // The rows only touch at 30 MHz, so the overlap question stays out and the mix of
             // bands is the sole reason to ask.
             riga(0, 0.15, 30);
             riga(1, 30, 1000);
         },
         {{"Scan tab with range conducted and range radiated; Proceed anyway?", MsgResult::No}},
         {},
         False},
        {"mixed conducted and radiated rows: Yes goes on",
         "VR41+VX23",
         {},
         [] {
             riga(0, 0.15, 30);
             riga(1, 30, 1000);
         },
         {{"Scan tab with range conducted and range radiated; Proceed anyway?", MsgResult::Yes}},
         {},
         True},
        {"a row beyond the range is refused",
         "VR41",
         {},
         [] { riga(0, 0.15, 1000); },
         {{"Start/Stop Frequency Error"}},
         {{1, 1}, {1, 2}},
         False},
        {"/NOCONTFREQ goes on after the range message",
         "VR41",
         {"/NOCONTFREQ"},
         [] { riga(0, 0.15, 1000); },
         {{"Start/Stop Frequency Error"}},
         {},
         True},
        {"overlapping rows: No ends",
         "VR41",
         {},
         [] {
             // The rows share 5 to 10 MHz and are both conducted. Start and stop of both rows are
             // marked whatever the answer: the scenario with Yes expects the same four cells.
             riga(0, 0.15, 10);
             riga(1, 5, 30);
         },
         {{"Warning: Overlapping frequencies." + CR + "Do you want to continue?", MsgResult::No}},
         {{1, 1}, {1, 2}, {2, 1}, {2, 2}},
         False},
        {"overlapping rows: Yes goes on",
         "VR41",
         {},
         [] {
             riga(0, 0.15, 10);
             riga(1, 5, 30);
         },
         {{"Warning: Overlapping frequencies." + CR + "Do you want to continue?", MsgResult::Yes}},
         {{1, 1}, {1, 2}, {2, 1}, {2, 2}},
         True},
        {"the mast-table measures a single row",
         "VR41",
         {},
         [] {
             // These rows touch at 10 MHz and would otherwise be acceptable; the accessory alone
             // makes the second row a fault. No cell is marked, since the fault is in the number
             // of rows.
             core::g::ParComuniRec.Accessorio = 5;
             riga(0, 0.15, 10);
             riga(1, 10, 30);
         },
         {{"Mast-Table permits a single line scan-table"}},
         {},
         False},
        {"the mast-table has no smart detector",
         "VR41",
         {},
         [] {
             core::g::ParComuniRec.Accessorio = 5;
             core::ScanTabRangeRec& r = riga(0, 0.15, 30);
             r.SmartDetRiga = 1;
             r.LimitOnRiga = 1;
             r.NomeLimitRiga = ScriviLimite("Class B");
         },
         {{"Smart Detector not available with Mast-Table"}},
         {{1, 4}},
         False},
        {"without the mast-table every used row measures Peak",
         "VR41",
         {},
         [] { riga(0, 0.15, 30).DetectorRiga = {0, 1, 0, 0, 0, 0}; },
         {},
         {},
         True,
         [] { EXPECT_EQ(core::g::ScanTabRec.RigheScanTab[0].DetectorRiga[0], 1); }},
        {"a TQ60 gets its generator switched off",
         "TQ60",
         {"/NOCONTROLRS232"},
         [] {
             // Same setup as the TQ70 scenario, with only the model changed: here UscitaRF goes
             // from 1 to 0 without a message, there it stays 1.
             riga(0, 0.15, 30);
             core::g::ParComuniRec.UscitaRF = 1;
         },
         {},
         {},
         True,
         [] { EXPECT_EQ(core::g::ParComuniRec.UscitaRF, 0); }},
        {"a TQ70 keeps its generator",
         "TQ70",
         {"/NOCONTROLRS232"},
         [] {
             riga(0, 0.15, 30);
             core::g::ParComuniRec.UscitaRF = 1;
         },
         {},
         {},
         True,
         [] { EXPECT_EQ(core::g::ParComuniRec.UscitaRF, 1); }},
        {"Cancel on the ZF27's RF-output warning ends with tracking on",
         "ZF27",
         {},
         [] {
             // Tracking starts at 0, so finding 1 afterwards proves the checks set it. The change
             // stays although Cancel ends them with False.
             riga(0, 0.15, 30);
             core::g::ParComuniRec.MetodoZF27 = 1;
             core::g::ParComuniRec.UscitaRF = 1;
             core::g::ParComuniRec.Tracking = 0;
         },
         {{rxlink::DetMsgRFOutZF27(), MsgResult::Cancel}},
         {},
         False,
         [] { EXPECT_EQ(core::g::ParComuniRec.Tracking, 1); }},
        {"more than five limits: No ends",
         "VR41",
         {},
         [] { SeiRigheConLimite(); },
         {{" More than 5 limits" + CR + "Proceed anyway?", MsgResult::No}},
         {},
         False},
        {"more than five limits: Yes goes on",
         "VR41",
         {},
         [] { SeiRigheConLimite(); },
         {{" More than 5 limits" + CR + "Proceed anyway?", MsgResult::Yes}},
         {},
         True},
        {"a minimum attenuation above the receiver's maximum",
         "VR41",
         {},
         [] { riga(0, 0.15, 30).MinAttRiga = 5; },
         {{"Zorvik VR41 Max Attenuation is 35 dB." + CR + "                Cannot set Min Att"}},
         {{1, 7}},
         False},
        {"the preselector stays on above 1000 MHz",
         "VR41+VX23",
         {},
         [] { riga(0, 30, 3000).PreselRiga = 0; },
         {{"Pre Sel always on above 1000 MHz"}},
         {{1, 9}},
         False},
        {"the preamplifier of the VX28 above 20 dB attenuation",
         "VR41+VX28",
         {},
         [] {
             // The conflict is between two settings of the row, so both cells are marked: column 7
             // for the attenuation, as in the minimum attenuation scenario, and column 8 beside
             // it.
             core::ScanTabRangeRec& r = riga(0, 6100, 7000);
             r.PreampRiga = 1;
             r.MinAttRiga = 3;
         },
         {{"Pre Amp is OFF when attenuation > 20 dB"}},
         {{1, 7}, {1, 8}},
         False},
        {"the operator declines the measure's name",
         "VR41",
         {},
         [] {
             // The folder Sweep/Emission already exists, so the name Emission.EST collides once
             // its extension is dropped. The first No refuses the new name Emission_000 and leads
             // to the second question; the second No ends the checks.
             riga(0, 0.15, 30);
             core::g::ParComuniRec.AvvisoSovrascrittura = True;
             core::g::ParStandRec.NomeScanTab = QStringLiteral("Emission.EST");
             QDir().mkpath(core::g::DirBase + "Sweep/Emission");
         },
         {{"Sweep Emission already exists." + CR + "Rename in Emission_000?", MsgResult::No},
          {"Replace it?", MsgResult::No}},
         {},
         False},
    };
}

// The parameter is an index into scenari(), not the scenario itself, so a failure is recognised by
// the name given to SCOPED_TRACE.
class PreSweepScenarioTest : public PreSweepChecksTest,
                             public ::testing::WithParamInterface<size_t> {};

TEST_P(PreSweepScenarioTest, MessagesMarksTableAndResult) {
    // Has to be a copy: the vector returned by scenari() is gone at the end of this statement, and
    // a reference into it would dangle.
    const Scenario s = scenari()[GetParam()];
    SCOPED_TRACE(s.nome);
    ASSERT_NO_FATAL_FAILURE(entraInSweep(s.modello, s.argomenti));
    scantab::AzzeraScanTab();
    s.tabella();
    mostra();
    // Boxes recorded while the program started are dropped, so that messaggi() holds only those of
    // the checks.
    fakeDialogs().clear();
    for (const Risposta& r : s.dialoghi)
        fakeDialogs().expectMsgBox(r.testo, r.risposta);
    EXPECT_EQ(controlla(), s.risultato);
    QStringList attesi;
    for (const Risposta& r : s.dialoghi)
        attesi << r.testo;
    // Joining the texts compares their number and order in one go, and a failure prints both
    // sequences in full.
    EXPECT_EQ(messaggi().join(" | ").toStdString(), attesi.join(" | ").toStdString());
    EXPECT_EQ(marcate(), s.marcate);
    s.dopo();
}

// The range follows the size of the list, so a new scenario is run as soon as it is added there.
INSTANTIATE_TEST_SUITE_P(Scenarios, PreSweepScenarioTest,
                         ::testing::Range(size_t(0), scenari().size()));

// Goes through the Execute button instead of calling the checks directly, so that it also covers
// what the press does before and after them.
TEST_F(PreSweepChecksTest, ExecuteKeepsTheMarksOfARefusalUntilItIsPressedAgain) {
    ASSERT_NO_FATAL_FAILURE(entraInSweep("VR41"));
    scantab::AzzeraScanTab();
    riga(0, 0.15, 10);
    riga(1, 10, 30).IndiceRBWRiga = 0;
    mostra();
    XPButton* esegui = scantab::mw::CMBExecuteSweep();
    // Ends the test before a null button is used, or a disabled one is clicked to no effect.
    ASSERT_TRUE(esegui && esegui->isEnabled());
    fakeDialogs().clear();
    fakeDialogs().expectMsgBox("RBW not available", MsgResult::OK);
    QTest::mouseClick(esegui, Qt::LeftButton);
    EXPECT_EQ(marcate(), (std::set<Cell>{{2, 6}}));

    // Only the record is corrected. The grid is not drawn again by the test, so the old mark can
    // disappear only through the second press.
    core::g::ScanTabRec.RigheScanTab[1].IndiceRBWRiga = IndiceRBW9kHz;
    fakeDialogs().clear();
    // The table now passes and the run measures it.
    sim.send(QStringLiteral("sweep stream on"));
    // The emulator gets its orders before the click, because that press goes on to measure.
    sim.send(QStringLiteral("analyzer pace fast"));
    QTest::mouseClick(esegui, Qt::LeftButton);
    EXPECT_TRUE(marcate().empty());
    EXPECT_TRUE(fakeDialogs().calls().isEmpty());
    EXPECT_EQ(NomeMisuraSweep, QStringLiteral("Untitled"));
}

TEST(OriginalHoldTimes, ARunPutsBackTheWholeMillisecondsSaved) {
    // There is no fixture here, so the test itself clears what earlier tests left in the global
    // table.
    core::g::ScanTabRec = {};
    auto& righe = core::g::ScanTabRec.RigheScanTab;
    righe[0].HoldTimeRiga = 2.5f;
    righe[0].HoldTimePeakRiga = 3.5f;
    righe[9].HoldTimeRiga = 100.4f;
    InizializzaHTOriginale();
    // The saved values are overwritten with others, so the expectations below can hold only if
    // they are really put back.
    righe[0].HoldTimeRiga = 500;
    righe[0].HoldTimePeakRiga = 500;
    righe[9].HoldTimeRiga = 0;
    RipristinaHTOriginale();
    // Halves go to the even neighbour: 2.5 becomes 2 and 3.5 becomes 4, where rounding halves up
    // would give 3 and 4. The 100.4 simply loses its fraction.
    EXPECT_EQ(righe[0].HoldTimeRiga, 2.0f);
    EXPECT_EQ(righe[0].HoldTimePeakRiga, 4.0f);
    EXPECT_EQ(righe[9].HoldTimeRiga, 100.0f);
}

} // namespace
} // namespace sweep
