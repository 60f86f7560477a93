// The worst-line options on the Sweep tab of the running program: the typed count and the
// options follow each other and are saved with the table, the shown table saves nothing, and
// insertion loss or the mast-table ancillary lock the options to "Single".

#include "core/keypad.h"
#include "scantab/scan_tab_list.h"
#include "scantab/tests/sweep_tab_fixture.h"
#include "scantab/worst_lines.h"
#include "settings/controls/common_panel.h"
#include "settings/rules/model_texts.h"

#include <QSignalBlocker>

namespace {

using scantab::testing::SweepTabTest;

// Starts each test with the table Alpha on file and shown in the Sweep tab, because the two
// availability rules act in no other tab. The helpers find the controls of the running window by
// name, so keys and clicks pass through the connections made by CollegaControlliWorst.
class WorstLinesTest : public SweepTabTest {
protected:
    void SetUp() override {
        SweepTabTest::SetUp();
        scrivi("Alpha", tabella(0.15, 1, 5));
        entraInSweep("Alpha");
    }

    XPOption* opzione(int i) const { return c<XPOption>("OPTWors", i); }
    XPText* box() const { return c<XPText>("TBNWorst"); }
    int opzioneScelta() const {
        for (int i = 0; i < 3; ++i)
            if (opzione(i)->isChecked())
                return i;
        return -1;
    }
    // Not the opposite of libere(): with only some of the four controls disabled both return
    // false, so a lock that misses one control fails either check.
    bool bloccate() const {
        return !box()->isEnabled() && !opzione(0)->isEnabled() && !opzione(1)->isEnabled() &&
               !opzione(2)->isEnabled();
    }
    bool libere() const {
        return box()->isEnabled() && opzione(0)->isEnabled() && opzione(1)->isEnabled() &&
               opzione(2)->isEnabled();
    }
    void digita(const QString& testo) {
        // Selecting everything first makes the typed keys replace the count on show; Return then
        // reaches the handler through the box's event filter.
        box()->selectAll();
        QTest::keyClicks(box(), testo);
        QTest::keyClick(box(), Qt::Key_Return);
    }
    /// The table shown with this count and mode, its file gone: what a handler saves is new.
    void mostra(int16_t modo, int32_t conteggio) {
        core::g::ScanTabRec.ModoWorstLine = modo;
        core::g::ScanTabRec.NumWorstLine = conteggio;
        scantab::VisDatiScanTabSweep();
        QFile::remove(file("Alpha"));
    }
};

TEST_F(WorstLinesTest, ATypedCountChoosesItsOptionAndIsSavedWithTheTable) {
    struct Caso {
        const char* digitato;
        int32_t conteggio;
        int16_t modo;
    };
    // Fractions round half to even, so 2.5 gives 2 and 3.5 gives 4. A negative number is raised to
    // 0, text without a number reads as 0, and both select option 2. 32767 is the largest count a
    // signed 16-bit integer holds.
    const Caso casi[] = {
        {"1", 1, 0},   {"0", 0, 2},  {"7", 7, 1},   {"2.5", 2, 1},
        {"3.5", 4, 1}, {"-5", 0, 2}, {"abc", 0, 2}, {"32767", 32767, 1},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.digitato);
        // The cases 1 and 0 leave the box disabled, so each pass shows mode 1 again before it
        // types.
        mostra(1, 5);
        box()->setBackColor(0xFF8080);
        digita(caso.digitato);
        EXPECT_EQ(box()->text(), QString::number(caso.conteggio));
        EXPECT_EQ(opzioneScelta(), caso.modo);
        EXPECT_EQ(box()->isEnabled(), caso.modo == 1);
        EXPECT_EQ(box()->backColor(), int(0x80000005));
        const core::ScanTabRec salvata = leggi("Alpha");
        EXPECT_EQ(salvata.NumWorstLine, caso.conteggio);
        EXPECT_EQ(salvata.ModoWorstLine, caso.modo);
    }
}

TEST_F(WorstLinesTest, ACountBeyondAnIntegerShowsTheKeptCountAndChangesNothing) {
    // None of these fits in 16 bits, so the conversion yields no value and the handler returns
    // before it touches the record, the option or the file.
    for (const char* digitato : {"40000", "-40000", "1E10"}) {
        SCOPED_TRACE(digitato);
        mostra(1, 5);
        digita(digitato);
        EXPECT_EQ(box()->text(), "5");
        EXPECT_EQ(core::g::ScanTabRec.NumWorstLine, 5);
        EXPECT_EQ(opzioneScelta(), 1);
        EXPECT_FALSE(QFile::exists(file("Alpha")));
    }
}

TEST_F(WorstLinesTest, TheCountOptionRaisesACountBelowTwoAndTheOthersDisableTheBox) {
    for (const int32_t conteggio : {0, 1}) {
        mostra(conteggio == 0 ? 2 : 0, conteggio);
        EXPECT_FALSE(box()->isEnabled());
        QTest::mouseClick(opzione(1), Qt::LeftButton);
        EXPECT_EQ(box()->text(), "2");
        EXPECT_TRUE(box()->isEnabled());
        EXPECT_EQ(leggi("Alpha").NumWorstLine, 2);
        EXPECT_EQ(leggi("Alpha").ModoWorstLine, 1);
    }
    // Goes on from the loop's last pass, with mode 1 and count 2. The click changes the mode
    // alone, so the saved count is still 2.
    QTest::mouseClick(opzione(2), Qt::LeftButton);
    EXPECT_FALSE(box()->isEnabled());
    EXPECT_EQ(leggi("Alpha").ModoWorstLine, 2);
    EXPECT_EQ(leggi("Alpha").NumWorstLine, 2);
}

TEST_F(WorstLinesTest, ShowingTheTableSavesNothingAndADamagedModeFollowsTheCount) {
    mostra(1, 0);
    EXPECT_EQ(opzioneScelta(), 1);
    EXPECT_EQ(box()->text(), "2");
    // Modes 7 and -3 name no option, so the count decides: 1 selects option 0 and 12 selects
    // option 1.
    mostra(7, 1);
    EXPECT_EQ(opzioneScelta(), 0);
    EXPECT_EQ(core::g::ScanTabRec.ModoWorstLine, 0);
    mostra(-3, 12);
    EXPECT_EQ(opzioneScelta(), 1);
    EXPECT_EQ(box()->text(), "12");
    EXPECT_FALSE(QFile::exists(file("Alpha")));
}

TEST_F(WorstLinesTest, LeavingTheBoxOrTheKeypadAppliesACountThatDiffers) {
    mostra(1, 5);
    box()->setFocus();
    box()->setText("5");
    // A disabled widget cannot take the focus, and without a focus change the box would not report
    // leaving it.
    c<XPButton>("CMBUndo")->setEnabled(true);
    c<XPButton>("CMBUndo")->setFocus();
    EXPECT_FALSE(QFile::exists(file("Alpha"))) << "the same count is no change";

    box()->setFocus();
    box()->setText("9");
    lista()->setFocus();
    EXPECT_EQ(leggi("Alpha").NumWorstLine, 9);

    // Replaces the keypad during the test: it answers at once with 12 and keeps the layout code it
    // was asked for, -1 meaning that it was not called.
    struct Tastierino : core::Keypad {
        core::KeypadEntry Show(int16_t layoutCode, QWidget*) override {
            layout = layoutCode;
            return {false, 12};
        }
        int16_t layout = -1;
    } tastierino;
    core::setKeypad(&tastierino);
    QTest::mouseDClick(box(), Qt::LeftButton);
    // The keypad object is local to this test, so it is taken out before it goes out of scope.
    core::setKeypad(nullptr);
    EXPECT_EQ(tastierino.layout, 4);
    EXPECT_EQ(box()->text(), "12");
    EXPECT_EQ(leggi("Alpha").NumWorstLine, 12);
    EXPECT_EQ(opzioneScelta(), 1);
}

TEST_F(WorstLinesTest, InsertionLossLocksSingleAndTheFirstAncillaryUntilItIsOff) {
    mostra(2, 0);
    core::g::ParComuniRec.InsertionLoss = 1;
    // As the common parameters show it: the insertion-loss rule, then the mast-table rule,
    // which the LISN choice inside the first also runs.
    settings::VisualizzaParComuni(false);
    EXPECT_EQ(opzioneScelta(), 0);
    EXPECT_TRUE(bloccate());
    auto* lisn = c<XPCombo>("CBXLisn");
    EXPECT_FALSE(lisn->isEnabled());
    EXPECT_EQ(lisn->currentText(), settings::DetNomeAncillare(1));
    EXPECT_EQ(core::g::ParComuniRec.Accessorio, 1);
    for (const char* nome : {"OptRFOut", "OptTracking"}) {
        EXPECT_TRUE(c<XPOption>(nome)->isChecked()) << nome;
        EXPECT_FALSE(c<XPOption>(nome)->isEnabled()) << nome;
    }
    // The lock selects by program and runs no option click, so the table is not saved.
    EXPECT_FALSE(QFile::exists(file("Alpha")));

    core::g::ParComuniRec.InsertionLoss = 0;
    scantab::ControllaAbDisabWorstInsLoss();
    EXPECT_TRUE(libere()) << "whatever the mode";
    EXPECT_TRUE(lisn->isEnabled());
    EXPECT_TRUE(c<XPOption>("OptRFOut")->isEnabled());
    EXPECT_TRUE(c<XPOption>("OptTracking")->isEnabled());
}

TEST_F(WorstLinesTest, TheMastTableAncillaryForcesSingleAndKeepsTheCount) {
    mostra(2, 9);
    core::g::ParComuniRec.Accessorio = settings::AncillareTableMast;
    scantab::ControllaAbDisabWorstTableMast();
    EXPECT_EQ(core::g::ScanTabRec.ModoWorstLine, 0);
    // The rule overwrites the mode in the record but not the count, so 9 is still there when the
    // options are free again.
    EXPECT_EQ(core::g::ScanTabRec.NumWorstLine, 9);
    EXPECT_EQ(opzioneScelta(), 0);
    EXPECT_TRUE(bloccate());
    EXPECT_FALSE(QFile::exists(file("Alpha")));

    core::g::ParComuniRec.Accessorio = settings::AncillareGeneral;
    scantab::ControllaAbDisabWorstTableMast();
    EXPECT_TRUE(libere());
}

TEST_F(WorstLinesTest, TheAvailabilityRulesLeaveTheArchiveTabAlone) {
    mostra(2, 9);
    {
        // Blocked signals keep the tab widget from announcing the change, so no handler of it runs
        // and only the current index differs.
        const QSignalBlocker quiet(main->SSTabMode());
        main->SSTabMode()->setCurrentIndex(shell::testing::Archivio);
    }
    core::g::ParComuniRec.Accessorio = settings::AncillareTableMast;
    core::g::ParComuniRec.InsertionLoss = 1;
    // Both conditions for a lock hold, yet each rule returns at its tab check.
    scantab::ControllaAbDisabWorstTableMast();
    scantab::ControllaAbDisabWorstInsLoss();
    EXPECT_EQ(core::g::ScanTabRec.ModoWorstLine, 2);
    EXPECT_EQ(opzioneScelta(), 2);
    EXPECT_TRUE(opzione(0)->isEnabled());
    // On the archive the count option leaves the box as it was.
    box()->setEnabled(false);
    scantab::OPTWorsClick(1);
    EXPECT_FALSE(box()->isEnabled());
}

} // namespace
