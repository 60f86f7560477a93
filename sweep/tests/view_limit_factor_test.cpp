/*
 * Exercises the limit and factor rows of the sweep views, from a choice, a tick or the table hot
 * key to what follows from it. The outcome is read in the panel record par, the queue
 * settings::CodaImpRx, the counted archive redraws and the report calls. The tab set with
 * win.setTab matters, because the same action queues a value in Analyzer but redraws in the
 * archive. For factors, shell::AttivazioneFatta and the mode flags also decide whether a new name
 * switches its row on.
 */
#include "core/globals.h"
#include "core/load_save_rec.h"
#include "core/main_window.h"
#include "core/number_text.h"
#include "settings/controls/common_panel_controls.h"
#include "settings/main_window_state.h"
#include "shell/mode_calls.h"
#include "sweep/tests/view_selection_fixture.h"
#include "sweep/view/view_factor_selection.h"
#include "sweep/view/view_limit_factor.h"
#include "sweep/view/view_table_hot_key.h"

#include <QAction>
#include <QTimer>
#include <array>

namespace {

using core::mainwin::TabAnalyzer;
using core::mainwin::TabManual;
using core::mainwin::TabSweep;
using core::mainwin::TabSweepsArchive;
using sweep::testing::ViewSelectionTest;

class LimitFactorSelectionTest : public ViewSelectionTest {
protected:
    // The files must exist before the two fill calls, which build the lists from the folders. The
    // slot numbers only have to differ: accodati(7) then finds the factor entries and accodati(9)
    // the limit entries.
    void SetUp() override {
        ViewSelectionTest::SetUp();
        // Factor files of the table's size: a choice loads its table.
        creaFile("Factors", {"B", "a", "C"}, "VSC", 1972);
        creaFile("Limits", {"EN55022B", "cispr"}, "VSL");
        settings::TabIDParRx.IDParCF = 7;
        settings::TabIDParRx.IDParLimit = 9;
        sweep::CompilaCBXFactor();
        sweep::CompilaCBXlimits();
    }
    core::ParComuniRec& par = core::g::ParComuniRec;
};

TEST_F(LimitFactorSelectionTest, ListsOfferNoneThenNamesSortedAndKeepTheShownText) {
    // The order ignores case: a plain character comparison would put B and C before a, and
    // EN55022B before cispr. NONE stays first, outside the sorting.
    EXPECT_EQ(voci(comboFact[0]), QStringList({"NONE", "a", "B", "C"}));
    EXPECT_EQ(voci(comboFact[3]), voci(comboFact[0]));
    EXPECT_EQ(comboFact[4]->count(), 0) << "rows 4 and 5 are never filled";
    EXPECT_EQ(settings::ListaFileFattori, QStringList({"NONE", "a", "B", "C"}));
    EXPECT_EQ(voci(comboLimit[4]), QStringList({"NONE", "cispr", "EN55022B"}));

    comboFact[1]->setCurrentText("C");
    comboLimit[0]->setCurrentText("EN55022B");
    // The queue is emptied and the names are copied only after the two choices, so the checks
    // below measure the refill alone.
    settings::AzzeraCodaImpRx();
    const auto prima = par.NomeFattore;
    // The new file sorts directly after NONE and moves C from entry 3 to entry 4. The row must
    // therefore find its choice again by text, as a kept index would now show B.
    creaFile("Factors", {"0"}, "VSC", 1972);
    sweep::CompilaCBXFactor();
    sweep::CompilaCBXlimits();
    EXPECT_EQ(comboFact[1]->currentText(), "C");
    EXPECT_EQ(comboFact[0]->itemText(1), "0");
    EXPECT_EQ(comboLimit[0]->currentText(), "EN55022B");
    EXPECT_EQ(par.NomeFattore, prima);
    EXPECT_EQ(settings::CodaImpRx.Conteggio, 0);
}

TEST_F(LimitFactorSelectionTest, AnalyzerFactorChoiceTicksStoresAndQueuesAndNoneClears) {
    win.setTab(TabAnalyzer);
    shell::AttivazioneFatta = core::True;
    scegli(comboFact[1], "B");
    EXPECT_TRUE(chkFact[1]->isEnabled());
    EXPECT_TRUE(chkFact[1]->isChecked());
    EXPECT_EQ(par.NomeFattore[1], "B");
    EXPECT_EQ(par.FattoreOn[1], 1);
    EXPECT_TRUE(pannelloSalvato());
    // The choice may queue more than one entry for the slot, so each value is checked rather than
    // the number of entries. Row 1 gives the value 1.
    const auto coda = accodati(7);
    ASSERT_FALSE(coda.empty());
    for (int16_t v : coda)
        EXPECT_EQ(v, 1) << "the factor slot carries the row";
    EXPECT_EQ(comboFact[1]->toolTip(), "B");

    scegli(comboFact[1], "NONE");
    EXPECT_FALSE(chkFact[1]->isEnabled());
    EXPECT_FALSE(chkFact[1]->isChecked());
    EXPECT_EQ(par.NomeFattore[1], "NONE");
    EXPECT_EQ(par.FattoreOn[1], 0);
}

// shell::AttivazioneFatta is left as the fixture's reset made it. The choice still stores the name
// and enables the box, but the tick follows the stored flag, here 0.
TEST_F(LimitFactorSelectionTest, FactorChoiceBeforeActivationKeepsTheStoredState) {
    win.setTab(TabSweep);
    par.FattoreOn[0] = 0;
    scegli(comboFact[0], "a");
    EXPECT_TRUE(chkFact[0]->isEnabled());
    EXPECT_FALSE(chkFact[0]->isChecked());
    EXPECT_EQ(par.NomeFattore[0], "a");
}

TEST_F(LimitFactorSelectionTest, AWrittenFactorNameKeepsTheStoredStateUntilTheModeIsReady) {
    win.setTab(TabAnalyzer);
    shell::AttivazioneFatta = core::True;
    // The entry's loop runs before its display writes the names; the mode is not ready yet.
    settings::LoopModoAttivo = core::True;
    // This flag is the only mode state that differs between the two halves. The same write and
    // call leave FattoreOn at 0 while it is False and set it to 1 once it is True.
    settings::ModoAnMaPronto = core::False;
    par.FattoreOn[0] = 0;
    settings::panel::ShowComboText(comboFact[0], "a");
    sweep::FattoreTestoCambiato(0);
    EXPECT_TRUE(chkFact[0]->isEnabled());
    EXPECT_FALSE(chkFact[0]->isChecked());
    EXPECT_EQ(par.FattoreOn[0], 0);
    EXPECT_EQ(par.NomeFattore[0], "a");
    // The name is queued even though the factor stays off.
    EXPECT_FALSE(accodati(7).empty());

    // Once the mode is up, a name written into the list switches its factor on.
    settings::ModoAnMaPronto = core::True;
    settings::panel::ShowComboText(comboFact[0], "B");
    sweep::FattoreTestoCambiato(0);
    EXPECT_TRUE(chkFact[0]->isChecked());
    EXPECT_EQ(par.FattoreOn[0], 1);
    EXPECT_EQ(par.NomeFattore[0], "B");
}

TEST_F(LimitFactorSelectionTest, UnknownFactorTextIsPutBackToTheStoredNameOrNone) {
    win.setTab(TabAnalyzer);
    // A list that is not editable cannot show a text it lacks, so both rows are made editable,
    // with their handlers blocked during the change.
    for (XPCombo* combo : {comboFact[0], comboFact[2]}) {
        combo->setBlocked(true);
        combo->setEditable(true);
        combo->setBlocked(false);
    }
    par.NomeFattore[0] = "C";
    struct Case {
        int16_t row;
        QString expected;
    };
    // Row 0 has the stored name C and gets it back. Row 2 was given no name in this test and falls
    // back to NONE, which is also written into the record.
    for (const Case& c : {Case{0, "C"}, Case{2, "NONE"}}) {
        comboFact[c.row]->setEditText("MISSING");
        sweep::FattoreScelto(c.row);
        EXPECT_EQ(comboFact[c.row]->currentText(), c.expected);
        EXPECT_EQ(par.NomeFattore[size_t(c.row)], c.expected);
    }
}

TEST_F(LimitFactorSelectionTest, ArchiveFactorsActOnlyWithTheSwitch) {
    win.setTab(TabSweepsArchive);
    shell::AttivazioneFatta = core::True;
    // Qt delivers no click to a disabled box, and no factor has been chosen to enable it, so the
    // test enables it by hand. Otherwise the empty results below would prove nothing about the
    // missing switch.
    chkFact[0]->setEnabled(true);
    clicca(chkFact[0]);
    scegli(comboFact[0], "B");
    EXPECT_EQ(par.FattoreOn[0], 0);
    EXPECT_NE(par.NomeFattore[0], "B");
    EXPECT_TRUE(ridisegni.empty());
    EXPECT_FALSE(pannelloSalvato());

    // From here the same gestures take effect. The tick redraws without being stored, while the
    // choice of a name redraws, is stored and writes the panel. The queue stays empty in both
    // cases.
    core::ImpostaRigaComando({"/SETFCSWEEP"});
    chkFact[1]->setEnabled(true);
    clicca(chkFact[1]);
    EXPECT_EQ(ridisegni.size(), 1u) << "click and change of state redraw once";
    EXPECT_EQ(par.FattoreOn[1], 0) << "a state change is not stored on the archive";
    scegli(comboFact[1], "C");
    EXPECT_EQ(ridisegni.size(), 2u);
    EXPECT_EQ(par.NomeFattore[1], "C");
    EXPECT_TRUE(pannelloSalvato());
    EXPECT_EQ(settings::CodaImpRx.Conteggio, 0);
}

TEST_F(LimitFactorSelectionTest, ManualFactorTickSwitchesTheSumOnAndShowsTheValue) {
    win.setTab(TabManual);
    shell::AttivazioneFatta = core::True;
    scegli(comboFact[0], "a");
    ASSERT_TRUE(somma->isChecked());
    // The choice has switched the sum on, so it is switched off again here. Only then can the tick
    // below show that it brings the sum back.
    clicca(somma);
    ASSERT_FALSE(somma->isChecked());
    EXPECT_EQ(par.SommaFattori, 0);
    settings::AzzeraCodaImpRx();

    // The choice has already ticked the box: the first click clears it and the second is the tick
    // under test.
    clicca(chkFact[0]);
    clicca(chkFact[0]);
    ASSERT_TRUE(chkFact[0]->isChecked());
    EXPECT_TRUE(somma->isChecked());
    EXPECT_EQ(par.SommaFattori, 1);
    EXPECT_EQ(par.FattoreOn[0], 1);
    const auto coda = accodati(7);
    ASSERT_FALSE(coda.empty());
    for (int16_t v : coda)
        EXPECT_EQ(v, 0) << "the Manual view queues the factor slot with 0";
    // The factor file holds only zero bytes, which gives 0.00 at the frequency 100 that the
    // fixture writes into TBFreqMa.
    EXPECT_EQ(factlev[0]->text(), "0.00") << "a flat table at the Manual frequency";
}

TEST_F(LimitFactorSelectionTest, AnalyzerLimitChoiceTicksAndQueuesNoneClears) {
    win.setTab(TabAnalyzer);
    scegli(comboLimit[1], "cispr");
    EXPECT_TRUE(chkLimit[1]->isChecked());
    EXPECT_EQ(par.LimitOn[1], 1);
    EXPECT_EQ(par.NomeLimit[1], "cispr");
    ASSERT_FALSE(accodati(9).empty());
    // The limit slot carries 0 although the choice was made in row 1, whereas the factor slot
    // carries its row in this view.
    EXPECT_EQ(accodati(9).front(), 0);

    scegli(comboLimit[1], "NONE");
    EXPECT_FALSE(chkLimit[1]->isChecked());
    EXPECT_EQ(par.LimitOn[1], 0);
    EXPECT_EQ(par.NomeLimit[1], "NONE");
}

TEST_F(LimitFactorSelectionTest, ArchiveLimitClickRedrawsOnceWithinTheRedrawWindow) {
    win.setTab(TabSweepsArchive);
    shell::AttivazioneFatta = core::True;
    shell::ReportAperto = 1;
    // The limit is shown with the handlers blocked, so the first redraw counted is the one from
    // the click.
    comboLimit[0]->setBlocked(true);
    comboLimit[0]->setCurrentText("cispr");
    comboLimit[0]->setBlocked(false);

    // The redraw starts at 1000 and the simulated clock moves to 1002 during it. The window lasts
    // until 1000 + 1.1 x 2 = 1002.2, so the click signal that follows the change of state still
    // falls inside and is dropped. Ten seconds later, at 1012, a new click redraws again.
    clicca(chkLimit[0]);
    ASSERT_EQ(ridisegni.size(), 1u) << "the change of state redraws, its click does not";
    EXPECT_EQ(ridisegni[0], std::make_pair(core::True, core::True));
    EXPECT_EQ(par.LimitOn[0], 1);
    EXPECT_TRUE(chkLimit[0]->isEnabled());

    ora += 10.0f;
    clicca(chkLimit[0]);
    EXPECT_EQ(ridisegni.size(), 2u);
    EXPECT_EQ(par.LimitOn[0], 0);
}

TEST_F(LimitFactorSelectionTest, RedrawWindowEndsWhenTheDayChanges) {
    win.setTab(TabSweepsArchive);
    comboLimit[0]->setCurrentText("cispr");
    // The first redraw runs from 86399 to 86399.5, so its window ends at 86399.55. The time 0.2 is
    // below that end and would count as inside if only the end were compared. The redraw at 0.2
    // opens a new window up to 0.75, and the third call comes at 0.7.
    ora = 86399.0f;
    durataRidisegno = 0.5f;
    sweep::LimiteStatoCambiato(0);
    ASSERT_EQ(ridisegni.size(), 1u);
    ora = 0.2f;
    sweep::LimiteStatoCambiato(0);
    EXPECT_EQ(ridisegni.size(), 2u) << "a time below the start is past midnight";
    sweep::LimiteStatoCambiato(0);
    EXPECT_EQ(ridisegni.size(), 2u) << "within start + 1.1 x duration";
}

TEST_F(LimitFactorSelectionTest, ArchiveNoneLimitTurnsTheRowOffAndRedraws) {
    win.setTab(TabSweepsArchive);
    shell::AttivazioneFatta = core::True;
    scegli(comboLimit[0], "EN55022B");
    EXPECT_TRUE(chkLimit[0]->isChecked());
    EXPECT_EQ(par.NomeLimit[0], "EN55022B");
    // This count is the base for the end of the test: the choices of cispr and NONE together must
    // add at least one redraw.
    const size_t dopoScelta = ridisegni.size();
    EXPECT_GE(dopoScelta, 1u);
    scegli(comboLimit[0], "cispr");
    scegli(comboLimit[0], "NONE");
    EXPECT_FALSE(chkLimit[0]->isChecked());
    EXPECT_EQ(par.LimitOn[0], 0);
    EXPECT_EQ(par.NomeLimit[0], "NONE");
    EXPECT_GT(ridisegni.size(), dopoScelta);
}

TEST_F(LimitFactorSelectionTest, ArchiveLimitChoiceSetsTheReportItemsAndRebuildsTheReport) {
    // The local array hides the fixture's voci() in this test. The fixture has no report items, so
    // they are added to the window here.
    std::array<QAction*, 3> voci{};
    for (int i = 0; i < 3; ++i)
        voci[size_t(i)] = win.add<QAction>("MNUReport", i);
    int ricompilati = 0;
    auto& calls = shell::modeCalls();
    // With this answer True and the DSD answer False, only item 0 may be enabled. The second half
    // turns this answer to False and expects item 0 to be disabled by the next choice.
    calls.ControllaFrmReport = [] { return core::True; };
    calls.ControllaFrmReportDSD = [] { return core::False; };
    calls.RicompilaReport = [&ricompilati] { ++ricompilati; };
    win.setTab(TabSweepsArchive);
    shell::AttivazioneFatta = core::True;

    scegli(comboLimit[0], "EN55022B");
    EXPECT_TRUE(voci[0]->isEnabled());
    EXPECT_FALSE(voci[1]->isEnabled());
    EXPECT_FALSE(voci[2]->isEnabled());
    EXPECT_GE(ricompilati, 1) << "the first two limits are in the report";

    const int prima = ricompilati;
    calls.ControllaFrmReport = [] { return core::False; };
    scegli(comboLimit[2], "cispr");
    EXPECT_EQ(ricompilati, prima) << "a third limit is not";
    EXPECT_FALSE(voci[0]->isEnabled());
    // The RicompilaReport lambda refers to a local counter, and the fixture's TearDown does not
    // reset shell::modeCalls(). The calls are therefore removed before the counter goes out of
    // scope.
    calls.ControllaFrmReport = nullptr;
    calls.ControllaFrmReportDSD = nullptr;
    calls.RicompilaReport = nullptr;
}

// Each scan table row feeds two lists: row 0 fills lists 0 and 1, and row 1 starts at list 2.
// CISPR matches the file cispr and is shown in the file's case, while GONE matches no file and
// gives NONE. Row 2 has no start frequency, so its limit does not reach list 4, whose old name and
// flag are cleared. Showing stored limits must neither queue nor redraw.
TEST_F(LimitFactorSelectionTest, StoredMeasureLimitsTakeTheFileCaseAndSkipUnknownNames) {
    auto& righe = core::g::ScanTabRec.RigheScanTab;
    righe[0].FreqStartRiga = 30;
    righe[0].LimitOnRiga = 1;
    righe[0].NomeLimitRiga = "CISPR";
    righe[0].Limit2OnRiga = 1;
    righe[0].NomeLimit2Riga = "GONE";
    righe[1].FreqStartRiga = 100;
    righe[1].LimitOnRiga = 1;
    righe[1].NomeLimitRiga = "en55022b";
    righe[2].LimitOnRiga = 1;
    righe[2].NomeLimitRiga = "cispr";
    par.LimitOn[4] = 1;
    par.NomeLimit[4] = "old";

    sweep::VisualizzaLimits();
    EXPECT_EQ(comboLimit[0]->currentText(), "cispr");
    EXPECT_TRUE(chkLimit[0]->isChecked());
    EXPECT_EQ(comboLimit[1]->currentText(), "NONE");
    EXPECT_FALSE(chkLimit[1]->isChecked());
    EXPECT_EQ(comboLimit[2]->currentText(), "EN55022B");
    EXPECT_EQ(par.NomeLimit[2], "EN55022B");
    EXPECT_EQ(par.LimitOn[2], 1);
    EXPECT_EQ(par.LimitOn[1], 0);
    EXPECT_EQ(par.NomeLimit[4], "NONE");
    EXPECT_EQ(par.LimitOn[4], 0);
    EXPECT_EQ(settings::CodaImpRx.Conteggio, 0);
    EXPECT_TRUE(ridisegni.empty());
}

} // namespace

namespace {

// Key 16 is Shift, and the mask 7 means Shift, Ctrl and Alt together. Masks 3 and 1 lack a
// modifier. Keys 17 and 65 fail even with the full mask, because Shift must be the key pressed
// last.
TEST(TableHotKeyTest, OnlyShiftWithShiftCtrlAltHeldOpensTheTable) {
    struct Case {
        int16_t key;
        int16_t shift;
        bool opens;
    };
    for (const Case& c : {Case{16, 7, true}, Case{16, 3, false}, Case{16, 1, false},
                          Case{17, 7, false}, Case{65, 7, false}})
        EXPECT_EQ(sweep::TastoApreTabella(c.key, c.shift), c.opens) << c.key << " " << c.shift;
}

TEST_F(LimitFactorSelectionTest, CtrlAltShiftOnAListArmsItsEditorWithTheShownTable) {
    // The hot key starts one of these indexed timers instead of opening the editor itself: index 5
    // for a factor list, index 4 for a limit list. The name and extension of the table wait in
    // core::g.
    std::array<QTimer*, 8> azioni{};
    for (int k = 0; k < 8; ++k) {
        azioni[size_t(k)] = win.add<QTimer>("TimerAggiornaControlli", k);
        azioni[size_t(k)]->setSingleShot(true);
    }
    comboFact[2]->setCurrentText("B");
    // Ctrl and Alt held; the Shift press adds its own modifier, as a real key press does.
    const auto tutti = Qt::ControlModifier | Qt::AltModifier;
    QTest::keyPress(comboFact[2], Qt::Key_Shift, tutti);
    EXPECT_EQ(core::g::NomeTabAutoApri, "B");
    EXPECT_EQ(core::g::EstTabAutoApri, "VSC");
    EXPECT_TRUE(azioni[5]->isActive());
    EXPECT_EQ(azioni[5]->interval(), 10);
    EXPECT_FALSE(azioni[4]->isActive());

    comboLimit[1]->setCurrentText("cispr");
    QTest::keyPress(comboLimit[1], Qt::Key_Shift, Qt::ControlModifier);
    EXPECT_EQ(core::g::EstTabAutoApri, "VSC") << "Ctrl+Shift alone does nothing";
    QTest::keyPress(comboLimit[1], Qt::Key_Shift, tutti);
    EXPECT_EQ(core::g::NomeTabAutoApri, "cispr");
    EXPECT_EQ(core::g::EstTabAutoApri, "VSL");
    EXPECT_TRUE(azioni[4]->isActive());
}

} // namespace
