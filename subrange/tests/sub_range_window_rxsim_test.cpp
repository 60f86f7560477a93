// The Sub Range window on the running program: its opening from the Sweeps Archive and the
// main window given back, the cells' readings with their colours and pending edits, the arrow
// keys and the keypad, the checks' messages, Save As and Load with the remembered table, the
// detector rule and the tune-step clamp, the graph's picks, and the window whole at its default
// size on the bench laptop.

#include "subrange/tests/sub_range_window_fixture.h"

#include "core/number_text.h"
#include "core/ultimi_percorsi.h"
#include "graph/marker_readout.h"
#include "graph/sweep_pointer_events.h"
#include "graph/sweep_view_controls.h"
#include "program_tests/record_layouts.h"
#include "shell/tests/window_fit.h"
#include "tables/editor/open_editor.h"
#include "tables/sub_range_window.h"

#include <QtEndian>

namespace subrange::testing {
namespace {

using platform::MsgResult;
using platform::testing::fakeDialogs;
namespace eam = program_tests::eam;

/// An item's 22 bytes of the FSR layout, written by hand.
void item(QByteArray& b, int i, double start, double stop, int16_t n, float m) {
    // Items lie back to back without padding: 8 bytes of start, 8 of stop, a 2-byte count at
    // offset 16 and a 4-byte float at 18, so item 2 begins at byte 44.
    char* p = b.data() + 22 * i;
    qToLittleEndian(start, p);
    qToLittleEndian(stop, p + 8);
    qToLittleEndian(n, p + 16);
    qToLittleEndian(m, p + 18);
}

TEST_F(SubRangeWindowTest, ToolsSubRangeOpensOnTheArchiveAndClosingGivesTheWindowBack) {
    misuraSemplice("Motor");
    ASSERT_NO_FATAL_FAILURE(entra());
    QMenu* tools = tables::mw::MNUTools();
    XPFrame* multi = graph::mw::FRMMultiMarker();
    ASSERT_TRUE(tools && multi);
    ASSERT_TRUE(picchi()->isVisibleTo(main.get()));
    // Disabled beforehand so that both directions can be seen: the opening must enable the box,
    // and the closing must give back this disabled state rather than simply leave it enabled.
    tables::mw::CBXDetectorMeasSweep()->setEnabled(false);

    FrmGridSR* f = apri();
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(f->windowTitle(), "Sub Range");
    EXPECT_FALSE(tools->isEnabled());
    EXPECT_EQ(multi->title(), "Highest Peaks");
    EXPECT_FALSE(picchi()->isVisibleTo(main.get()));
    EXPECT_FALSE(graph::mw::CMBFileTable()->isVisibleTo(main.get()));
    EXPECT_TRUE(tables::mw::CBXDetectorMeasSweep()->isEnabled());
    EXPECT_TRUE(tables::FrmGridSRAperta());
    // The constructor sets 2 and `closeEvent` sets -1, so this global follows the life of the
    // window.
    EXPECT_EQ(core::g::TipoTabellaEditor, 2);
    EXPECT_EQ(f->CMBExecuteSR->text(), "Execute");
    EXPECT_TRUE(cella(0, ColonnaFStart)->hasFocus());

    // Exit only calls `close()`. The window has `WA_DeleteOnClose`, so the short wait lets the
    // event loop delete it; `f` must not be used after this point.
    QTest::mouseClick(f->CMBExitSR, Qt::LeftButton);
    QTest::qWait(1);
    EXPECT_EQ(FinestraGridSR(), nullptr);
    EXPECT_FALSE(tables::FrmGridSRAperta());
    EXPECT_TRUE(tools->isEnabled());
    EXPECT_EQ(multi->title(), "Multi Marker");
    EXPECT_TRUE(picchi()->isVisibleTo(main.get()));
    EXPECT_FALSE(tables::mw::CBXDetectorMeasSweep()->isEnabled());
    EXPECT_EQ(core::g::TipoTabellaEditor, -1);
    EXPECT_FALSE(FinestraSRAperta);

    // The archive has to be left for real before the refusal is tried, hence the wait for the tab
    // to become the active one.
    clickTab(shell::testing::Sweep);
    ASSERT_TRUE(QTest::qWaitFor([this] { return tabAttivo(shell::testing::Sweep); },
                                shell::testing::AttesaMs));
    // The menu's handler is called directly: with the Sweep tab in front it must itself decline to
    // create the window.
    MNUMakeTabSubRangeClick();
    EXPECT_EQ(FinestraGridSR(), nullptr);
}

TEST_F(SubRangeWindowTest, AtItsDefaultSizeEveryCaptionIsWholeAndTheWindowFitsTheLaptop) {
    misuraSemplice("Motor");
    ASSERT_NO_FATAL_FAILURE(entra());
    FrmGridSR* f = apri();
    ASSERT_NE(f, nullptr);
    // Ten rows, the most the grid shows.
    for (int r = 0; r < 10; ++r)
        banda(r, QString::number(r + 1), QString::number(r + 2), "1");
    // The bands run 1-2, 2-3 up to 10-11, each starting where the one before stops, which is no
    // overlap. Elsewhere a completed band is followed by a fresh empty row, but after the tenth
    // the last index stays 9.
    ASSERT_EQ(f->griglia.last(), 9);
    // Comparing with an empty list, rather than testing for emptiness, makes a failure print what
    // was found.
    EXPECT_EQ(shell::testing::CutCaptions(*f), QStringList());
    EXPECT_EQ(shell::testing::ControlsOutside(*f), QStringList());
    EXPECT_LE(f->frameGeometry().width(), 1024);
    EXPECT_LE(f->frameGeometry().height(), 768);
}

TEST_F(SubRangeWindowTest, TypedTextsGiveTheCellTheirFormColourAndPendingState) {
    misuraSemplice("Motor");
    ASSERT_NO_FATAL_FAILURE(entra());
    FrmGridSR* f = apri();
    ASSERT_NE(f, nullptr);
    // The Margin column takes entries while the first limit line is on.
    core::g::ParComuniRec.LimitOn[0] = 1;
    // The limit switch was written straight into the globals, so the window has to be told to read
    // it again before the Margin cell becomes enabled.
    AggiornaFrmGridSR(0);
    ASSERT_TRUE(cella(0, ColonnaMargin)->isEnabled());
    banda(0, "10", "20", "1");
    digita(0, ColonnaMargin, "0");
    ASSERT_TRUE(f->griglia.stato[0].RecordPresente);
    // Indexed by column number, in the order F.Start, F.Stop, peaks, Margin. Each case ends by
    // typing its column's value back, so every case starts from the same complete row.
    const QString originali[] = {"10", "20", "1", "0"};

    // One entry typed into row 0 and what the cell must then show: its text, its colour and
    // whether the edit is still pending. The colour is not compared for the peaks column.
    struct Caso {
        int colonna;
        const char* digitato;
        const char* testo;
        int32_t colore;
        bool pendente;
    };
    // A comma counts as the decimal separator, the stop loses its minus sign, and out-of-range
    // numbers are pulled to the nearest limit, such as 25000 to 18000. Peaks round halves to the
    // even number, so 2.5 gives 2 and 3.5 gives 4. A count of 150 is cut to 100, yet 40000, which
    // is beyond a 16-bit integer, empties the cell and leaves it pending.
    const Caso casi[] = {
        {ColonnaFStart, "abc", "", ColoreErrore, true},
        {ColonnaFStart, "0", "0.00001", ColoreNormale, false},
        {ColonnaFStart, "12,5", "12.5", ColoreNormale, false},
        {ColonnaFStop, "-150,5", "150.5", ColoreNormale, false},
        {ColonnaFStop, "25000", "18000", ColoreNormale, false},
        {ColonnaNPicchi, "2.5", "2", ColoreNormale, false},
        {ColonnaNPicchi, "3.5", "4", ColoreNormale, false},
        {ColonnaNPicchi, "0", "1", ColoreNormale, false},
        {ColonnaNPicchi, "150", "100", ColoreNormale, false},
        {ColonnaNPicchi, "40000", "", ColoreNormale, true},
        {ColonnaMargin, "3", "3.00", ColoreNormale, false},
        {ColonnaMargin, "-1200", "-999.00", ColoreNormale, false},
        {ColonnaMargin, "x1", "", ColoreErrore, true},
    };
    for (const Caso& c : casi) {
        const QString nome = QString::fromLatin1(c.digitato);
        digita(0, c.colonna, nome);
        EXPECT_EQ(testo(0, c.colonna), QString::fromLatin1(c.testo)) << c.digitato;
        if (c.colonna != ColonnaNPicchi) {
            EXPECT_EQ(cella(0, c.colonna)->backColor(), c.colore) << c.digitato;
        }
        EXPECT_EQ(f->griglia.stato[0].Modifica[size_t(c.colonna)], c.pendente) << c.digitato;
        // A pending cell blocks both saving and executing, so an unreadable entry cannot be stored
        // or measured from the buttons.
        EXPECT_EQ(f->CMBSaveSRAs->isEnabled(), !c.pendente) << c.digitato;
        EXPECT_EQ(f->CMBExecuteSR->isEnabled(), !c.pendente) << c.digitato;
        digita(0, c.colonna, originali[c.colonna]);
        // Stops the test at once if the original value did not clear the pending state, because
        // the remaining cases would otherwise fail for the wrong reason.
        ASSERT_TRUE(f->CMBSaveSRAs->isEnabled()) << c.digitato;
    }
}

TEST_F(SubRangeWindowTest, ArrowsMoveByTheirCaretRulesAndTheKeypadConfirmsTheCell) {
    misuraSemplice("Motor");
    ASSERT_NO_FATAL_FAILURE(entra());
    FrmGridSR* f = apri();
    ASSERT_NE(f, nullptr);
    banda(0, "10", "20", "1");
    // Completing row 0 adds an empty row 1, which the Down key needs further on.
    ASSERT_EQ(f->griglia.last(), 1);

    XPText* stop = cella(0, ColonnaFStop);
    QTest::mouseClick(stop, Qt::LeftButton);
    // The caret stands between the 2 and the 0 of "20". The first Right takes it to the end of the
    // text, and only the second, pressed at the end, leaves the cell.
    stop->setCursorPosition(1);
    QTest::keyClick(stop, Qt::Key_Right); // inside the text: the caret moves
    EXPECT_TRUE(stop->hasFocus());
    QTest::keyClick(stop, Qt::Key_Right);
    EXPECT_TRUE(cella(0, ColonnaNPicchi)->hasFocus());
    QTest::keyClick(cella(0, ColonnaNPicchi), Qt::Key_Right); // Margin disabled: F.Start
    EXPECT_TRUE(cella(0, ColonnaFStart)->hasFocus());
    // Up on the first row and, below, Down on the last one keep the focus where it is; the rows do
    // not wrap round as the columns do.
    QTest::keyClick(cella(0, ColonnaFStart), Qt::Key_Up);
    EXPECT_TRUE(cella(0, ColonnaFStart)->hasFocus());
    QTest::keyClick(cella(0, ColonnaFStart), Qt::Key_Down);
    EXPECT_TRUE(cella(1, ColonnaFStart)->hasFocus());
    QTest::keyClick(cella(1, ColonnaFStart), Qt::Key_Down);
    EXPECT_TRUE(cella(1, ColonnaFStart)->hasFocus());
    // The caption follows the focused row and counts from 1, so row index 1 reads as row 2.
    EXPECT_EQ(f->CMBRemoveRowSR->text(), "Remove row 2");

    // The keypad cancelled: the cell's own text is confirmed and the focus moves on.
    XPText* n = cella(0, ColonnaNPicchi);
    QTest::mouseClick(n, Qt::LeftButton);
    // Set without key presses or Enter, so the text is still unconfirmed when the double click
    // arrives.
    n->setText(QStringLiteral("7,4"));
    bool visto = false;
    // Queued before the double click because the keypad is modal: the click does not return until
    // the keypad closes, and this timer runs inside the keypad's own event loop. `visto` proves
    // that the keypad really opened.
    QTimer::singleShot(0, [&visto] {
        QWidget* tastiera = QApplication::activeModalWidget();
        ASSERT_NE(tastiera, nullptr);
        visto = true;
        QTest::keyClick(tastiera, Qt::Key_Escape);
    });
    QTest::mouseDClick(n, Qt::LeftButton);
    EXPECT_TRUE(visto);
    // The comma is read as a decimal point and 7.4 is rounded to the whole number 7, in the cell
    // and in the record alike.
    EXPECT_EQ(n->text(), "7");
    EXPECT_EQ(core::g::SubRangeRec[0].NPicchi, 7);
}

TEST_F(SubRangeWindowTest, BandsAreSortedAndEachCheckWarnsOnce) {
    misuraSemplice("Motor");
    ASSERT_NO_FATAL_FAILURE(entra());
    FrmGridSR* f = apri();
    ASSERT_NE(f, nullptr);
    banda(0, "30", "100", "2");
    banda(1, "10", "20", "1");
    // The band typed second starts lower, so it moves up to row 0 and the 30-100 band drops to row
    // 1. The empty row 2 already offers 100, the stop of the band above it, as its start.
    EXPECT_EQ(testo(0, ColonnaFStart), "10");
    EXPECT_EQ(testo(1, ColonnaFStart), "30");
    EXPECT_EQ(testo(2, ColonnaFStart), "100");
    // The expected box is registered before the typing, since the warning comes up while the keys
    // are being handled. A start of 99 falls inside the 30-100 band above.
    fakeDialogs().expectMsgBox("Warning: Overlapping frequencies.", MsgResult::OK);
    banda(2, "99", "120", "1");
    fakeDialogs().verifyAllConsumed();
    EXPECT_EQ(cella(2, ColonnaFStart)->backColor(), ColoreErrore);
    EXPECT_FALSE(f->CMBEditFreqTab->isEnabled());
    // Touching is allowed: a start equal to the stop above, 100, clears the error.
    digita(2, ColonnaFStart, "100");
    EXPECT_EQ(cella(2, ColonnaFStart)->backColor(), ColoreNormale);
    // A band from 100 to 100 has no width, so equal start and stop are refused as well as reversed
    // ones.
    fakeDialogs().expectMsgBox("Start/Stop Frequency Error", MsgResult::OK);
    digita(2, ColonnaFStop, "100");
    fakeDialogs().verifyAllConsumed();
    digita(2, ColonnaFStop, "130");
    // The limit applies to the sum over all the bands: 1 + 2 + 98 = 101 is refused, while 97 makes
    // exactly 100 and is accepted below. The error colour reaches the peaks cell of row 0 too, not
    // only the one just edited.
    fakeDialogs().expectMsgBox("Too many peaks", MsgResult::OK);
    digita(2, ColonnaNPicchi, "98");
    fakeDialogs().verifyAllConsumed();
    EXPECT_EQ(cella(0, ColonnaNPicchi)->backColor(), ColoreErrore);
    EXPECT_FALSE(f->CMBExecuteSR->isEnabled());
    digita(2, ColonnaNPicchi, "97");
    EXPECT_TRUE(f->CMBExecuteSR->isEnabled());
}

TEST_F(SubRangeWindowTest, SaveAsWritesTheGoldenFileAndTheNextOpeningReloadsIt) {
    misuraSemplice("Motor");
    ASSERT_NO_FATAL_FAILURE(entra());
    FrmGridSR* f = apri();
    ASSERT_NE(f, nullptr);
    banda(0, "10", "20", "3");
    banda(1, "20", "55.5", "4");
    // The answer is queued before the click, because the click blocks in the modal file dialog
    // until something answers it.
    rispondi("Bands");
    QTest::mouseClick(f->CMBSaveSRAs, Qt::LeftButton);
    // Exit is among the buttons hidden while the dialog is up and must be visible again
    // afterwards.
    EXPECT_TRUE(f->CMBExitSR->isVisible());
    // The file has a fixed size of ten items, 10 x 22 = 220 bytes; the eight unused items stay
    // zero.
    QByteArray golden(220, '\0');
    item(golden, 0, 10, 20, 3, 0);
    item(golden, 1, 20, 55.5, 4, 0);
    EXPECT_EQ(archive::testing::Leggi(tabelle() + "Bands.FSR"), golden);
    EXPECT_EQ(core::Trim(core::g::UltimiPercorsiRec.Percorso[core::PathSlotSubRange]),
              tabelle() + "Bands.FSR");
    // Saving remembers the path but does not put the name in the title; only loading does.
    EXPECT_EQ(f->windowTitle(), "Sub Range");
    QTest::mouseClick(f->CMBExitSR, Qt::LeftButton);
    QTest::qWait(1);

    // Opened again: an empty grid, then the table last saved.
    f = apri();
    ASSERT_NE(f, nullptr);
    // The name comes from the remembered path, loaded by the window's first activation without any
    // click.
    EXPECT_EQ(f->windowTitle(), "Sub Range: Bands");
    EXPECT_EQ(testo(1, ColonnaFStop), "55.5");
    EXPECT_TRUE(f->griglia.stato[0].RecordPresente && f->griglia.stato[1].RecordPresente);
    EXPECT_EQ(f->griglia.last(), 2);

    QByteArray altra(220, '\0');
    item(altra, 0, 1, 2, 1, 0);
    item(altra, 1, 3, 4, 1, 0);
    item(altra, 2, 5, 6, 1, 0);
    ASSERT_TRUE(archive::testing::Scrivi(tabelle() + "Three.FSR", altra));
    rispondi("Three");
    QTest::mouseClick(f->CMBLoadSR, Qt::LeftButton);
    EXPECT_EQ(f->windowTitle(), "Sub Range: Three");
    // Three bands fill rows 0 to 2, and the empty row for the next entry is row 3.
    EXPECT_EQ(f->griglia.last(), 3);
    for (int r = 0; r < 3; ++r)
        EXPECT_TRUE(f->griglia.stato[size_t(r)].RecordPresente) << r;
    EXPECT_EQ(testo(2, ColonnaFStop), "6");
    EXPECT_TRUE(f->CMBSaveSRAs->isEnabled());

    // A file that is no table is refused; the table on show stays.
    ASSERT_TRUE(archive::testing::Scrivi(tabelle() + "Cut.FSR", altra.left(100)));
    rispondi("Cut");
    fakeDialogs().expectMsgBox("Not a valid Sub Range table", MsgResult::OK);
    QTest::mouseClick(f->CMBLoadSR, Qt::LeftButton);
    fakeDialogs().verifyAllConsumed();
    EXPECT_EQ(f->windowTitle(), "Sub Range: Three");
    EXPECT_EQ(testo(2, ColonnaFStop), "6");
    // The refusal must spare the records as well as the cells, since 100 bytes could already have
    // overwritten the first items.
    EXPECT_EQ(core::g::SubRangeRec[2].FStop, 6);
}

TEST_F(SubRangeWindowTest, PeakStaysCheckedSlowDetectorsSetTheHoldTimeAndStepsAreClamped) {
    misuraSemplice("Motor");
    ASSERT_NO_FATAL_FAILURE(entra());
    FrmGridSR* f = apri();
    ASSERT_NE(f, nullptr);
    const QString pannello = dir.path() + "/Panels/Untitled.EAM";
    // Clicking Peak can never leave it off: the handler checks it again.
    QTest::mouseClick(f->CHKDetectorSR[0], Qt::LeftButton, {}, QPoint(6, 6));
    EXPECT_TRUE(f->CHKDetectorSR[0]->isChecked());
    QTest::mouseClick(f->CHKDetectorSR[1], Qt::LeftButton, {}, QPoint(6, 6));
    // Switching this detector on writes its default hold time into the box and the settings;
    // switching it off again, with no other slow one on, brings back 0.
    EXPECT_EQ(f->TBHoldTimeSR->text(), "2000");
    EXPECT_EQ(core::g::ParComuniRec.HoldTimeSR, 2000);
    EXPECT_EQ(core::g::ParComuniRec.DetectorSR[1], 1);
    // The panel file is read back from disk to show that the click alone saves it. The detector
    // flags are 16-bit, so the one with index 1 lies 2 bytes after the first.
    program_tests::RecordBytes salvato(archive::testing::Leggi(pannello));
    EXPECT_EQ(salvato.i16At(eam::DetectorSR + 2), 1);
    EXPECT_EQ(salvato.f32At(eam::HoldTimeSR), 2000.0f);
    QTest::mouseClick(f->CHKDetectorSR[1], Qt::LeftButton, {}, QPoint(6, 6));
    EXPECT_EQ(f->TBHoldTimeSR->text(), "0");

    XPText* passi = f->TBNumStepFTSR;
    QTest::mouseClick(passi, Qt::LeftButton);
    passi->selectAll();
    QTest::keyClicks(passi, "60");
    QTest::keyClick(passi, Qt::Key_Return);
    // 60 is above the highest step count and becomes 49; the box, the settings and the panel file
    // must all hold the clamped value.
    EXPECT_EQ(passi->text(), "49");
    EXPECT_EQ(core::g::ParComuniRec.NumPassiFTSR, 49);
    EXPECT_EQ(
        program_tests::RecordBytes(archive::testing::Leggi(pannello)).i16At(eam::NumPassiFTSR), 49);
}

TEST_F(SubRangeWindowTest, GraphPicksFillStartThenStopAndNotThePeakCell) {
    misuraSemplice("Motor");
    ASSERT_NO_FATAL_FAILURE(entra());
    FrmGridSR* f = apri();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(core::g::MultiMKTab.InsFreqDaGrafSR, core::True);
    // The pick is simulated by setting the marker's frequency and calling the graph's double-click
    // handler. The cell fills later, from the window's timer, hence the wait on its text.
    graph::FreqPuntoMK = 42.5;
    graph::SweepArchivioDblClick();
    ASSERT_TRUE(QTest::qWaitFor([this] { return testo(0, ColonnaFStart) == "42.5"; }, 2000));
    // The first pick moves the current column on to F.Stop, so the second one lands there without
    // a click in the grid.
    EXPECT_EQ(f->griglia.ColonnaCorrente, ColonnaFStop);
    // The main graph takes the keyboard focus back for the next pick.
    ASSERT_TRUE(
        QTest::qWaitFor([this] { return main->focusWidget() == graph::mw::MainPict(); }, 2000));
    graph::FreqPuntoMK = 80;
    graph::SweepArchivioDblClick();
    ASSERT_TRUE(QTest::qWaitFor([this] { return testo(0, ColonnaFStop) == "80"; }, 2000));

    // The picks left the keyboard focus with the main window, so the Sub Range window has to be
    // active again before a cell can be focused.
    f->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f));
    QTest::mouseClick(cella(0, ColonnaNPicchi), Qt::LeftButton);
    graph::FreqPuntoMK = 99;
    graph::SweepArchivioDblClick();
    // Nothing is expected to change, so there is no condition to wait for; the fixed pause gives
    // the timer time to act wrongly if it were going to.
    QTest::qWait(50);
    EXPECT_EQ(testo(0, ColonnaNPicchi), "");
    EXPECT_EQ(testo(0, ColonnaFStart), "42.5");
    EXPECT_EQ(testo(0, ColonnaFStop), "80");
}

} // namespace
} // namespace subrange::testing
