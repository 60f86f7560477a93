// The Step page: fixed step, automatic step and frequency-table mode, with and without tables
// in Table/; the list's fall back to "NONE"; the step and steps-per-frequency boxes.

#include "scantab/cell_texts.h"
#include "scantab/rows.h"
#include "scantab/tests/scan_tab_form_fixture.h"

#include <QMetaObject>
#include <QTimer>

namespace {

using namespace scantab;
using namespace scantab::testing;
using platform::MsgResult;
using platform::testing::fakeDialogs;

// Exercises the Step page, column 3, as it switches between a typed step, the automatic step and a
// frequency table chosen from the files in Table/. Tests create the table files and fill riga(0)
// before apri opens the page, then click or type. Ticking the automatic step or choosing "NONE"
// changes the row at once, while typed values wait for Enter. The two mode helpers judge the mode
// by which controls are enabled, not by the row, so they also show a switch that is still pending.
class StepPageTest : public ScanTabFormTest {
protected:
    // The file's name is what these tests rely on; it becomes the list entry without its
    // extension.
    void tabella(const QString& nome) {
        scriviFile("Table/" + nome + ".VSF", QByteArray(16, '\0'));
    }
    XPOption* opzione(int i) { return c<XPOption>("OPTStep", i); }
    XPCombo* lista() { return c<XPCombo>("CBXFileStep"); }
    // Both halves must agree: the table controls enabled and the step controls disabled, so a
    // half-switched page fails.
    bool modoTabella() {
        return c<XPFrame>("FrmFreqTab")->isEnabled() && lista()->isEnabled() &&
               c<XPText>("TBNumStepFT")->isEnabled() && !c<XPCheck>("CHKAutoStep")->isEnabled() &&
               !c<XPText>("TBStep")->isEnabled();
    }
    // Does not look at TBStep or TBNumStepFT, so a true result says nothing about those two boxes.
    bool modoFisso() {
        return !c<XPFrame>("FrmFreqTab")->isEnabled() && !lista()->isEnabled() &&
               c<XPCheck>("CHKAutoStep")->isEnabled();
    }
};

TEST_F(StepPageTest, TableModeWithoutTablesSaysSoAndStaysOnTheFixedStep) {
    apri(1, 3);
    ASSERT_TRUE(modoFisso());
    // The answer is queued before the click, because the message box is raised and answered during
    // it.
    fakeDialogs().expectMsgBox("Frequency table \r  not found", MsgResult::OK);
    clic(opzione(1));
    ASSERT_EQ(fakeDialogs().calls().size(), 1);
    EXPECT_EQ(fakeDialogs().calls()[0].icon, platform::MsgIcon::Exclamation);
    EXPECT_TRUE(opzione(0)->isChecked());
    EXPECT_TRUE(modoFisso());
    EXPECT_TRUE(FinestraScanTabForm()->isVisible());
}

TEST_F(StepPageTest, TableModeSelectsTheFirstTableOfTheSortedList) {
    tabella("Zeta");
    tabella("alpha");
    apri(1, 3);
    // Table mode passes over "NONE" at index 0 and takes the first real table. The sort ignores
    // case, otherwise "Zeta" would precede "alpha".
    clic(opzione(1));
    EXPECT_TRUE(modoTabella());
    EXPECT_EQ(lista()->currentText(), "alpha");
    QStringList voci;
    for (int i = 0; i < lista()->count(); ++i)
        voci << lista()->itemText(i);
    EXPECT_EQ(voci, (QStringList{"NONE", "alpha", "Zeta"}));

    digita(c<XPText>("TBNumStepFT"), "5");
    // Enter in the list stores the whole page: the mode flag, the table name and the number of
    // steps.
    invio(lista());
    EXPECT_EQ(riga(0).StepDaTabella, 1);
    EXPECT_EQ(riga(0).NomeTabFreqRiga, "alpha");
    EXPECT_EQ(riga(0).NumPassiRiga, 5);

    // Opened again, the page is in table mode on the row's table.
    apri(1, 3);
    EXPECT_TRUE(opzione(1)->isChecked());
    EXPECT_TRUE(modoTabella());
    EXPECT_EQ(lista()->currentText(), "alpha");
    EXPECT_EQ(c<XPText>("TBNumStepFT")->text(), "5");
}

TEST_F(StepPageTest, ChoosingNoneFallsBackToTheFixedStepAfterTheTimer) {
    tabella("Band");
    riga(0).StepDaTabella = 1;
    riga(0).NomeTabFreqRiga = "Band";
    apri(1, 3);
    ASSERT_TRUE(modoTabella());
    // Index 0 is "NONE". The row and the option change immediately, but disabling the table
    // controls is left to the timer.
    lista()->setCurrentIndex(0);
    EXPECT_EQ(riga(0).StepDaTabella, 0) << "at once";
    EXPECT_TRUE(opzione(0)->isChecked());
    QTimer* timer = FinestraScanTabForm()->findChild<QTimer*>("TimerDisabFileStep");
    ASSERT_TRUE(timer->isActive());
    EXPECT_EQ(timer->interval(), 100);
    EXPECT_TRUE(modoTabella()) << "the list's own change does not disable the list";
    // Raises the signal directly instead of waiting 100 ms. That alone does not stop a QTimer, so
    // the inactive timer below shows that the handler stops it.
    QMetaObject::invokeMethod(timer, "timeout");
    EXPECT_FALSE(timer->isActive());
    EXPECT_TRUE(modoFisso());
}

TEST_F(StepPageTest, ATypedNameNotInTheListFallsBackToTheRowsTable) {
    tabella("Band");
    riga(0).StepDaTabella = 1;
    riga(0).NomeTabFreqRiga = "Band";
    apri(1, 3);
    // The extra letter makes a name no entry has, so the text returns to the row's own table.
    QTest::keyClicks(lista(), "x");
    EXPECT_EQ(lista()->currentText(), "Band");

    // Once the row's table is gone, the row falls back to "NONE" and the fixed step.
    QFile::remove(base() + "Table/Band.VSF");
    // The list was filled while the file existed, yet this key finds it gone. Name and flag are
    // then rewritten in the row without Enter.
    QTest::keyClicks(lista(), "y");
    EXPECT_EQ(lista()->currentText(), "NONE");
    EXPECT_EQ(riga(0).NomeTabFreqRiga, "NONE");
    EXPECT_EQ(riga(0).StepDaTabella, 0);
}

TEST_F(StepPageTest, TickingAutoWritesTheAutomaticStepAtOnce) {
    riga(0).FreqStepRiga = 0.5;
    apri(1, 3);
    auto* step = c<XPText>("TBStep");
    ASSERT_TRUE(step->isVisible());
    clic(c<XPCheck>("CHKAutoStep"));
    const double automatico = DetStepAutoRBW(riga(0).IndiceRBWRiga, 0);
    ASSERT_GT(automatico, 0);
    EXPECT_DOUBLE_EQ(riga(0).FreqStepRiga, automatico) << "before the window closes";
    EXPECT_FALSE(step->isVisible());
    // The unit goes into the frame's title and the bare number into the box, so the two must be
    // updated together.
    EXPECT_EQ(c<XPFrame>("FRMAutoStep")->title(), "Step " + DetUnitaStep(automatico));
    EXPECT_EQ(step->text(), FormattaValoreStep(automatico));

    clic(c<XPCheck>("CHKAutoStep"));
    EXPECT_TRUE(step->isVisible());
    EXPECT_TRUE(step->isEnabled());
}

TEST_F(StepPageTest, TheStepBoxIsASingleWithAPoint) {
    apri(1, 3);
    auto* step = c<XPText>("TBStep");
    struct Case {
        const char* digitato;
        const char* dopo;
    };
    // A comma becomes a point, 2.123456789 is rounded to the seven digits of a Single, text that
    // is no number gives 0, and a leading blank is dropped.
    for (const Case& k : {Case{"1,5", "1.5"}, Case{"2.123456789", "2.123457"}, Case{"abc", "0"},
                          Case{" 7", "7"}, Case{"0.5", "0.5"}}) {
        digita(step, k.digitato);
        lascia(step);
        EXPECT_EQ(step->text(), k.dopo) << k.digitato;
    }
    // Enter checks the box before the page is stored: 3,25 kHz.
    digita(step, "3,25");
    // No lascia comes first, so Enter itself must turn the comma into a point; 3.25 kHz is then
    // stored as 0.00325 MHz.
    invio(step);
    EXPECT_DOUBLE_EQ(riga(0).FreqStepRiga, 0.00325);
}

TEST_F(StepPageTest, TheStepsBoxKeepsWholeNumbersUpTo49) {
    riga(0).StepDaTabella = 1;
    tabella("Band");
    apri(1, 3);
    auto* passi = c<XPText>("TBNumStepFT");
    // The box corrects itself while being typed in: the minus sign is dropped, 73 is cut to 49,
    // and an empty box stays empty.
    for (auto [digitato, dopo] : {std::pair{"-7", "7"}, {"73", "49"}, {"", ""}}) {
        digita(passi, digitato);
        EXPECT_EQ(passi->text(), dopo) << digitato;
    }
    // A text set by the program passes through the same correction as typed keys.
    passi->setText("12.5");
    EXPECT_EQ(passi->text(), "12") << "half to even";
}

TEST_F(StepPageTest, TheKeypadEntryIsInMHzAndTheBoxInTheStepsUnit) {
    riga(0).FreqStepRiga = 0.0125; // kHz
    apri(1, 3);
    ScriptedKeypad keypad;
    // The first field tells whether the keypad was cancelled. The accepted 0.02 is in MHz and the
    // box in kHz, so it shows 0.02 × 1000 = 20.
    keypad.answer = {false, 0.02f};
    core::setKeypad(&keypad);
    auto* step = c<XPText>("TBStep");
    ASSERT_EQ(step->text(), "12.5");
    QTest::mouseDClick(step, Qt::LeftButton);
    EXPECT_EQ(keypad.layouts, std::vector<int16_t>{0});
    EXPECT_EQ(step->text(), "20");

    // The value that comes with a cancelled entry is ignored, so -1 never reaches the box.
    keypad.answer = {true, -1.0f};
    QTest::mouseDClick(step, Qt::LeftButton);
    EXPECT_EQ(step->text(), "20") << "a cancelled keypad leaves the box";
    // Enter converts back to the row's unit: 20 kHz is stored as 0.02 MHz.
    invio(step);
    EXPECT_DOUBLE_EQ(riga(0).FreqStepRiga, 0.02);
}

} // namespace
