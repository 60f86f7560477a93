// The scan-table list and Undo on the Sweep tab of the running program: names typed, chosen,
// created with Enter or on leaving and deleted with Delete, with the files of Panels/ and the
// options file read back.

#include "core/measure_files.h"
#include "core/number_text.h"
#include "core/par_stand_rec.h"
#include "core/scan_tab_rec.h"
#include "platform/flex_grid.h"
#include "scantab/main_grid.h"
#include "scantab/scan_tab_list.h"
#include "scantab/scan_tab_names.h"
#include "scantab/tests/sweep_tab_fixture.h"

namespace {

using platform::MsgResult;
using platform::testing::fakeDialogs;
using scantab::testing::SweepTabTest;

// The tests work the scan-table list as an operator does, with keys and focus changes, and compare
// three places that must agree: the table in memory, the files in Panels/ and the name kept in the
// options file. Four tables are on disk, and the start frequency of the first row tells them
// apart: Alpha 1, Beta 2, Gamma 3, Untitled 4. Some of the work on the list's text and caret is
// done by the TimerSelScanTab timers after the key, so tests that check it first let the events
// run.
class ScanTabListTest : public SweepTabTest {
protected:
    // The files are written before the tab is entered, so that the list holds all four names from
    // the start. Beta is the current table in every test.
    void SetUp() override {
        SweepTabTest::SetUp();
        scrivi("Alpha", tabella(1));
        scrivi("Beta", tabella(2));
        scrivi("Gamma", tabella(3));
        scrivi("Untitled", tabella(4));
        entraInSweep("Beta");
    }

    // Tells which table is loaded, since each file has its own first start; 0 means an empty
    // table.
    double primoStart() const { return core::g::ScanTabRec.RigheScanTab[0].FreqStartRiga; }
    /// The name the options file keeps, as the next start reads it.
    QString nomeNelFileOpzioni() const {
        QFile f(panels() + core::g::NomeFileEPN);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return core::Trim(core::ParStandFromBytes(f.readAll()).NomeScanTab);
    }
    // Types at the caret and keeps the text already there. Call cancellaTesto first to enter a
    // whole name.
    void digita(const QString& testo) {
        lista()->setFocus();
        QTest::keyClicks(lista(), testo);
    }
    // Backspace is used because Delete in this list asks to delete the current table.
    void cancellaTesto() {
        testoLista()->selectAll();
        QTest::keyClick(lista(), Qt::Key_Backspace);
    }
};

TEST_F(ScanTabListTest, TheSweepTabShowsTheCurrentTableAndListsEveryTable) {
    EXPECT_EQ(lista()->currentText(), "Beta");
    EXPECT_EQ(primoStart(), 2);
    EXPECT_EQ(scantab::ElencoScanTab, QStringList({"Alpha", "Beta", "Gamma", "Untitled"}));
    EXPECT_FALSE(c<XPButton>("CMBUndo")->isEnabled());
}

TEST_F(ScanTabListTest, ForbiddenCharactersGoAsTheyAreTypedAndTheCaretStays) {
    cancellaTesto();
    digita("ab");
    // An operator's keys come one by one, with the events between them.
    ASSERT_TRUE(attendi([this] { return !c<QTimer>("TimerSelScanTab", 0)->isActive(); }));
    // Moves the caret from 2 to 1, so that a caret thrown to the end by the clean-up of the text
    // would be noticed.
    QTest::keyClick(lista(), Qt::Key_Left);
    QTest::keyClick(lista(), Qt::Key_Slash);
    EXPECT_EQ(lista()->currentText(), "ab");
    EXPECT_EQ(testoLista()->cursorPosition(), 1);
    digita("*.:\"");
    EXPECT_EQ(lista()->currentText(), "ab");
    // Lets the event loop run, so that a late caret move by a timer would show in the check below.
    QTest::qWait(5);
    EXPECT_EQ(testoLista()->cursorPosition(), 1);
}

// The table is loaded by the key that completes its name, without Enter. The name keeps the case
// it was typed in, both in memory and in the options file.
TEST_F(ScanTabListTest, TypingTheNameOfATableInAnyCaseLoadsIt) {
    cancellaTesto();
    digita("untitle");
    EXPECT_EQ(primoStart(), 2) << "no table is named so";
    digita("d");
    EXPECT_EQ(primoStart(), 4);
    EXPECT_EQ(core::Trim(core::g::ParStandRec.NomeScanTab), "untitled.EST");
    EXPECT_EQ(nomeNelFileOpzioni(), "untitled.EST");
    // This check needs a file system that tells upper from lower case.
    EXPECT_FALSE(QFile::exists(file("untitled"))) << "the table's own file is the one loaded";
    ASSERT_TRUE(attendi([this] { return !c<QTimer>("TimerSelScanTab", 0)->isActive(); }));
    // The caret ends after the 8 letters typed, once the timer has finished.
    EXPECT_EQ(testoLista()->cursorPosition(), 8);
}

TEST_F(ScanTabListTest, EnterOnANewNameSavesTheShownTableUnderIt) {
    // Kept to show that saving under a new name leaves the table it came from untouched.
    const QByteArray beta = bytes("Beta");
    cancellaTesto();
    // The blanks around the name must reach neither the file name nor the list.
    digita("  Delta ");
    QTest::keyClick(lista(), Qt::Key_Return);
    // As bytes: the texts the entry normalised in memory are padded in the file.
    EXPECT_EQ(core::ToBytes(leggi("Delta")), core::ToBytes(core::g::ScanTabRec));
    EXPECT_EQ(leggi("Delta").RigheScanTab[0].FreqStartRiga, 2);
    EXPECT_EQ(bytes("Beta"), beta);
    EXPECT_EQ(nomeNelFileOpzioni(), "Delta.EST");
    EXPECT_TRUE(scantab::ElencoScanTab.contains("Delta"));
    // The new name is put in its alphabetical place, after Alpha and Beta and before Gamma, so its
    // index is 2.
    EXPECT_EQ(lista()->findText("Delta"), 2);
    EXPECT_EQ(lista()->currentText(), "Delta");
}

TEST_F(ScanTabListTest, EnterOnABlankNameKeepsTheCurrentOne) {
    cancellaTesto();
    QTest::keyClick(lista(), Qt::Key_Return);
    EXPECT_EQ(lista()->currentText(), "Beta");
    EXPECT_EQ(nomeNelFileOpzioni(), "Beta.EST");
    // Still the four files of SetUp: a blank name must not create one of its own.
    EXPECT_EQ(QDir(panels()).entryList({"*.EST"}).size(), 4);
}

TEST_F(ScanTabListTest, LeavingTheListConfirmsTheNameAndTellsTheBandBuilder) {
    // This flag is shared by the whole program. It is cleared before the test, so that only
    // leaving the list can set it, and again at the end for the tests that follow.
    scantab::UscitaCBXScanTab = false;
    cancellaTesto();
    digita("Epsilon");
    // Moving the focus to the grid confirms the name as Enter would; no key is pressed.
    c<QWidget>("GridScanTab")->setFocus();
    EXPECT_TRUE(scantab::UscitaCBXScanTab);
    EXPECT_EQ(leggi("Epsilon").RigheScanTab[0].FreqStartRiga, 2);
    EXPECT_EQ(nomeNelFileOpzioni(), "Epsilon.EST");
    scantab::UscitaCBXScanTab = false;
}

TEST_F(ScanTabListTest, DeletingAnEntryMakesTheOneBeforeItCurrent) {
    cancellaTesto();
    // Typing the name has already loaded Gamma, so Delete acts on it and not on Beta.
    digita("Gamma");
    ASSERT_EQ(primoStart(), 3);
    fakeDialogs().expectMsgBox("Are you sure you want to delete Gamma ?", MsgResult::OK);
    QTest::keyClick(lista(), Qt::Key_Delete);
    EXPECT_FALSE(QFile::exists(file("Gamma")));
    // Beta stands before Gamma in the list, so its table is loaded and its name goes to the
    // options file.
    EXPECT_EQ(primoStart(), 2);
    EXPECT_EQ(lista()->currentText(), "Beta");
    EXPECT_EQ(nomeNelFileOpzioni(), "Beta.EST");
    EXPECT_EQ(scantab::ElencoScanTab, QStringList({"Alpha", "Beta", "Untitled"}));
    EXPECT_FALSE(scantab::RipristinaNomeCBXScanTab) << "the key's own edit showed the name";
    const auto& chiamata = fakeDialogs().calls().back();
    EXPECT_EQ(chiamata.buttons, platform::MsgButtons::OKCancel);
    EXPECT_EQ(chiamata.icon, platform::MsgIcon::Exclamation);
}

// The first entry has none before it to fall back on. Its name stays current and its file stays
// too, but with every start frequency at 0.
TEST_F(ScanTabListTest, DeletingTheFirstEntryKeepsItsNameWithAnEmptyTable) {
    cancellaTesto();
    digita("Alpha");
    ASSERT_EQ(primoStart(), 1);
    fakeDialogs().expectMsgBox("Are you sure you want to delete Alpha ?", MsgResult::OK);
    QTest::keyClick(lista(), Qt::Key_Delete);
    EXPECT_EQ(lista()->currentText(), "Alpha");
    EXPECT_EQ(nomeNelFileOpzioni(), "Alpha.EST");
    ASSERT_TRUE(QFile::exists(file("Alpha")));
    for (const core::ScanTabRangeRec& riga : leggi("Alpha").RigheScanTab)
        EXPECT_EQ(riga.FreqStartRiga, 0);
    EXPECT_EQ(primoStart(), 0);
}

TEST_F(ScanTabListTest, CancelInTheDeleteQuestionKeepsTheFileAndShowsTheName) {
    const QByteArray beta = bytes("Beta");
    // With the caret at the start, the key's usual edit would take the B away. At the end of the
    // text it would change nothing and the test would prove less.
    testoLista()->setCursorPosition(0);
    fakeDialogs().expectMsgBox("Are you sure you want to delete Beta ?", MsgResult::Cancel);
    QTest::keyClick(lista(), Qt::Key_Delete);
    // The name is checked only after this timer has stopped, when the text of the list has
    // settled.
    ASSERT_TRUE(attendi([this] { return !c<QTimer>("TimerSelScanTab", 1)->isActive(); }));
    EXPECT_EQ(bytes("Beta"), beta);
    EXPECT_EQ(lista()->currentText(), "Beta");
    EXPECT_EQ(primoStart(), 2);
}

// From Beta, the second entry, Down reaches Gamma and two Ups reach Alpha. Each step loads the
// table as if its name had been typed, and a further Up does not wrap round to the last entry.
TEST_F(ScanTabListTest, TheArrowKeysStepThroughTheListAndLoadTheTableReached) {
    QTest::keyClick(lista(), Qt::Key_Down);
    EXPECT_EQ(lista()->currentText(), "Gamma");
    EXPECT_EQ(primoStart(), 3);
    EXPECT_EQ(nomeNelFileOpzioni(), "Gamma.EST");
    QTest::keyClick(lista(), Qt::Key_Up);
    QTest::keyClick(lista(), Qt::Key_Up);
    EXPECT_EQ(lista()->currentText(), "Alpha");
    EXPECT_EQ(primoStart(), 1);
    QTest::keyClick(lista(), Qt::Key_Up);
    EXPECT_EQ(lista()->currentText(), "Alpha") << "the first entry is the top";
}

TEST_F(ScanTabListTest, UndoPutsBackTheTableAsLoaded) {
    auto* undo = c<XPButton>("CMBUndo");
    // A copy by value of the table as loaded, which Undo has to bring back in full.
    const core::ScanTabRec caricata = core::g::ScanTabRec;
    QTest::mouseClick(undo, Qt::LeftButton);
    EXPECT_EQ(core::g::ScanTabRec, caricata) << "a disabled button does nothing";

    // The stop goes from 30 to 25 and the worst-line number from 1 to 7. The edit is saved, so
    // Undo has to put back the file as well as the memory.
    core::g::ScanTabRec.RigheScanTab[0].FreqStopRiga = 25;
    core::g::ScanTabRec.NumWorstLine = 7;
    core::SalvaFileScanTab(file("Beta"));
    ASSERT_TRUE(undo->isEnabled());
    QTest::mouseClick(undo, Qt::LeftButton);
    EXPECT_EQ(core::g::ScanTabRec, caricata);
    EXPECT_EQ(core::ToBytes(leggi("Beta")), core::ToBytes(caricata));
    // With the loaded table back there is nothing more to undo.
    EXPECT_FALSE(undo->isEnabled());
    // The controls must follow the record: the box shows 1 again and the grid the old stop of 30.
    EXPECT_EQ(c<XPText>("TBNWorst")->text(), "1");
    EXPECT_EQ(c<FlexGrid>("GridScanTab")->TextMatrix(1, 2), "30");
}

TEST(TrovaIDCBX, FindsTheFirstEntryEqualToTheTrimmedText) {
    XPCombo combo;
    // setEditText has no effect on a combo that is not editable.
    combo.setEditable(true);
    struct Caso {
        const char* testo;
        QStringList elenco;
        int16_t indice;
    };
    // In the first case blanks are ignored on both sides, so entry 1 wins over the exact match at
    // 2. Case counts here, so beta is not found, and an empty text matches an empty entry.
    const Caso casi[] = {
        {" Beta ", {"Alpha", "Beta  ", "Beta"}, 1},
        {"beta", {"Alpha", "Beta"}, -1},
        {"Alpha", {}, -1},
        {"", {"Alpha", ""}, 1},
    };
    for (const Caso& caso : casi) {
        combo.setEditText(caso.testo);
        EXPECT_EQ(scantab::TrovaIDCBX(combo, caso.elenco), caso.indice) << caso.testo;
    }
}

} // namespace
