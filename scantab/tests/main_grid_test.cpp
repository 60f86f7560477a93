// The main window's handlers of the scan-table grids and their in-cell editors, driven with
// real keys and clicks: the commit and move of Enter, Shift+Enter, the page and arrow keys, the
// combo's guard, the commit on leaving, the start/stop clamp, the choice lookup, the
// tooltips, the right-click and Shift+Ctrl+Alt gestures and the archive grid's positioner view.

#include "scantab/tests/grid_editing_fixture.h"

#include "core/keypad.h"
#include "scantab/band_builder.h"

#include <QAction>
#include <QHeaderView>
#include <QLabel>

namespace scantab::testing {
namespace {

class MainGridTest : public GridEditingTest {
protected:
    /// Three used rows, lines 1 to 3, and the entry line 4.
    void treRighe() {
        // The second argument group sets each range; the bandwidth index is 2 on the first row and
        // 1 on the others. With the heading and the entry line the grid has five lines, a count
        // that the wrap-around checks rely on.
        rigaUsata(0, 0.15, 30);
        rigaUsata(1, 30, 300, 1);
        rigaUsata(2, 300, 1000, 1);
        riempi();
    }
    // The start and stop columns are typed in the text box; the other columns passed here use the
    // combo. The cast gives both branches one pointer type.
    QWidget* editoreDi(int colonna) {
        return colonna == 1 || colonna == 2 ? static_cast<QWidget*>(&testo()) : &combo();
    }
    /// The cell editor window a move opened goes again, and the main window is active, as
    /// after the operator closed the window.
    void nascondiFinestraCella() {
        // The form pointer may still be null when no cell has opened that window yet. It is
        // hidden, not destroyed, so a later cell can show it again.
        if (QWidget* form = ScanTabForm(); form && form->isVisible())
            form->hide();
        w->window.activateWindow();
        // Activation arrives asynchronously, and keys sent before it could miss the editor's
        // focus.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w->window));
    }
    void tasto(QWidget& editore, Qt::Key key, Qt::KeyboardModifiers tasti = {}) {
        QTest::keyClick(&editore, key, tasti);
    }
    bool cellaCorrente(int linea, int colonna) {
        return grid().Row() == linea && grid().Col() == colonna;
    }
};

TEST_F(MainGridTest, EnterCommitsTheCellAndMovesOnShiftEnterMovesBack) {
    treRighe();
    struct Caso {
        int linea, colonna;
        Qt::KeyboardModifiers tasti;
        int lineaDopo, colonnaDopo;
    };
    // Each case gives the clicked cell, the modifiers held with Enter and the cell expected
    // afterwards. Only plain Enter and Shift+Enter move the cursor.
    const Caso casi[] = {
        {1, 1, Qt::NoModifier, 1, 2},
        {1, 2, Qt::ShiftModifier, 1, 1},
        // Column 1 of a complete line: the last column of the line above.
        {2, 1, Qt::ShiftModifier, 1, 12},
        {1, 6, Qt::NoModifier, 1, 7},
        {1, 7, Qt::ShiftModifier, 1, 6},
        {1, 9, Qt::NoModifier, 1, 10},
        // Enter with another modifier does nothing.
        {2, 2, Qt::ControlModifier, 2, 2},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(::testing::Message() << caso.linea << "," << caso.colonna);
        click(grid(), caso.linea, caso.colonna);
        QWidget* editore = editoreDi(caso.colonna);
        ASSERT_TRUE(editore->isVisible());
        tasto(*editore, Qt::Key_Return, caso.tasti);
        EXPECT_TRUE(cellaCorrente(caso.lineaDopo, caso.colonnaDopo))
            << grid().Row() << "," << grid().Col();
        // Some moves end on a column edited in the separate window, such as 10 or 12; left open,
        // it would take the focus from the next case.
        nascondiFinestraCella();
    }

    // A typed Start is clamped and stored, and the complete line is saved at once.
    scriviCella(1, 1, "-25");
    // The minus sign is dropped rather than refused.
    EXPECT_EQ(grid().TextMatrix(1, 1), "25");
    EXPECT_EQ(riga(0).FreqStartRiga, 25);
    EXPECT_EQ(core::ScanTabRecFromBytes(bytesFile()).RigheScanTab[0].FreqStartRiga, 25);
    EXPECT_EQ(core::g::ScanTabRec.RigaGrigliaScanTab, 0);
    EXPECT_EQ(core::g::ScanTabRec.RigheGrigliaScanTab, 2);
}

TEST_F(MainGridTest, EnterOnTheLastColumnGoesToTheNextLineOnlyWhenTheLineIsComplete) {
    treRighe();
    grid().SetRow(1);
    grid().SetCol(12);
    // Column 12 belongs to the separate window, so the editor is positioned with the flag that
    // leaves that window out.
    posiziona(true);
    // The handler is called directly with 13, the code of Enter, since no in-cell editor is taking
    // keys on this column.
    KeyDownCellaScanTab(w->window, "1", 13, 0);
    EXPECT_TRUE(cellaCorrente(2, 1));
    // The entry line is not complete: the next column, which wraps on the same line.
    grid().SetRow(4);
    grid().SetCol(12);
    posiziona(true);
    KeyDownCellaScanTab(w->window, "", 13, 0);
    // Wrapping on the same line keeps the operator on the entry line until its range is complete.
    EXPECT_TRUE(cellaCorrente(4, 1));
}

TEST_F(MainGridTest, EnterStoresIntoTheCellItsEditorStandsOnWhereverTheGridsCursorWent) {
    treRighe();
    // A hold time other than the default, so that a start value stored in the wrong column cannot
    // go unnoticed.
    riga(0).HoldTimeRiga = 2000;
    riempi();
    click(grid(), 1, 1);
    ASSERT_TRUE(testo().isVisible());
    // A fill puts the cursor back on the cell last remembered, row 0's Hold Time.
    core::g::ScanTabRec.RigheGrigliaScanTab = 5;
    riempi();
    ASSERT_TRUE(cellaCorrente(1, 5));
    testo().selectAll();
    QTest::keyClicks(&testo(), "0.2");
    tasto(testo(), Qt::Key_Return);
    // The store goes by the editor's own cell; going by the cursor would have written 0.2 into the
    // hold time.
    EXPECT_EQ(riga(0).FreqStartRiga, 0.2);
    EXPECT_EQ(riga(0).HoldTimeRiga, 2000);
    EXPECT_EQ(grid().TextMatrix(1, 1), "0.2");
    EXPECT_EQ(grid().TextMatrix(1, 5), "2000");
}

TEST_F(MainGridTest, PageKeysGoToTheFirstAndLastLinesAndRememberTheCell) {
    treRighe();
    click(grid(), 2, 1);
    tasto(testo(), Qt::Key_PageDown);
    EXPECT_TRUE(cellaCorrente(4, 1));
    EXPECT_EQ(core::g::ScanTabRec.RigaGrigliaScanTab, 3);
    EXPECT_TRUE(testo().isVisible());
    tasto(testo(), Qt::Key_PageDown);
    EXPECT_TRUE(cellaCorrente(1, 1));
    tasto(testo(), Qt::Key_PageUp);
    EXPECT_TRUE(cellaCorrente(4, 1));
    click(grid(), 3, 7);
    tasto(combo(), Qt::Key_PageUp);
    EXPECT_TRUE(cellaCorrente(1, 7));
    EXPECT_EQ(core::g::ScanTabRec.RigaGrigliaScanTab, 0);
    EXPECT_TRUE(combo().isVisible());
}

TEST_F(MainGridTest, EnterOnTheGridItselfPlacesTheEditorOfItsCell) {
    treRighe();
    grid().setFocus();
    // Moving the cursor from code places no editor; Enter on the focused grid does, and
    // RigaEditorCella then names the line it stands on.
    grid().SetRow(3);
    grid().SetCol(7);
    QTest::keyClick(&grid(), Qt::Key_Return);
    EXPECT_TRUE(combo().isVisible());
    // The row's attenuation index 1 is the entry "10".
    EXPECT_EQ(combo().currentText(), "10");
    EXPECT_EQ(RigaEditorCella, 3);
}

TEST_F(MainGridTest, ArrowsMoveOnlyWithShiftOrAnEmptyEditor) {
    treRighe();
    click(grid(), 2, 1);
    ASSERT_EQ(testo().text(), "30");
    // The caret starts at the left so that a plain Right has a character to pass: it must move the
    // caret, not the cell.
    testo().setCursorPosition(0);
    tasto(testo(), Qt::Key_Right);
    EXPECT_TRUE(cellaCorrente(2, 1));
    EXPECT_EQ(testo().cursorPosition(), 1);

    tasto(testo(), Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_TRUE(cellaCorrente(2, 2));
    EXPECT_EQ(testo().text(), "300");
    tasto(testo(), Qt::Key_Up, Qt::ShiftModifier);
    tasto(testo(), Qt::Key_Up, Qt::ShiftModifier);
    // From line 1 up wraps to the last line; the cell is not remembered.
    EXPECT_TRUE(cellaCorrente(4, 2));
    EXPECT_EQ(core::g::ScanTabRec.RigaGrigliaScanTab, 1);
    // On the empty entry line the caret has nowhere to go, so the plain arrows that follow move
    // between cells.
    EXPECT_TRUE(testo().text().isEmpty());
    tasto(testo(), Qt::Key_Left);
    EXPECT_TRUE(cellaCorrente(4, 1));
    tasto(testo(), Qt::Key_Down);
    EXPECT_TRUE(cellaCorrente(1, 1));
    // Walking through the cells commits each editor on the way and must leave the stored start as
    // it was.
    EXPECT_EQ(riga(0).FreqStartRiga, 0.15);
}

TEST_F(MainGridTest, TheComboSkipsSeparatorsAndRestoresTheRowOnTypedText) {
    rigaUsata(0, 0.01, 0.15, 3);
    rigaUsata(1, 30, 1000, 1);
    // Both values lie past the combo lists: the pre-amplifier list ends at 1 and the bandwidth
    // list at 39.
    riga(1).PreampRiga = 2;
    riga(1).IndiceRBWRiga = 45;
    riempi();

    click(grid(), 1, 6);
    ASSERT_EQ(combo().currentText(), "200 Hz-C");
    // The row starts at index 3 and index 4 is a separator, so one Down lands on 5 and one Up
    // returns to 3.
    tasto(combo(), Qt::Key_Down);
    EXPECT_EQ(combo().currentText(), "300 kHz");
    tasto(combo(), Qt::Key_Up);
    EXPECT_EQ(combo().currentText(), "200 Hz-C");
    // A separator picked from the list falls back on the row's bandwidth.
    tasto(combo(), Qt::Key_Escape);
    combo().setCurrentIndex(11);
    EXPECT_EQ(combo().currentText(), "200 Hz-C");
    tasto(combo(), Qt::Key_Down);
    tasto(combo(), Qt::Key_Return);
    EXPECT_EQ(riga(0).IndiceRBWRiga, 5);
    // The row has an automatic step, so choosing 300 kHz also recalculates it, here to 0.1 MHz.
    EXPECT_EQ(riga(0).FreqStepRiga, 0.1);
    EXPECT_EQ(grid().TextMatrix(1, 6), "300 kHz");
    EXPECT_TRUE(cellaCorrente(1, 7));

    // Letters typed into Min Att give the row's attenuation back.
    ASSERT_EQ(combo().currentText(), "10");
    QTest::keyClicks(&combo(), "xy");
    EXPECT_EQ(combo().currentText(), "10");
    tasto(combo(), Qt::Key_Return);
    EXPECT_EQ(riga(0).MinAttRiga, 1);

    // Values beyond the lists show their last entry, and never index past them; leaving the
    // combo stores the entry shown.
    click(grid(), 2, 8);
    EXPECT_EQ(combo().currentText(), "ON");
    // Leaving the pre-amplifier cell stores the entry shown, so the damaged 2 becomes 1 without
    // the operator choosing anything.
    click(grid(), 2, 6);
    EXPECT_EQ(riga(1).PreampRiga, 1);
    EXPECT_EQ(combo().currentText(), "10 Hz");
    // Enter does the same for the bandwidth: the stored 45 becomes 39, the index of "10 Hz".
    tasto(combo(), Qt::Key_Return);
    EXPECT_EQ(riga(1).IndiceRBWRiga, 39);
}

TEST_F(MainGridTest, LeavingAnEditorCommitsItsCell) {
    riempi();
    click(grid(), 1, 1);
    QTest::keyClicks(&testo(), "0.15");
    // No Enter is pressed: the click on another cell alone must store the start before the text
    // box moves to column 2.
    click(grid(), 1, 2);
    EXPECT_EQ(grid().TextMatrix(1, 1), "0.15");
    EXPECT_EQ(riga(0).FreqStartRiga, 0.15);
    ASSERT_TRUE(testo().isVisible());
    EXPECT_EQ(ColEditorCella, 2);
    // A line with only a start is not complete, and an incomplete line is not written to the file.
    EXPECT_FALSE(QFile::exists(fileTabella()));

    QTest::keyClicks(&testo(), "30");
    click(grid(), 1, 6);
    EXPECT_FALSE(testo().isVisible());
    EXPECT_EQ(riga(0).FreqStopRiga, 30);
    // With the stop stored, the line is completed from the defaults, which give 9 kHz-C for 0.15
    // to 30 MHz, and the table is saved.
    EXPECT_EQ(combo().currentText(), "9 kHz-C");
    EXPECT_EQ(core::ScanTabRecFromBytes(bytesFile()).RigheScanTab[0].FreqStopRiga, 30);

    // Changing the combo and then clicking elsewhere must store and save it just as for the text
    // box.
    tasto(combo(), Qt::Key_Down);
    click(grid(), 1, 1);
    EXPECT_FALSE(combo().isVisible());
    EXPECT_EQ(grid().TextMatrix(1, 6), "200 Hz-C");
    EXPECT_EQ(riga(0).IndiceRBWRiga, 3);
    EXPECT_EQ(core::ScanTabRecFromBytes(bytesFile()).RigheScanTab[0].IndiceRBWRiga, 3);
}

TEST_F(MainGridTest, AnEmptyStartOfAUsedLineKeepsTheRow) {
    treRighe();
    click(grid(), 2, 1);
    testo().clear();
    tasto(testo(), Qt::Key_Return);
    // An empty start would mark the row as unused, so the text is taken back from the row and the
    // cursor still moves on.
    EXPECT_EQ(grid().TextMatrix(2, 1), "30");
    EXPECT_EQ(riga(1).FreqStartRiga, 30);
    EXPECT_TRUE(cellaCorrente(2, 2));

    testo().clear();
    click(grid(), 3, 3);
    nascondiFinestraCella();
    EXPECT_EQ(grid().TextMatrix(2, 2), "300");
    EXPECT_EQ(riga(1).FreqStopRiga, 300);

    // On the entry line an empty Start stays empty and the row unused.
    click(grid(), 4, 1);
    tasto(testo(), Qt::Key_Return);
    EXPECT_EQ(grid().TextMatrix(4, 1), "");
    EXPECT_EQ(riga(3).FreqStartRiga, 0);
    // The heading, three used rows and the same single entry line: nothing was added.
    EXPECT_EQ(grid().Rows(), 5);
}

TEST_F(MainGridTest, ADoubleClickOnTheStartBoxTakesTheKeypadsValue) {
    // Answers at once with a fixed value and records the layout asked for, so the test needs no
    // real keypad window. 45.5 is exact as a float, which lets the stored double be compared for
    // equality.
    struct TastieraFinta : core::Keypad {
        core::KeypadEntry Show(int16_t layout, QWidget*) override {
            layoutChiesto = layout;
            return {false, 45.5f};
        }
        int layoutChiesto = -1;
    } tastiera;
    core::setKeypad(&tastiera);
    riempi();
    click(grid(), 1, 1);
    QTest::mouseDClick(&testo(), Qt::LeftButton);
    // The keypad is a local object reached through a global pointer, which must be cleared before
    // the object goes out of scope.
    core::setKeypad(nullptr);
    EXPECT_EQ(tastiera.layoutChiesto, 0);
    EXPECT_EQ(riga(0).FreqStartRiga, 45.5);
    EXPECT_EQ(grid().TextMatrix(1, 1), "45.5");
    // The keypad's value is accepted as if Enter had been pressed, so the cursor moves on to the
    // stop.
    EXPECT_TRUE(cellaCorrente(1, 2));
}

TEST_F(MainGridTest, TheStartStopClampKeepsTheNumberWithinTheBand) {
    // The sign is dropped first, then the number is held between 0.00001 and 18000 MHz. Zero and
    // text without a number take the lower bound and 1e999 the upper one. A box holding only
    // blanks becomes empty instead, which keeps "nothing typed" distinct from a number.
    const std::pair<QString, QString> casi[] = {
        {"-25", "25"},     {"20000", "18000"}, {"0", "1E-05"},     {"abc", "1E-05"},
        {" 12abc ", "12"}, {"0.15", "0.15"},   {"1e999", "18000"}, {"   ", ""},
    };
    XPText box;
    for (const auto& [scritto, atteso] : casi) {
        box.setText(scritto);
        ContollaValFStartFstopSweep(box);
        EXPECT_EQ(box.text(), atteso) << scritto.toStdString();
    }
}

TEST_F(MainGridTest, TheChoiceLookupFindsTheIndexOfAComboText) {
    struct Caso {
        int16_t colonna;
        QString testo;
        int16_t indice;
    };
    // Index 0 is both the first entry and the answer for a text that is not found, so callers
    // cannot tell the two apart. Bandwidth and ON/OFF texts must match in case ("300 khz" gives
    // 0), while the attenuation accepts a leading blank. A separator has an index of its own, 4,
    // so this lookup does not filter separators out. Columns without a choice list give 0 for any
    // text tried here.
    const Caso casi[] = {
        {6, "1 MHz-C", 0},
        {6, "10 Hz", 39},
        {6, "300 kHz", 5},
        {6, "300 khz", 0},
        {6, "----------------", 4},
        {7, "50", 5},
        {7, " 10", 1},
        {7, "15", 0},
        {7, "x", 0},
        {8, "ON", 1},
        {9, "OFF", 0},
        {9, "on", 0},
        {3, "ON", 0},
        {1, "12", 0},
    };
    for (const Caso& caso : casi)
        EXPECT_EQ(DeterminaIDCB(caso.colonna, caso.testo), caso.indice)
            << caso.colonna << " " << caso.testo.toStdString();
}

TEST_F(MainGridTest, TooltipsShowTheStepAndTheDetectorsLimits) {
    rigaUsata(0, 0.15, 30);
    riga(0).FreqStepRiga = 0.0025;
    rigaUsata(1, 30, 1000, 1);
    riga(1).StepDaTabella = 1;
    // The name carries blanks on both sides and trailing null characters, as a fixed-length field
    // may; the tooltip must show the bare "TABELLA".
    riga(1).NomeTabFreqRiga = QStringLiteral("  TABELLA  ") + QString(48, QChar(0));
    riga(1).MargineRiga = 6;
    riga(1).Limit2OnRiga = 1;
    riga(1).NomeLimit2Riga = QStringLiteral("LIM2 ");
    rigaUsata(2, 1000, 6000, 0);
    riga(2).MargineRiga = 2.5f;
    riga(2).LimitOnRiga = 1;
    riga(2).NomeLimitRiga = QStringLiteral("EN55032");
    // With the smart detector on, the tooltip gains the peak scan hold time, which the other two
    // rows do not show.
    riga(2).SmartDetRiga = 1;
    riga(2).HoldTimePeakRiga = 0.5f;
    riempi();

    struct Caso {
        int linea, colonna;
        QString atteso;
    };
    const auto passa = [](FlexGrid& g, const Caso& caso) {
        SCOPED_TRACE(::testing::Message() << caso.linea << "," << caso.colonna);
        // Set beforehand so that an expected empty tooltip proves the handler cleared it, not
        // merely that none was ever set.
        g.SetToolTipText("stale");
        // Line 0 is the heading, whose cells lie in the header.
        QWidget* sotto = caso.linea == 0 ? g.horizontalHeader()->viewport() : g.viewport();
        QTest::mouseMove(sotto, g.CellRect(caso.linea, caso.colonna).center());
        EXPECT_EQ(g.MouseRow(), caso.linea);
        EXPECT_EQ(g.ToolTipText(), caso.atteso);
    };
    // On the Sweep grid the step column gives no tooltip, even for an automatic step; the archive
    // grid below shows "Auto = 2.5 kHz" for the same cell.
    for (const Caso& caso :
         {Caso{1, 3, ""}, Caso{2, 4, "Margin = 6 dB., LIM2"}, Caso{1, 6, ""}, Caso{0, 4, ""}})
        passa(grid(), caso);

    // The archive grid gets its full set of lines only while its own tab is the current one, so
    // the tab is changed before the fill.
    w->setTab(core::mainwin::TabSweepsArchive);
    FlexGrid& archivio = *w->gridArchiveScanTab;
    CompilaGridScanTab(archivio, FrameArchivio, w->window, ColoreSelRigaArchivio());
    for (const Caso& caso :
         {Caso{1, 3, "Auto = 2.5 kHz"}, Caso{2, 3, "TABELLA"},
          Caso{3, 5, "Margin = 2.5 dB. Limit = EN55032 Peak Scan Hold Time = 0.5"}})
        passa(archivio, caso);
}

TEST_F(MainGridTest, ARightClickOpensTheBandBuilderForItsLineAndNoEditor) {
    treRighe();
    // Opens the text box first, so that the right click has an editor to put away.
    click(grid(), 1, 1);
    click(grid(), 2, 4, Qt::RightButton);
    EXPECT_EQ(RigaMouseGridScanTab, 2);
    EXPECT_EQ(ColMouseGridScanTab, 4);
    EXPECT_TRUE(TDScanTabDaGrid);
    EXPECT_EQ(core::g::ScanTabRec.RigaGrigliaScanTab, 1);
    EXPECT_EQ(core::g::ScanTabRec.RigheGrigliaScanTab, 4);
    ASSERT_NE(FRMTDScanTab(), nullptr);
    // The form may not have been created at all, which is as good as hidden here.
    EXPECT_TRUE(ScanTabForm() == nullptr || !ScanTabForm()->isVisible());
    EXPECT_FALSE(testo().isVisible());
    EXPECT_FALSE(combo().isVisible());
    FRMTDScanTab()->close();

    // The next click is the operator's own again.
    TDScanTabDaGrid = false;
    nascondiFinestraCella();
    click(grid(), 3, 2);
    EXPECT_TRUE(testo().isVisible());
    EXPECT_EQ(RigaEditorCella, 3);
}

TEST_F(MainGridTest, ShiftCtrlAltClickOnATableStepAsksTheTableEditorForIt) {
    treRighe();
    riga(1).StepDaTabella = 1;
    riga(1).NomeTabFreqRiga = QStringLiteral("Tabella");
    // The Click after each release opens the cell editor window's Step page, which lists it.
    QDir().mkpath(dir.path() + "/Table");
    QFile tabella(dir.path() + "/Table/Tabella.VSF");
    ASSERT_TRUE(tabella.open(QIODevice::WriteOnly));
    // An empty file is enough, because only its name has to appear in the list.
    tabella.close();
    // The gesture works through this menu action, found by its name, so counting its triggered
    // signal tells how often the table editor was asked for.
    auto* menu = w->add<QAction>("MNUMakeTabFreq");
    int aperture = 0;
    QObject::connect(menu, &QAction::triggered, [&aperture] { ++aperture; });
    const Qt::KeyboardModifiers tutti = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;

    // Not on a row stepped by table, not with another modifier, not while the menu is off.
    click(grid(), 1, 3, Qt::LeftButton, tutti);
    nascondiFinestraCella();
    click(grid(), 2, 3, Qt::LeftButton, Qt::ShiftModifier | Qt::ControlModifier);
    nascondiFinestraCella();
    menu->setEnabled(false);
    click(grid(), 2, 3, Qt::LeftButton, tutti);
    nascondiFinestraCella();
    EXPECT_EQ(aperture, 0);
    // None of the three refused clicks may leave a name behind, or the table editor could later
    // open a table nobody asked for.
    EXPECT_TRUE(core::g::NomeTabAutoApri.isEmpty());

    menu->setEnabled(true);
    click(grid(), 2, 3, Qt::LeftButton, tutti);
    EXPECT_EQ(aperture, 1);
    // The extension and the name are left in globals, where the table editor is told which file to
    // open.
    EXPECT_EQ(core::g::EstTabAutoApri, "VSF");
    EXPECT_EQ(core::g::NomeTabAutoApri, "Tabella");
}

TEST_F(MainGridTest, TheArchiveGridOpensThePositionerWindowReadOnly) {
    // This accessory makes the ancillary column show "Table - Mast", the kind of cell that leads
    // to the positioner window.
    core::g::ParComuniRec.Accessorio = 5;
    rigaUsata(0, 30, 300);
    rigaUsata(1, 300, 1000);
    w->setTab(core::mainwin::TabSweepsArchive);
    FlexGrid& archivio = *w->gridArchiveScanTab;
    CompilaGridScanTab(archivio, FrameArchivio, w->window, ColoreSelRigaArchivio());
    ASSERT_EQ(archivio.TextMatrix(1, 11), "Table - Mast");

    // Armed although no window is expected: a window that did open would block the test in its own
    // event loop, and this call would close and count it.
    chiudiModale();
    click(archivio, 2, 11);
    click(archivio, 1, 10);
    // Lets the armed timer run out here; left pending, it could fire during the next click and
    // close that window before its own check.
    QCoreApplication::processEvents();
    EXPECT_EQ(modali, 0);

    bool daArchivio = false;
    // Must be armed before the click, which returns only after the modal window has closed; the
    // flag can therefore be read only from inside this callback.
    chiudiModale([&](QWidget&) { daArchivio = SoloLetturaDeviceMT; });
    click(archivio, 1, 11);
    EXPECT_EQ(modali, 1);
    EXPECT_TRUE(daArchivio);
    EXPECT_TRUE(soloLetturaDeviceMT);
    EXPECT_EQ(proprietarioFrmDevice, &w->window);
    // The read-only flag is lowered again once the window has closed, so a later opening from
    // elsewhere does not inherit it.
    EXPECT_FALSE(SoloLetturaDeviceMT);
}

} // namespace
} // namespace scantab::testing
