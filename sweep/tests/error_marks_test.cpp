/*
 * Checks how EvidenziaErroreScanTab marks and clears a cell of the scan grid. The line comes from
 * the grid's current row and the column from the argument, so each test places the current row
 * first and then reads the result through marcata and pulita. The fixture fills the grid before
 * each test, which gives the marks real text and neighbours to leave alone.
 */
#include "sweep/checks/error_marks.h"

#include "sweep/tests/scan_grid_fixture.h"

#include <QApplication>
#include <QImage>

namespace {

using sweep::EvidenziaErroreScanTab;

class ErrorMarksTest : public sweep::testing::ScanGridTest {
protected:
    void SetUp() override {
        ScanGridTest::SetUp();
        riempi();
    }
};

TEST_F(ErrorMarksTest, OnlyTrueMarksAndEveryOtherValueClears) {
    struct Case {
        int16_t mark;
        bool marked;
    };
    // Just -1 counts as true here, so 1, 2 and -2 clear the mark like 0 does.
    for (const Case c :
         {Case{-1, true}, Case{1, false}, Case{0, false}, Case{2, false}, Case{-2, false}}) {
        SCOPED_TRACE(c.mark);
        griglia().SetRow(2);
        // The current column is 4 while column 6 gets marked, which shows that the column argument
        // decides and the current cell does not move.
        griglia().SetCol(4);
        // The cell is marked beforehand, since clearing a cell that was already clean would prove
        // nothing.
        EvidenziaErroreScanTab(griglia(), -1, 6);
        ASSERT_TRUE(marcata(2, 6));
        EvidenziaErroreScanTab(griglia(), c.mark, 6);
        EXPECT_EQ(marcata(2, 6), c.marked);
        EXPECT_EQ(pulita(2, 6), !c.marked);
        // The current cell stays; the neighbours and the text are untouched.
        EXPECT_EQ(griglia().Row(), 2);
        EXPECT_EQ(griglia().Col(), 4);
        EXPECT_TRUE(pulita(2, 5));
        EXPECT_TRUE(pulita(1, 6));
    }
}

TEST_F(ErrorMarksTest, MarkKeepsTheCellTextAndShowsDarkRedOnScreen) {
    griglia().SetRow(1);
    const QString testo = griglia().TextMatrix(1, 1);
    ASSERT_FALSE(testo.isEmpty());
    EvidenziaErroreScanTab(griglia(), -1, 1);
    EXPECT_EQ(griglia().TextMatrix(1, 1), testo);
    // Pending paint and layout events run first, so the grab shows the grid with its mark.
    QApplication::processEvents();
    const QImage cella = griglia().viewport()->grab(griglia().CellRect(1, 1)).toImage();
    bool rossoScuro = false;
    for (int y = 0; y < cella.height() && !rossoScuro; ++y) {
        for (int x = 0; x < cella.width() && !rossoScuro; ++x) {
            const QColor p = cella.pixelColor(x, y);
            // One matching pixel is enough, because smoothed glyph edges blend with the
            // background. A pixel of (128, 0, 0) matches, while a bright (255, 0, 0) fails the
            // upper bound on red.
            rossoScuro = p.red() > 90 && p.red() < 170 && p.green() < 40 && p.blue() < 40;
        }
    }
    EXPECT_TRUE(rossoScuro);
}

TEST_F(ErrorMarksTest, EmptyCellsAndCellsOutsideTheDataAreSafe) {
    // Line 9 shows no row: its cells were never written.
    griglia().SetRows(10);
    griglia().SetRow(9);
    EvidenziaErroreScanTab(griglia(), 0, 3);
    // item() counts without the heading line and the number column, so cell (9, 3) is item (8, 2).
    // Clearing must not create an item there, whereas the marking that follows does need one.
    EXPECT_EQ(griglia().item(8, 2), nullptr);
    EvidenziaErroreScanTab(griglia(), -1, 3);
    EXPECT_TRUE(marcata(9, 3));
    EXPECT_EQ(griglia().TextMatrix(9, 3), QString());
    // The heading line, the number column and a column past the grid are no data cells.
    ASSERT_NE(griglia().horizontalHeaderItem(0), nullptr);
    // The font is copied before the call, so the comparison below is with the earlier state.
    const QFont titolo = griglia().horizontalHeaderItem(0)->font();
    griglia().SetRow(0);
    EvidenziaErroreScanTab(griglia(), -1, 1);
    EXPECT_EQ(griglia().horizontalHeaderItem(0)->font(), titolo);
    griglia().SetRow(1);
    EvidenziaErroreScanTab(griglia(), -1, 0);
    EvidenziaErroreScanTab(griglia(), -1, 13);
    EvidenziaErroreScanTab(griglia(), -1, -1);
    for (int col = 1; col < griglia().Cols(); ++col)
        EXPECT_TRUE(pulita(1, col)) << col;
}

TEST_F(ErrorMarksTest, MainWindowFormActsOnGridScanTab) {
    griglia().SetRow(3);
    // This form takes no grid, so the result is read from the fixture's grid to show that both are
    // the same one.
    EvidenziaErroreScanTab(int16_t(-1), int16_t(12));
    EXPECT_TRUE(marcata(3, 12));
    EvidenziaErroreScanTab(int16_t(0), int16_t(12));
    EXPECT_TRUE(pulita(3, 12));
}

} // namespace
