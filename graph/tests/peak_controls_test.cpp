// Which peak tools the Sweeps Archive view offers, as a rule of values and on the real main
// window's controls.

#include "core/globals.h"
#include "core/scan_tab_rec.h"
#include "graph/marker_controls.h"
#include "graph/peak_controls.h"
#include "graph/sweep_view_controls.h"
#include "settings/main_window_controls.h"
#include "settings/rules/model_texts.h"
#include "shell/tests/main_window_fixture.h"
#include "tables/main_window_controls.h"

#include <QAction>
#include <gtest/gtest.h>

namespace {

using graph::AbilitazioniPicchi;
using graph::StatoPicchi;

// The rule is a cascade: several results, then a table step, then the lock, then a mast-table
// measure node, and last the plain case. A state that meets more than one condition must get the
// values of the earliest, so most inputs below also set flags of later cases.
TEST(PeakControlRule, FirstMatchingCaseWins) {
    StatoPicchi tutto{true, true, true, true, true, true, true, true};
    struct Caso {
        const char* nome;
        StatoPicchi stato;
        AbilitazioniPicchi atteso;
    };
    StatoPicchi semplice{};
    semplice.singola = true;
    StatoPicchi piuRisultati = tutto;
    piuRisultati.singola = false;
    // The lock is set here too. The fourth expected value stays true, while the locked row has it
    // false, so this row fails if the lock is tested before the table.
    StatoPicchi tabella = semplice;
    tabella.tabellaOSubRange = true;
    tabella.detMultipli = true;
    tabella.bloccato = true;
    // Carries the node flag as well: the node row expects its fourth and seventh values true, the
    // locked one false, which proves that the lock comes first.
    StatoPicchi bloccato = semplice;
    bloccato.bloccato = true;
    bloccato.nodoMisuraMT = true;
    StatoPicchi nodoMT = semplice;
    nodoMT.nodoMisuraMT = true;
    // Still the plain case, only modified: against the plain row, these three flags together turn
    // the third value off and the fourth and eighth on.
    StatoPicchi subRange = semplice;
    subRange.subRange = true;
    subRange.smartDet = true;
    subRange.mastTable = true;
    const Caso casi[] = {
        {"several results, mast table",
         piuRisultati,
         {true, false, false, true, false, false, false, true}},
        {"table step", tabella, {true, false, false, true, false, false, false, false}},
        {"locked", bloccato, {true, false, false, false, false, false, false, false}},
        {"mast-table measure node", nodoMT, {true, false, false, true, false, false, true, false}},
        {"plain", semplice, {false, true, true, false, true, true, true, false}},
        {"sub-range, smart detector, mast table",
         subRange,
         {false, true, false, true, true, true, true, true}},
    };
    for (const Caso& c : casi)
        EXPECT_EQ(graph::RegolaControlliPicchi(c.stato), c.atteso) << c.nome;
}

/// The real window with the peak tools created; an unlocked measure of one used row.
class PeakControls : public shell::testing::MainFormTest {
protected:
    void SetUp() override {
        // A fatal failure in the base SetUp only returns from that function; the macro also stops
        // here, before the controls are used.
        ASSERT_NO_FATAL_FAILURE(MainFormTest::SetUp());
        // The frequencies are what make row 0 a used row; the tests add others by writing through
        // `riga`, which refers straight into the global table.
        riga(0).FreqStartRiga = 0.15;
        riga(0).FreqStopRiga = 30;
        riga(0).DetectorRiga = {1, 0, 0, 0, 0, 0};
        settings::mw::CHKLock()->setChecked(false);
    }
    static core::ScanTabRangeRec& riga(int r) { return core::g::ScanTabRec.RigheScanTab[r]; }
    // isEnabled is also false when a parent widget is disabled, so this tells what the user can
    // reach, not the control's own flag.
    static bool attivo(QWidget* w) { return w && w->isEnabled(); }
    XPCheck* picchi() const { return tables::mw::CHKShowHighestPeaks(); }
    bool simboli() const { return settings::mw::MNUSymbolOnPeaks()->isEnabled(); }
    // True only with both boxes enabled; false means that at least one is disabled.
    bool selezioneDet() const {
        return attivo(tables::mw::CBXDetectorMeasSweep()) && attivo(graph::mw::CMBFileTable());
    }
};

TEST_F(PeakControls, APlainMeasureKeepsTheTickedCheckAndEnablesTheDetectorChoice) {
    picchi()->setChecked(true);
    riga(2).FreqStartRiga = 30;
    riga(2).SmartDetRiga = 1;
    // The first flag stands for a single result, the second for a mast-table measure node.
    graph::AbilitaControlliPicchi(*form, true, false);
    EXPECT_TRUE(picchi()->isChecked());
    EXPECT_TRUE(selezioneDet());
    EXPECT_TRUE(simboli()) << "smart detector in the third row";
    EXPECT_TRUE(attivo(graph::mw::FRMMultiMarker()));
    EXPECT_TRUE(tables::mw::MNUMakeTabFreq()->isEnabled());
    EXPECT_TRUE(graph::mw::MNUMakeTabSubRange()->isEnabled());

    // The detector choice follows the tick: with the check cleared, the narrower call alone is
    // enough to disable it.
    picchi()->setChecked(false);
    graph::AbilitaCBXDetMeasSweep(*form);
    EXPECT_FALSE(selezioneDet());
}

TEST_F(PeakControls, TwoResultsDisableEveryToolButTheMastTableSymbols) {
    picchi()->setChecked(true);
    // A label of the peaks the single result showed.
    QWidget* etichetta = graph::mw::LBMultiMK(0);
    ASSERT_NE(etichetta, nullptr);
    // isHidden reads the label's own state, so it must be shown first for the later check to prove
    // that the call hid it.
    etichetta->show();
    core::g::ParComuniRec.Accessorio = settings::AncillareTableMast;
    graph::AbilitaControlliPicchi(*form, false, false);
    EXPECT_FALSE(picchi()->isChecked());
    EXPECT_TRUE(etichetta->isHidden()) << "the cleared check takes its labels away";
    EXPECT_FALSE(attivo(picchi()));
    EXPECT_FALSE(attivo(graph::mw::TBNumOFPeaks()));
    EXPECT_FALSE(selezioneDet());
    EXPECT_FALSE(attivo(graph::mw::FRMMultiMarker()));
    EXPECT_FALSE(tables::mw::MNUMakeTabFreq()->isEnabled());
    EXPECT_TRUE(simboli());

    // Same two results without the mast table: the symbols go off, so the accessory alone had kept
    // them on.
    core::g::ParComuniRec.Accessorio = 0;
    graph::AbilitaControlliPicchi(*form, false, false);
    EXPECT_FALSE(simboli());
}

TEST_F(PeakControls, FrequencyTableRowsEnableSymbolsOnlyForSeveralDetectors) {
    riga(0).StepDaTabella = 1;
    graph::AbilitaControlliPicchi(*form, true, false);
    EXPECT_FALSE(simboli());
    EXPECT_FALSE(graph::ControllaDetMultipliScanTab());

    // Two detectors in the same table-step row, the first and the fourth, are enough to switch the
    // symbols on.
    riga(0).DetectorRiga = {1, 0, 0, 1, 0, 0};
    graph::AbilitaControlliPicchi(*form, true, false);
    EXPECT_TRUE(simboli());
    EXPECT_FALSE(attivo(picchi()));

    // An unused row is never considered.
    riga(0).DetectorRiga = {1, 0, 0, 0, 0, 0};
    // Row 5 has a smart detector and two detectors but no frequencies, so the result must stay
    // false.
    riga(5).SmartDetRiga = 1;
    riga(5).DetectorRiga = {1, 1, 0, 0, 0, 0};
    EXPECT_FALSE(graph::ControllaDetMultipliScanTab());
    core::g::ParComuniRec.SubRangeMisura = 2;
    // Row 0 keeps its frequencies and so stays used, but now names no detector; under a sub-range
    // measure that counts as several.
    riga(0).DetectorRiga = {};
    EXPECT_TRUE(graph::ControllaDetMultipliScanTab()) << "a sub-range row with no detector";
}

TEST_F(PeakControls, TheLockAndAMastTableMeasureNode) {
    settings::mw::CHKLock()->setChecked(true);
    // The node flag is passed as well, and the symbols still go off: the lock wins on the real
    // controls too.
    graph::AbilitaControlliPicchi(*form, true, true);
    EXPECT_FALSE(simboli());
    EXPECT_FALSE(attivo(picchi()));

    settings::mw::CHKLock()->setChecked(false);
    // Ticked again so that the unticked state expected below can only come from the call.
    picchi()->setChecked(true);
    graph::AbilitaControlliPicchi(*form, true, true);
    EXPECT_TRUE(simboli());
    EXPECT_FALSE(picchi()->isChecked());
    EXPECT_FALSE(selezioneDet());

    // A plain measure afterwards gives the check and its count back (their own state: the mode
    // tabs may be disabled around them).
    const auto propri = [](QWidget* w) { return w && !w->testAttribute(Qt::WA_ForceDisabled); };
    // Makes sure the node case left the check disabled, so that the expectations after the next
    // call show a real change. WA_ForceDisabled is set by an explicit disable, not inherited from
    // a parent.
    ASSERT_FALSE(propri(picchi()));
    graph::AbilitaControlliPicchi(*form, true, false);
    EXPECT_TRUE(propri(picchi()));
    EXPECT_TRUE(propri(graph::mw::TBNumOFPeaks()));
}

} // namespace
