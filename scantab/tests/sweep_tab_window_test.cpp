// The Sweep tab of the running program as an operator uses it: a table typed into the grid with
// the keyboard and saved as each line completes, tables chosen, created and deleted through the
// list, Undo, leaving and re-entering the tab, and a damaged table file shown and edited.

#include "core/measure_files.h"
#include "platform/flex_grid.h"
#include "scantab/rows.h"
#include "scantab/scan_tab_form.h"
#include "scantab/scan_tab_names.h"
#include "scantab/tests/sweep_tab_fixture.h"
#include "shell/sweep_entry.h"

#include <cstdlib>
#include <utility>
#include <vector>

namespace {

using platform::MsgResult;
using platform::testing::fakeDialogs;
using scantab::testing::SweepTabTest;
using shell::testing::Archivio;
using shell::testing::Sweep;

/// A table of complete rows as the grid would have made them, one per (start, stop) in MHz.
core::ScanTabRec tabellaDiRighe(const std::vector<std::pair<double, double>>& righe) {
    core::g::ScanTabRec = {};
    for (size_t i = 0; i < righe.size(); ++i) {
        core::ScanTabRangeRec& r = core::g::ScanTabRec.RigheScanTab[i];
        r.FreqStartRiga = righe[i].first;
        r.FreqStopRiga = righe[i].second;
        r.IndiceRBWRiga = scantab::DetCodiceBandaFreq(r.FreqStartRiga, r.FreqStopRiga);
        scantab::DefaultRigaScanTab(int16_t(i));
    }
    const core::ScanTabRec tabella = core::g::ScanTabRec;
    core::g::ScanTabRec = {};
    return tabella;
}

class SweepTabWindowTest : public SweepTabTest {
protected:
    FlexGrid* grid() const { return c<FlexGrid>("GridScanTab"); }
    XPText* tbCella() const { return c<XPText>("TBCella"); }
    XPCombo* cbxCella() const { return c<XPCombo>("CBXCella"); }
    const core::ScanTabRangeRec& riga(const QString& nome, int r) const {
        letta_ = leggi(nome);
        return letta_.RigheScanTab[size_t(r)];
    }

    void clickCella(int linea, int colonna) {
        QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {},
                          grid()->CellRect(linea, colonna).center());
    }
    /// Types into the text box the grid placed on the current cell and commits with Enter.
    void digitaCella(const QString& testo) {
        ASSERT_TRUE(tbCella()->isVisible());
        tbCella()->selectAll();
        QTest::keyClicks(tbCella(), testo);
        QTest::keyClick(tbCella(), Qt::Key_Return);
    }
    /// Steps the cell combo by `passi` entries with the arrow keys and commits with Enter.
    void scegli(int passi) {
        ASSERT_TRUE(cbxCella()->isVisible());
        for (int i = 0; i < std::abs(passi); ++i)
            QTest::keyClick(cbxCella(), passi > 0 ? Qt::Key_Down : Qt::Key_Up);
        QTest::keyClick(cbxCella(), Qt::Key_Return);
    }
    void digitaNome(const QString& nome) {
        lista()->setFocus();
        testoLista()->selectAll();
        QTest::keyClick(lista(), Qt::Key_Backspace);
        QTest::keyClicks(lista(), nome);
    }
    void cambiaTab(int tab) {
        clickTab(tab);
        ASSERT_TRUE(attendi([this, tab] { return tabAttivo(tab); }));
    }

    mutable core::ScanTabRec letta_;
};

TEST_F(SweepTabWindowTest, ATableTypedWithTheKeyboardIsSavedAsEachLineCompletes) {
    entraInSweep("Untitled");
    ASSERT_EQ(grid()->Rows(), 2) << "the heading and the entry line";
    EXPECT_FALSE(c<XPButton>("CMBExecuteSweep")->isEnabled());

    clickCella(1, 1);
    digitaCella("0.15");
    EXPECT_EQ(riga("Untitled", 0).FreqStartRiga, 0) << "a line is saved once it is complete";
    digitaCella("30");
    EXPECT_EQ(riga("Untitled", 0).FreqStartRiga, 0.15);
    EXPECT_EQ(riga("Untitled", 0).FreqStopRiga, 30);
    EXPECT_EQ(grid()->Rows(), 3);
    EXPECT_TRUE(c<XPButton>("CMBExecuteSweep")->isEnabled());

    // The editor stands on the new entry line.
    digitaCella("30");
    digitaCella("300");
    digitaCella("300");
    digitaCella("1000");
    EXPECT_EQ(grid()->Rows(), 5);
    EXPECT_EQ(grid()->TextMatrix(4, 0), "4");
    EXPECT_EQ(riga("Untitled", 2).FreqStopRiga, 1000);

    // The choices: RBW, Min Att and Pre Amp one entry down, Pre Sel one up.
    clickCella(1, 6);
    const int16_t rbw = core::g::ScanTabRec.RigheScanTab[0].IndiceRBWRiga;
    scegli(1);
    EXPECT_EQ(riga("Untitled", 0).IndiceRBWRiga, rbw + 1);
    scegli(1);
    EXPECT_EQ(riga("Untitled", 0).MinAttRiga, 2);
    scegli(1);
    EXPECT_EQ(riga("Untitled", 0).PreampRiga, 1);
    clickCella(3, 9);
    scegli(-1);
    EXPECT_EQ(riga("Untitled", 2).PreselRiga, 0);
    EXPECT_EQ(grid()->TextMatrix(1, 7), "20");
    EXPECT_EQ(grid()->TextMatrix(1, 8), "ON");
    EXPECT_EQ(grid()->TextMatrix(3, 9), "OFF");
    if (QWidget* finestra = scantab::ScanTabForm())
        finestra->hide();

    const core::ScanTabRec salvata = leggi("Untitled");
    EXPECT_EQ(salvata.RigheScanTab[1].FreqStartRiga, 30);
    EXPECT_EQ(salvata.RigheScanTab[3].FreqStartRiga, 0);
    EXPECT_EQ(QFile(file("Untitled")).size(), core::ScanTabRec::Size);
}

TEST_F(SweepTabWindowTest, ANewNameKeepsTheShownTableAndUndoPutsBackTheLoadedOne) {
    scrivi("Conducted", tabellaDiRighe({{0.15, 30}, {30, 300}}));
    entraInSweep("Conducted");
    const QByteArray conducted = bytes("Conducted");

    digitaNome("Copy");
    QTest::keyClick(lista(), Qt::Key_Return);
    const QByteArray copia = bytes("Copy");
    EXPECT_EQ(core::ScanTabRecFromBytes(copia).RigheScanTab, leggi("Conducted").RigheScanTab);
    EXPECT_EQ(bytes("Conducted"), conducted);
    EXPECT_EQ(scantab::ElencoScanTab, QStringList({"Conducted", "Copy"}));

    auto* undo = c<XPButton>("CMBUndo");
    EXPECT_FALSE(undo->isEnabled());
    clickCella(1, 2);
    digitaCella("25");
    EXPECT_EQ(riga("Copy", 0).FreqStopRiga, 25);
    ASSERT_TRUE(undo->isEnabled());
    QTest::mouseClick(undo, Qt::LeftButton);
    EXPECT_FALSE(undo->isEnabled());
    EXPECT_EQ(grid()->TextMatrix(1, 2), "30");
    EXPECT_EQ(leggi("Copy").RigheScanTab, core::ScanTabRecFromBytes(copia).RigheScanTab);
    EXPECT_EQ(bytes("Conducted"), conducted);
}

TEST_F(SweepTabWindowTest, TablesAreChosenByNameCreatedWithEnterAndDeletedWithDel) {
    scrivi("Conducted", tabellaDiRighe({{0.15, 30}, {30, 300}}));
    scrivi("Radiated", tabellaDiRighe({{30, 1000}}));
    entraInSweep("Conducted");
    ASSERT_EQ(grid()->Rows(), 4);

    digitaNome("Radiated");
    EXPECT_EQ(grid()->Rows(), 3);
    EXPECT_EQ(grid()->TextMatrix(1, 1), "30");
    EXPECT_EQ(grid()->TextMatrix(1, 2), "1000");

    digitaNome("Spare");
    QTest::keyClick(lista(), Qt::Key_Return);
    ASSERT_TRUE(QFile::exists(file("Spare")));
    EXPECT_EQ(scantab::ElencoScanTab, QStringList({"Conducted", "Radiated", "Spare"}));

    fakeDialogs().expectMsgBox("Are you sure you want to delete Spare ?", MsgResult::OK);
    QTest::keyClick(lista(), Qt::Key_Delete);
    EXPECT_FALSE(QFile::exists(file("Spare")));
    EXPECT_EQ(lista()->currentText(), "Radiated");
    EXPECT_EQ(scantab::ElencoScanTab, QStringList({"Conducted", "Radiated"}));
    EXPECT_EQ(grid()->TextMatrix(1, 2), "1000");
}

TEST_F(SweepTabWindowTest, LeavingTheTabTidiesTheLastLineAndTheLoadedTableComesBack) {
    scrivi("Radiated", tabellaDiRighe({{30, 1000}}));
    entraInSweep("Radiated");
    const QByteArray caricata = bytes("Radiated");

    clickCella(1, 2);
    digitaCella("900");
    EXPECT_EQ(riga("Radiated", 0).FreqStopRiga, 900);
    // A start alone on the entry line, then away to the archive.
    clickCella(2, 1);
    digitaCella("2000");
    cambiaTab(Archivio);
    EXPECT_EQ(riga("Radiated", 1).FreqStartRiga, 0) << "the unfinished line went";
    EXPECT_EQ(riga("Radiated", 0).FreqStopRiga, 1000) << "the table as it was loaded";

    cambiaTab(Sweep);
    EXPECT_EQ(grid()->Rows(), 3);
    EXPECT_EQ(grid()->TextMatrix(1, 2), "1000");
    EXPECT_EQ(grid()->TextMatrix(2, 1), "");
    // Each row keeps the step the edit gave it; everything else is the loaded table's.
    const core::ScanTabRec salvata = leggi("Radiated");
    core::ScanTabRec attesa = core::ScanTabRecFromBytes(caricata);
    for (size_t r = 0; r < attesa.RigheScanTab.size(); ++r)
        attesa.RigheScanTab[r].FreqStepRiga = salvata.RigheScanTab[r].FreqStepRiga;
    EXPECT_EQ(salvata.RigheScanTab, attesa.RigheScanTab);
}

TEST_F(SweepTabWindowTest, ADamagedTableFileShowsAndEditsEachRowOnItsLine) {
    core::ScanTabRec danneggiata = tabellaDiRighe({{0.15, 30}, {30, 300}, {300, 1000}});
    // The used rows scattered over rows 0, 3 and 7, the middle one with indexes out of range.
    danneggiata.RigheScanTab[7] = danneggiata.RigheScanTab[2];
    danneggiata.RigheScanTab[3] = danneggiata.RigheScanTab[1];
    danneggiata.RigheScanTab[1] = {};
    danneggiata.RigheScanTab[2] = {};
    core::ScanTabRangeRec& rotta = danneggiata.RigheScanTab[3];
    rotta.IndiceRBWRiga = 45;
    rotta.MinAttRiga = 9;
    rotta.PreampRiga = 5;
    rotta.PreselRiga = -1;
    danneggiata.RigaGrigliaScanTab = 12;
    danneggiata.RigheGrigliaScanTab = -4;
    scrivi("Damaged", danneggiata);
    // The entry's normalisation would mend the indexes first: the grid must cope on its own.
    shell::sweepEntryHooks().ControllaParSweep = nullptr;
    entraInSweep("Damaged");

    ASSERT_EQ(grid()->Rows(), 5);
    EXPECT_EQ(grid()->TextMatrix(2, 1), "30");
    EXPECT_EQ(grid()->TextMatrix(3, 1), "300");
    for (int colonna : {6, 7, 8, 9})
        EXPECT_EQ(grid()->TextMatrix(2, colonna), "?") << colonna;

    clickCella(3, 2);
    digitaCella("950");
    EXPECT_EQ(riga("Damaged", 2).FreqStopRiga, 950) << "line 3 edits the row it shows";
    EXPECT_EQ(riga("Damaged", 2).FreqStartRiga, 300);
    clickCella(2, 7);
    scegli(-1);
    EXPECT_EQ(riga("Damaged", 1).FreqStartRiga, 30);
    EXPECT_GE(riga("Damaged", 1).MinAttRiga, 0);
    EXPECT_LT(riga("Damaged", 1).MinAttRiga, 6);
    EXPECT_NE(grid()->TextMatrix(2, 7), "?");
    for (int r = 3; r < core::ScanTabRec::Righe; ++r)
        EXPECT_EQ(riga("Damaged", r).FreqStartRiga, 0) << r;
}

} // namespace
