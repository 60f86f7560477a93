// The editor window's set-up per kind, its unit list and linear box, the deferred load of a
// named table, Undo and the closing questions of a mast-table test, driven by real events.

#include "core/globals.h"
#include "core/image_list.h"
#include "core/load_save_rec.h"
#include "core/startup.h"
#include "platform/flex_grid.h"
#include "platform/testing/fake_dialogs.h"
#include "platform/xp_controls.h"
#include "settings/main_window_state.h"
#include "tables/editor/editor_window.h"
#include "tables/editor/frm_table_lim_fac_ft.h"
#include "tables/editor/grid_display.h"
#include "tables/editor/open_editor.h"
#include "tables/lim_fac_rec.h"
#include "tables/mast_test_state.h"
#include "tables/tests/editor_fixture.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

using platform::MsgResult;
using platform::testing::fakeDialogs;
using tables::FrmTableLimFacFT;

// Opens the editor window for each table kind and checks its set-up, then drives it through focus
// changes, key presses, clicks and close requests. apri waits until the window is active, because
// the focus and the load of a named table depend on activation. State is shared through globals:
// the kind, the point list, the unit, slot 1 of LimFacTab and the step of a running mast-table
// test. Message-box answers have to be queued before the action that raises the question.
class EditorWindowTest : public tables::testing::EditorStateTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(EditorStateTest::SetUp());
        core::InizializzaCostanti(dir.path());
    }

    // The wait for activation matters: without it, hasFocus checks could fail and the first
    // activation might not yet have started the load timer.
    std::unique_ptr<FrmTableLimFacFT> apri(int16_t tipo) {
        core::g::TipoTabellaEditor = tipo;
        auto editor = std::make_unique<FrmTableLimFacFT>();
        editor->show();
        EXPECT_TRUE(QTest::qWaitForWindowActive(editor.get()));
        return editor;
    }
};

TEST_F(EditorWindowTest, EachKindSetsUpItsCaptionIconAndButtons) {
    struct Caso {
        int16_t tipo;
        const char* caption;
        int icona;
        // Which groups are shown: the three export buttons, the unit list, Undo, and the two load
        // buttons.
        bool esporta, unita, undo, carica;
        const char* salva;
    };
    const Caso casi[] = {
        {0, "Limits", 23, false, true, false, true, "Save"},
        {1, "Factors", 22, false, false, false, true, "Save"},
        {2, "Frequency Table", 24, true, false, false, true, "Save"},
        {3, "Frequency Mast Table", 37, true, false, true, false, "Continue"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.caption);
        auto editor = apri(c.tipo);
        EXPECT_EQ(editor->windowTitle(), c.caption);
        // Icons have no equality of their own, so both are turned into images and compared pixel
        // by pixel.
        EXPECT_EQ(editor->windowIcon().pixmap(16).toImage(),
                  core::ImageList1Picture(c.icona).toImage());
        // isVisible is true just when the window itself is shown too, which apri has seen to.
        EXPECT_EQ(editor->CMBSaveFTAsText->isVisible(), c.esporta);
        EXPECT_EQ(editor->CMBSaveFTAsPDF->isVisible(), c.esporta);
        EXPECT_EQ(editor->CMBSaveFTAsRTF->isVisible(), c.esporta);
        EXPECT_EQ(editor->CBXUMTableLim->isVisible(), c.unita);
        EXPECT_EQ(editor->CMBUndo->isVisible(), c.undo);
        EXPECT_EQ(editor->CMBLoadFT->isVisible(), c.carica);
        EXPECT_EQ(editor->CMBLoadFromTXTFT->isVisible(), c.carica);
        EXPECT_TRUE(editor->CMBExitFT->isVisible());
        EXPECT_FALSE(editor->CMBStop->isVisible());
        EXPECT_EQ(editor->CMBSaveFTAs->text(), c.salva);
        // The mast-table kind turns Save into a large bold Continue, 14 points instead of 8.
        EXPECT_EQ(editor->CMBSaveFTAs->font().bold(), c.tipo == 3);
        EXPECT_EQ(editor->CMBSaveFTAs->font().pointSize(), c.tipo == 3 ? 14 : 8);
        EXPECT_TRUE(editor->TBCella->hasFocus());
        // Every caption fits its button at the default size.
        for (XPButton* b : editor->findChildren<XPButton*>())
            EXPECT_LE(b->fontMetrics().horizontalAdvance(b->text()) + 8, b->width())
                << b->objectName().toStdString();
    }
}

TEST_F(EditorWindowTest, TheLinearBoxFollowsTheUnitPickedFromTheList) {
    core::g::ParComuniRec.UnitaTabella = 3;
    auto editor = apri(0);
    // The position in the list is the unit number: 0 is dBm, 1 dBµV, 3 dBpW and 7 dB.
    EXPECT_EQ(editor->CBXUMTableLim->count(), 8);
    EXPECT_EQ(editor->CBXUMTableLim->itemText(7), "dB");
    EXPECT_EQ(editor->CBXUMTableLim->currentText(), "dBpW");
    EXPECT_TRUE(editor->CHKBoxLimLin->isVisible());
    EXPECT_TRUE(editor->CHKBoxLimLin->isChecked());
    // Opening on dBpW ticks the box and also sets the flag in slot 1, before any user action.
    EXPECT_EQ(core::g::LimFacTab[1].Lineare, 1);

    QTest::mouseClick(editor->CHKBoxLimLin, Qt::LeftButton);
    EXPECT_EQ(core::g::LimFacTab[1].Lineare, 0);

    // Two entries up: dBµV.
    editor->CBXUMTableLim->setFocus();
    // Each key press moves one entry, so the unit goes from 3 through 2 to 1.
    QTest::keyClick(editor->CBXUMTableLim, Qt::Key_Up);
    QTest::keyClick(editor->CBXUMTableLim, Qt::Key_Up);
    EXPECT_EQ(core::g::ParComuniRec.UnitaTabella, 1);
    EXPECT_FALSE(editor->CHKBoxLimLin->isVisible());
    EXPECT_TRUE(editor->CBXUMTableLim->hasFocus());
    // Picking another unit also writes the panel file, so the choice is stored without saving the
    // table.
    EXPECT_TRUE(QFile::exists(file("Panels/Untitled.EAM")));

    // Back to dBpW: the box is ticked again.
    QTest::keyClick(editor->CBXUMTableLim, Qt::Key_Down);
    QTest::keyClick(editor->CBXUMTableLim, Qt::Key_Down);
    EXPECT_EQ(core::g::ParComuniRec.UnitaTabella, 3);
    EXPECT_TRUE(editor->CHKBoxLimLin->isChecked());
    // The flag was cleared by the click earlier; coming back to dBpW sets it to 1 again and does
    // not restore the 0.
    EXPECT_EQ(core::g::LimFacTab[1].Lineare, 1);
}

// The unit list is editable, so it can hold text that matches no entry. Leaving it puts the text
// of unit 0 back and does not touch the unit.
TEST_F(EditorWindowTest, ATextThatIsNoUnitShowsTheCurrentUnitWhenLeft) {
    core::g::ParComuniRec.UnitaTabella = 0;
    auto editor = apri(0);
    editor->CBXUMTableLim->setFocus();
    QLineEdit* testo = editor->CBXUMTableLim->lineEdit();
    // Selecting everything first makes the typed text replace the current unit.
    testo->selectAll();
    QTest::keyClicks(testo, "volts");
    editor->TBCella->setFocus();
    EXPECT_EQ(editor->CBXUMTableLim->currentText(), "dBm");
    EXPECT_EQ(core::g::ParComuniRec.UnitaTabella, 0);
}

TEST_F(EditorWindowTest, TheFirstActivationLoadsANamedTableOnlyWhenItsFileIsThere) {
    QDir().mkpath(file("Limits"));
    core::g::LimFacTab[1].Freq[0] = 30e6f;
    core::g::LimFacTab[1].Liv[0] = 4000;
    ASSERT_TRUE(tables::SalvaFileLimFac(file("Limits/EN55011.VSL"), 1));
    // A valid copy one level above Limits, so the "../Outside" case names a file that really
    // exists and still must not be loaded.
    QFile(file("Limits/EN55011.VSL")).copy(file("Outside.VSL"));
    core::g::LimFacTab = {};

    struct Caso {
        const char* nome;
        const char* est;
        bool caricato;
    };
    // Blanks around the name are trimmed, whereas a missing file, a name with a path and an
    // extension of another kind load nothing.
    const Caso casi[] = {
        {" EN55011 ", "VSL", true},
        {"Missing", "VSL", false},
        {"../Outside", "VSL", false},
        {"EN55011", "TXT", false},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        core::g::FreqTabMTRec = {};
        core::g::NomeTabAutoApri = c.nome;
        core::g::EstTabAutoApri = c.est;
        auto editor = apri(0);
        ASSERT_TRUE(editor->TimerAutoOpenFT->isActive());
        EXPECT_EQ(editor->TimerAutoOpenFT->interval(), 100);
        // Called directly; the interval of 100 ms was checked just before.
        tables::TimerAutoOpenFTTimer(*editor);
        EXPECT_FALSE(editor->TimerAutoOpenFT->isActive());
        // The request is used up even when nothing was loaded, so a refused name cannot come back
        // at the next opening.
        EXPECT_TRUE(core::g::NomeTabAutoApri.isEmpty());
        EXPECT_TRUE(core::g::EstTabAutoApri.isEmpty());
        EXPECT_EQ(core::g::FreqTabMTRec.Voci[0].Frequenza, c.caricato ? 30.0 : 0.0);
        EXPECT_EQ(editor->windowTitle(), c.caricato ? "Limits: EN55011" : "Limits");
        // Points plus two: 3 rows for the one loaded point, 2 for an empty list.
        EXPECT_EQ(editor->TabFreqTable->Rows(), c.caricato ? 3 : 2);
        // Later activations load nothing more.
        core::g::NomeTabAutoApri = "EN55011";
        // A name is waiting again, yet a second activation must not start the timer.
        tables::AttivaFinestraTabella(*editor);
        EXPECT_FALSE(editor->TimerAutoOpenFT->isActive());
        core::g::NomeTabAutoApri.clear();
    }
}

// Undo goes back to the list as it was when the window opened, not one edit at a time: a changed
// height and a removed entry both return in one click.
TEST_F(EditorWindowTest, UndoRestoresTheMastTableListAsOpened) {
    core::g::FreqTabMTRec.Voci[0] = {100, 0, 150, 90};
    core::g::FreqTabMTRec.Voci[1] = {200, 0, 300, 180};
    // The test's own copy, since the global list is changed below.
    const core::FreqTabMTRec aperto = core::g::FreqTabMTRec;
    auto editor = apri(3);
    core::g::FreqTabMTRec.Voci[0].AltezzaMast = 400;
    core::g::FreqTabMTRec.Voci[1] = {};
    // As after a committed edit: the refill enables Undo.
    EXPECT_FALSE(editor->CMBUndo->isEnabled());
    tables::CompilaGrigliaTabFreq(*editor);
    QTest::mouseClick(editor->CMBUndo, Qt::LeftButton);
    EXPECT_EQ(core::g::FreqTabMTRec.Voci[0], aperto.Voci[0]);
    EXPECT_EQ(core::g::FreqTabMTRec.Voci[1], aperto.Voci[1]);
    // Two points plus two rows, with the selection back on the first point.
    EXPECT_EQ(editor->TabFreqTable->Rows(), 4);
    EXPECT_EQ(editor->TabFreqTable->Row(), 1);
}

TEST_F(EditorWindowTest, ClosingDuringAMastTableTestAsksFirst) {
    // Marks a mast-table test as running, which is what makes closing ask first.
    settings::StatoStep2MT = 1;
    core::g::FreqTabMTRec.Voci[0] = {100, 0, 150, 90};
    auto editor = apri(3);

    fakeDialogs().expectMsgBox("Abort Test?", MsgResult::No);
    editor->close();
    // With No, the close is refused and the kind stays 3, so nothing of the closing has been done.
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(core::g::TipoTabellaEditor, 3);
    EXPECT_EQ(fakeDialogs().calls().back().icon, platform::MsgIcon::Exclamation);

    fakeDialogs().expectMsgBox("Abort Test?", MsgResult::Yes);
    // Exit must ask the same question as the close box.
    QTest::mouseClick(editor->CMBExitFT, Qt::LeftButton);
    EXPECT_FALSE(editor->isVisible());
    // An aborted test leaves 100 null characters, which is not equal to an empty string.
    EXPECT_EQ(core::g::NomeTabFreqMT, QString(100, QChar(0)));
    // The list is written to the fixed file even when the test is aborted.
    EXPECT_TRUE(QFile::exists(file("Mast-Table/Table.FTM")));
    EXPECT_EQ(core::g::TipoTabellaEditor, -1);
    EXPECT_EQ(tables::EditorAperto(), nullptr);
}

// No answer is queued in this test, as none of the three ways of closing may raise a question.
TEST_F(EditorWindowTest, ClosingAsksNothingWithoutATestOrWhenTheProgramCloses) {
    // No test: the close box and Exit close at once.
    for (const bool exit : {false, true}) {
        auto editor = apri(0);
        if (exit)
            QTest::mouseClick(editor->CMBExitFT, Qt::LeftButton);
        else
            editor->close();
        EXPECT_FALSE(editor->isVisible());
        EXPECT_EQ(core::g::FlagChiusuraForm, core::True);
    }
    // During a test the main window's own close does not ask either.
    settings::StatoStep2MT = 1;
    auto editor = apri(3);
    tables::ChiudiTabelleEGridSR();
    EXPECT_FALSE(editor->isVisible());
    // Empty here, unlike the 100 null characters left after answering Yes to the abort question.
    EXPECT_EQ(core::g::NomeTabFreqMT, "");
}

// No answer is queued, so Escape must have no effect at all: the window stays up, and the kind
// still being 3 shows that the closing did not run.
TEST_F(EditorWindowTest, EscapeDoesNotSlipPastTheClosingQuestions) {
    settings::StatoStep2MT = 1;
    auto editor = apri(3);
    QTest::keyClick(editor->TBCella, Qt::Key_Escape);
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(core::g::TipoTabellaEditor, 3);
}

} // namespace
