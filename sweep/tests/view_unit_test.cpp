/*
 * Exercises the unit list of the sweep views: which choices are accepted, what reaches
 * par.UnitaMisura and what the current tab does next. In the archive, the unit of the header read
 * decides whether a choice suits. A refusal shows a message and puts the list back, while an
 * accepted unit redraws the sweep. Analyzer and Manual queue the unit under slot 11, and the Sweep
 * tab draws its frame again. Tests usually set the starting entry with mostra, then pick with
 * scegliUnita.
 */
#include "core/globals.h"
#include "core/main_window.h"
#include "core/measure_files.h"
#include "core/number_text.h"
#include "core/sweep_archive_list.h"
#include "scantab/scan_tab_form_window.h"
#include "settings/main_window_state.h"
#include "shell/colours/colour_calls.h"
#include "shell/mode_calls.h"
#include "sweep/tests/view_selection_fixture.h"
#include "sweep/view/view_unit.h"

#include <QDir>

namespace {

using core::mainwin::TabAnalyzer;
using core::mainwin::TabManual;
using core::mainwin::TabSweep;
using core::mainwin::TabSweepsArchive;
using platform::MsgResult;
using platform::testing::fakeDialogs;
using sweep::testing::ViewSelectionTest;

// One number serves as index in TabNomiUnita, as entry of the list and as the value of
// par.UnitaMisura, because the fixture fills the list in table order.
constexpr int dBm = 0, dBuVm = 4, dBuAm = 5, dBpT = 6;

class UnitSelectionTest : public ViewSelectionTest {
protected:
    void SetUp() override {
        ViewSelectionTest::SetUp();
        settings::TabIDParRx.IDParUnit = 11;
        core::RegistraCBXSweepsArchive(&archivio);
    }
    // The registered pointer refers to a member of this fixture, so it is withdrawn before the
    // member is destroyed.
    void TearDown() override {
        core::RegistraCBXSweepsArchive(nullptr);
        ViewSelectionTest::TearDown();
    }
    /// The operator picks unit `u` from the list.
    void scegliUnita(int u) { scegli(unita, core::g::TabNomiUnita[size_t(u)]); }
    // Changes only what the list shows. The stored unit stays as it was, so a test that needs both
    // to agree sets par.UnitaMisura too.
    void mostra(int u) {
        unita->setBlocked(true);
        unita->setCurrentIndex(u);
        unita->setBlocked(false);
    }

    QComboBox archivio;
    core::ParComuniRec& par = core::g::ParComuniRec;
};

TEST_F(UnitSelectionTest, FieldUnitMeasureInTheArchiveTakesOnlyFieldUnits) {
    win.setTab(TabSweepsArchive);
    core::g::UnitaHeaderSweep = dBuVm;
    par.UnitaMisura = dBuVm;
    mostra(dBuVm);

    scegliUnita(dBuAm);
    EXPECT_EQ(par.UnitaMisura, dBuAm);
    EXPECT_EQ(ridisegni.size(), 1u);
    EXPECT_TRUE(pannelloSalvato());

    fakeDialogs().expectMsgBox("Unit not suitable", MsgResult::OK);
    // The list shows entry 4 while the stored unit is 5, and Up moves to entry 3, which does not
    // suit. The list must then return to the stored 5, not to the 4 shown before the key. scegli
    // cannot be used, as it requires the picked text to stay.
    mostra(dBuVm);
    QTest::keyClick(unita, Qt::Key_Up);
    fakeDialogs().verifyAllConsumed();
    EXPECT_EQ(fakeDialogs().calls().size(), 1);
    EXPECT_EQ(par.UnitaMisura, dBuAm);
    EXPECT_EQ(unita->currentIndex(), dBuAm) << "the list shows the current unit again";
    EXPECT_EQ(ridisegni.size(), 1u);
}

TEST_F(UnitSelectionTest, TheUnitOfTheHeaderReadDecidesWhatSuits) {
    // A measure taken in dBuV/m, read back while the operator works in dBm.
    const QString header = dir.path() + "/Campo.ZEH";
    // The header is saved with unit 4, the record is changed to 0, and reading the header brings 4
    // back. UnitaHeaderSweep is not set by hand, so the refusal below rests on the reading.
    par.UnitaMisura = dBuVm;
    core::SalvaHeaderSweep(header);
    par.UnitaMisura = dBm;
    core::CaricaHeaderSweep(header);
    ASSERT_EQ(par.UnitaMisura, dBuVm);

    win.setTab(TabSweepsArchive);
    fakeDialogs().expectMsgBox("Unit not suitable", MsgResult::OK);
    // dBm chosen with the arrow key from the entry after it.
    mostra(dBm + 1);
    QTest::keyClick(unita, Qt::Key_Up);
    fakeDialogs().verifyAllConsumed();
    EXPECT_EQ(par.UnitaMisura, dBuVm);
    EXPECT_EQ(unita->currentIndex(), dBuVm);
    EXPECT_TRUE(ridisegni.empty());
}

TEST_F(UnitSelectionTest, ANewArchiveEntryReadsItsHeaderOnceBeforeTheRedrawAndTheReport) {
    auto& riga = core::g::ScanTabRec.RigheScanTab[0];
    riga.FreqStartRiga = 0.15;
    riga.FreqStopRiga = 30;
    ASSERT_TRUE(QDir().mkpath(dir.path() + "/Sweep/M1"));
    core::SalvaHeaderSweep(dir.path() + "/Sweep/M1/M1.ZEH");
    // The file keeps the start 0.15 while memory now holds 80, so a return to 0.15 proves that the
    // header was read. Writing 80 again later shows that the second choice, with the flag cleared,
    // leaves the table alone.
    riga.FreqStartRiga = 80;
    core::g::NomeMisuraArchivio = "M1";
    shell::RicaricaHeaderArchivio = core::True;
    int ricompilati = 0;
    shell::modeCalls().RicompilaReport = [&ricompilati] { ++ricompilati; };
    win.setTab(TabSweepsArchive);
    mostra(dBm);

    scegliUnita(1);
    EXPECT_EQ(par.UnitaMisura, 1);
    EXPECT_DOUBLE_EQ(core::g::ScanTabRec.RigheScanTab[0].FreqStartRiga, 0.15)
        << "the shown measure's table is read again";
    EXPECT_EQ(shell::RicaricaHeaderArchivio, core::False);
    EXPECT_EQ(ridisegni.size(), 1u);
    EXPECT_EQ(ricompilati, 1);

    core::g::ScanTabRec.RigheScanTab[0].FreqStartRiga = 80;
    scegliUnita(dBm);
    EXPECT_DOUBLE_EQ(core::g::ScanTabRec.RigheScanTab[0].FreqStartRiga, 80) << "only once";
    shell::modeCalls().RicompilaReport = nullptr;
    core::g::NomeMisuraArchivio.clear();
}

TEST_F(UnitSelectionTest, OtherStoredMeasuresAndTabsAreNotRestricted) {
    struct Case {
        int16_t tab;
        int16_t misura;
    };
    // Each case lifts one condition of the refusal: a header unit other than dBuVm, a header unit
    // of -1, or a tab other than the archive.
    for (const Case& c :
         {Case{TabSweepsArchive, dBpT}, Case{TabSweepsArchive, -1}, Case{TabAnalyzer, dBuVm}}) {
        win.setTab(c.tab);
        core::g::UnitaHeaderSweep = c.misura;
        par.UnitaMisura = dBuVm;
        mostra(dBuVm);
        scegliUnita(dBm + 1);
        EXPECT_EQ(par.UnitaMisura, dBm + 1) << c.tab << " " << c.misura;
    }
    EXPECT_TRUE(fakeDialogs().calls().empty());
}

TEST_F(UnitSelectionTest, AnalyzerStoresAndQueuesAndColoursFieldUnitsWithoutFactor) {
    win.setTab(TabAnalyzer);
    scegliUnita(dBpT);
    EXPECT_EQ(par.UnitaMisura, dBpT);
    EXPECT_EQ(accodati(11), std::vector<int16_t>{dBpT});
    EXPECT_EQ(scantab::ColoreSfondo(*unita), scantab::ColoreRossoChiaro);

    // No factor has been chosen, so its box is enabled by hand. Ticking it takes the light red off
    // the field unit.
    settings::TabIDParRx.IDParCF = 7;
    chkFact[0]->setEnabled(true);
    clicca(chkFact[0]);
    EXPECT_EQ(scantab::ColoreSfondo(*unita), scantab::ColoreSfondoFinestra);
}

TEST_F(UnitSelectionTest, ManualRelabelsItsMetersAtOnce) {
    win.setTab(TabManual);
    scegliUnita(dBuVm);
    EXPECT_EQ(par.UnitaMisura, dBuVm);
    EXPECT_EQ(unitaManual->text(), core::Trim(core::g::TabNomiUnita[dBuVm]));
    EXPECT_EQ(accodati(11), std::vector<int16_t>{dBuVm});
}

TEST_F(UnitSelectionTest, SweepTabDrawsTheFrameOverTheScanTableSpanAndNeverColours) {
    win.setTab(TabSweep);
    auto& righe = core::g::ScanTabRec.RigheScanTab;
    // The rows are out of frequency order on purpose of the check: the frame takes the lowest
    // start, 0.15, and the highest stop, 300, each multiplied by 1e6.
    righe[0].FreqStartRiga = 30;
    righe[0].FreqStopRiga = 300;
    righe[1].FreqStartRiga = 0.15;
    righe[1].FreqStopRiga = 30;
    scegliUnita(dBpT);
    EXPECT_EQ(par.UnitaMisura, dBpT);
    ASSERT_EQ(cornici.size(), 1u);
    EXPECT_FLOAT_EQ(cornici[0].first, 0.15e6f);
    EXPECT_FLOAT_EQ(cornici[0].second, 300e6f);
    EXPECT_EQ(scantab::ColoreSfondo(*unita), scantab::ColoreSfondoFinestra);
    EXPECT_EQ(settings::CodaImpRx.Conteggio, 0);
}

TEST_F(UnitSelectionTest, NothingChangesWhileTheArchiveListIsDisabledOrThePanelWrites) {
    win.setTab(TabSweepsArchive);
    archivio.setEnabled(false);
    par.UnitaMisura = dBm;
    // The list keeps showing the picked entry, so scegli passes, but the choice is neither stored
    // nor drawn.
    scegliUnita(dBuVm);
    EXPECT_EQ(par.UnitaMisura, dBm);
    EXPECT_TRUE(ridisegni.empty());
    EXPECT_FALSE(pannelloSalvato());

    win.setTab(TabAnalyzer);
    settings::BloccoCBXUnitaDiMisura = core::True;
    scegliUnita(dBpT);
    settings::BloccoCBXUnitaDiMisura = 0;
    EXPECT_EQ(par.UnitaMisura, dBm);
    EXPECT_EQ(settings::CodaImpRx.Conteggio, 0);
}

TEST_F(UnitSelectionTest, TextThatNamesNoUnitPutsTheCurrentUnitBack) {
    win.setTab(TabAnalyzer);
    unita->setBlocked(true);
    unita->setEditable(true);
    unita->setBlocked(false);
    par.UnitaMisura = dBuAm;
    mostra(dBuAm);
    // Changing the text is enough to run the check. No procedure is called by hand here, unlike in
    // the factor test for unknown text.
    unita->setEditText("dBfoo");
    EXPECT_EQ(unita->currentIndex(), dBuAm);
    EXPECT_EQ(core::Trim(unita->currentText()), core::Trim(core::g::TabNomiUnita[dBuAm]));
    EXPECT_EQ(par.UnitaMisura, dBuAm);
    EXPECT_EQ(settings::CodaImpRx.Conteggio, 0);
}

} // namespace
