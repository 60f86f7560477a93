#include "platform/flex_grid.h"

#include "platform/ole_color.h"

#include <QHeaderView>
#include <QImage>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>
#include <string>

namespace {

constexpr int32_t Cyan = 0xFFFA96; // RGB(150, 250, 255) as OLE 0x00BBGGRR

class FlexGridTest : public ::testing::Test {
protected:
    QWidget window;
    // Owned by window through Qt's parent link, so the fixture does not delete it.
    FlexGrid* grid = nullptr;
    std::string events;

    void SetUp() override {
        window.resize(600, 300);
        grid = new FlexGrid(&window);
        grid->setObjectName("GridScanTab");
        grid->setGeometry(0, 0, 600, 300);
        grid->SetRows(5);
        grid->SetCols(4);
        window.show();
        // Geometry and pixel checks need a window that is really on screen; a failure here is
        // fatal and keeps the test body from running.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    // Handlers append in the order the grid emits, so one string shows both which events came and
    // their sequence. Click records the current cell as it stands inside the handler, which shows
    // whether the cell had moved before the event.
    void logEvents() {
        QObject::connect(grid, &FlexGrid::Click, [this] {
            events +=
                "Click(" + std::to_string(grid->Row()) + "," + std::to_string(grid->Col()) + ") ";
        });
        QObject::connect(grid, &FlexGrid::DblClick, [this] { events += "DblClick "; });
        QObject::connect(grid, &FlexGrid::MouseUp, [this](int button, int, double, double) {
            events += "MouseUp" + std::to_string(button) + " ";
        });
        QObject::connect(grid, &FlexGrid::KeyDown, [this](int& code, int shift) {
            events += "KeyDown" + std::to_string(code) + "/" + std::to_string(shift) + " ";
        });
        QObject::connect(grid, &FlexGrid::KeyPress, [this](int& ascii) {
            events += "KeyPress" + std::to_string(ascii) + " ";
        });
    }
    // Empties the log as it hands it over, so the next comparison holds only what happened since.
    std::string take() { return std::exchange(events, std::string()); }

    // For data cells only: their rectangles are in viewport coordinates, and the headings are
    // separate widgets that this grab leaves out. The centre keeps clear of the grid lines, but
    // text in the cell could cover it.
    QRgb pixelIn(int row, int col) {
        const QRect cell = grid->CellRect(row, col);
        const QImage shot = grid->viewport()->grab().toImage();
        return shot.pixel(cell.center());
    }
};

TEST_F(FlexGridTest, PropertiesRoundTripAsWritten) {
    grid->SetTextMatrix(0, 2, "Stop\rMHz");
    grid->SetTextMatrix(3, 0, "3");
    grid->SetTextMatrix(0, 0, "#");
    grid->SetTextMatrix(2, 3, "Peak");
    EXPECT_EQ(grid->TextMatrix(0, 2), "Stop\rMHz");
    EXPECT_EQ(grid->horizontalHeaderItem(1)->text(), "Stop\nMHz"); // shown as a line break
    EXPECT_EQ(grid->verticalHeaderItem(2)->text(), "3");
    EXPECT_EQ(grid->TextMatrix(0, 0), "#");
    // Text and the Cell calls act on the current cell, so (2, 3) is chosen here and stays current
    // to the end of this test.
    ASSERT_TRUE(grid->SetRow(2));
    ASSERT_TRUE(grid->SetCol(3));
    EXPECT_EQ(grid->Text(), "Peak");
    grid->SetText("Avg");
    EXPECT_EQ(grid->TextMatrix(2, 3), "Avg");

    // Twips kept as written, whatever the pixels made of them.
    grid->SetColWidth(2, 1000);
    // 407 / 15 is 27.1, shown as 27 pixels; 1000 / 15 is 66.7, shown as 67. Reading back from
    // pixels would give 405 and 1005, so the twips have to be stored beside them.
    grid->SetColWidth(0, 407);
    grid->SetRowHeight(1, 301);
    grid->SetRowHeight(0, 500);
    EXPECT_EQ(grid->ColWidth(2), 1000);
    EXPECT_EQ(grid->columnWidth(1), 67);
    EXPECT_EQ(grid->ColWidth(0), 407);
    EXPECT_EQ(grid->verticalHeader()->width(), 27);
    EXPECT_EQ(grid->RowHeight(1), 301);
    EXPECT_EQ(grid->rowHeight(0), 20);
    EXPECT_EQ(grid->RowHeight(0), 500);
    EXPECT_EQ(grid->horizontalHeader()->height(), 33);

    // Column 0 is Qt's vertical header, so its alignment must reach the header items: 7 becomes
    // right, centred vertically. Column 3's value 1 is what the current cell reports until it gets
    // its own 4.
    grid->SetColAlignment(0, 7);
    grid->SetColAlignment(3, 1);
    EXPECT_EQ(grid->ColAlignment(0), 7);
    EXPECT_EQ(grid->verticalHeaderItem(2)->textAlignment(), int(Qt::AlignRight | Qt::AlignVCenter));
    EXPECT_EQ(grid->CellAlignment(), 1);
    grid->SetCellAlignment(4);
    EXPECT_EQ(grid->CellAlignment(), 4);
    EXPECT_EQ(grid->item(1, 2)->textAlignment(), int(Qt::AlignCenter));

    grid->SetCellBackColor(Cyan);
    // Clear drops texts, cell alignment and cell colour but keeps the line count, the widths and
    // the column alignments.
    grid->Clear();
    EXPECT_EQ(grid->CellAlignment(), 1); // the column's again
    EXPECT_EQ(grid->item(1, 2)->textAlignment(), int(Qt::AlignLeft | Qt::AlignVCenter));
    EXPECT_EQ(grid->TextMatrix(2, 3), "");
    EXPECT_EQ(grid->TextMatrix(0, 2), "");
    EXPECT_EQ(grid->TextMatrix(0, 0), "");
    EXPECT_EQ(grid->ColWidth(2), 1000);
    // Colour 0 stands for no colour of the cell's own: the item then carries no background at all,
    // not a black one.
    EXPECT_EQ(grid->CellBackColor(), 0);
    EXPECT_FALSE(grid->item(1, 2)->data(Qt::BackgroundRole).isValid());
    EXPECT_EQ(grid->Rows(), 5);
}

TEST_F(FlexGridTest, RefusesPositionsOutsideTheGridAndKeepsTheCellInside) {
    ASSERT_TRUE(grid->SetRow(4));
    ASSERT_TRUE(grid->SetCol(3));
    // Five lines are numbered 0 to 4, so 5 is the first one refused; with four columns it is 4.
    for (int bad : {-1, 5, 99})
        EXPECT_FALSE(grid->SetRow(bad)) << bad;
    for (int bad : {-1, 4})
        EXPECT_FALSE(grid->SetCol(bad)) << bad;
    EXPECT_FALSE(grid->SetRowSel(5));
    EXPECT_FALSE(grid->SetColSel(-1));
    EXPECT_FALSE(grid->SetTopRow(0));
    EXPECT_FALSE(grid->SetTopRow(5));
    EXPECT_FALSE(grid->SetLeftCol(0));
    EXPECT_FALSE(grid->SetLeftCol(4));
    EXPECT_EQ(grid->Row(), 4);
    EXPECT_EQ(grid->Col(), 3);
    EXPECT_EQ(grid->TopRow(), 1);

    // Cells outside are no cells: nothing is written, nothing read, nothing crashes.
    grid->SetTextMatrix(7, 1, "lost");
    grid->SetColWidth(9, 500);
    EXPECT_EQ(grid->TextMatrix(7, 1), "");
    EXPECT_EQ(grid->ColWidth(9), 0);
    EXPECT_EQ(grid->RowHeight(-2), 0);

    // Shrinking pulls the current cell from (4, 3) to the last line and column left, (1, 1).
    grid->SetRows(2);
    grid->SetCols(2);
    EXPECT_EQ(grid->Row(), 1);
    EXPECT_EQ(grid->Col(), 1);
    // The heading line cannot be removed: a count of 0 is raised to 1, and the current line
    // becomes 0.
    grid->SetRows(0);
    EXPECT_EQ(grid->Rows(), 1);
    EXPECT_EQ(grid->Row(), 0);
    grid->SetRows(3); // new lines come back empty
    EXPECT_EQ(grid->TextMatrix(2, 1), "");
    EXPECT_EQ(grid->verticalHeaderItem(1)->text(), "");
}

TEST_F(FlexGridTest, AFillKeepsWhatIsWrittenAndLaysTheLinesOutAtItsLastEnd) {
    grid->BeginFill();
    grid->BeginFill(); // nested: the outer end counts
    grid->SetRows(8);
    for (int r = 1; r < 8; ++r) {
        grid->SetTextMatrix(r, 0, QString::number(r));
        grid->SetTextMatrix(r, 1, "a\rb");
        grid->SetRowHeight(r, 450);
    }
    ASSERT_TRUE(grid->SetRow(2));
    ASSERT_TRUE(grid->SetCol(2));
    grid->SetCellBackColor(Cyan);
    grid->SetRowHeight(0, 600); // the heading line is laid out at once
    EXPECT_EQ(grid->horizontalHeader()->height(), 40);
    // Inside a fill the grid's own calls answer with what was written, although the table still
    // has its old heights.
    EXPECT_EQ(grid->RowHeight(3), 450);
    EXPECT_EQ(grid->TextMatrix(3, 1), "a\rb");
    EXPECT_EQ(grid->TextMatrix(3, 0), "3");
    EXPECT_EQ(grid->verticalHeaderItem(2)->text(), "3");
    EXPECT_EQ(grid->rowHeight(2), 16); // still the default 240 twips

    // Closes only the inner BeginFill, so the heights must not have been laid out yet.
    grid->EndFill();
    EXPECT_EQ(grid->rowHeight(2), 16);
    grid->EndFill();
    // 450 twips are 30 pixels, now applied to the seven data lines at once.
    for (int r = 1; r < 8; ++r)
        EXPECT_EQ(grid->rowHeight(r - 1), 30) << r;
    EXPECT_EQ(grid->item(1, 0)->text(), "a\nb");
    EXPECT_EQ(QColor(pixelIn(2, 2)), platform::OleColorToQColor(Cyan));

    grid->EndFill(); // one end too many changes nothing
    // A height set after the surplus end reaches the table at once, 300 twips as 20 pixels, so the
    // grid is not left in a fill.
    grid->SetRowHeight(4, 300);
    EXPECT_EQ(grid->rowHeight(3), 20);
}

TEST_F(FlexGridTest, FillStyleOnePaintsTheWholeSelectionAndTheSelectionStaysUnseen) {
    // Taken before anything is painted, as the reference for an uncoloured cell.
    const QRgb plain = pixelIn(1, 1);
    grid->SetFillStyle(1);
    ASSERT_TRUE(grid->SetRow(2));
    ASSERT_TRUE(grid->SetCol(3));
    ASSERT_TRUE(grid->SetColSel(0)); // the line from its last column back to column 0
    grid->SetCellBackColor(Cyan);
    grid->SetFillStyle(0);

    for (int r = 0; r < grid->Rows(); ++r)
        for (int c = 0; c < grid->Cols(); ++c) {
            grid->SetRow(r);
            grid->SetCol(c);
            EXPECT_EQ(grid->CellBackColor(), r == 2 ? Cyan : 0) << r << "," << c;
        }
    EXPECT_EQ(grid->verticalHeaderItem(1)->background().color(), platform::OleColorToQColor(Cyan));

    // The current cell of the painted line shows the line's colour, not a highlight.
    grid->SetRow(2);
    grid->SetCol(2);
    EXPECT_EQ(QColor(pixelIn(2, 2)), platform::OleColorToQColor(Cyan));
    EXPECT_EQ(pixelIn(3, 2), plain);

    // FillStyle 0 paints the current cell alone; colour 0 gives the grid's own colour back.
    grid->SetColSel(1);
    grid->SetCellBackColor(0);
    EXPECT_EQ(pixelIn(2, 2), plain);
    EXPECT_EQ(QColor(pixelIn(2, 1)), platform::OleColorToQColor(Cyan));
    EXPECT_EQ(grid->item(1, 1)->data(Qt::BackgroundRole), QVariant());
}

TEST_F(FlexGridTest, ClickMakesTheCellCurrentBeforeClickAndRightButtonMovesNothing) {
    logEvents();
    // Click(3,2) proves the cell was current before Click was raised; MouseUp comes ahead of both.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->CellRect(3, 2).center());
    EXPECT_EQ(take(), "MouseUp1 Click(3,2) ");
    EXPECT_EQ(grid->MouseRow(), 3);
    EXPECT_EQ(grid->MouseCol(), 2);

    // The right button still raises Click, but with the old cell (3,2); only MouseRow and MouseCol
    // follow the pointer to (1, 3).
    QTest::mouseClick(grid->viewport(), Qt::RightButton, {}, grid->CellRect(1, 3).center());
    EXPECT_EQ(take(), "MouseUp2 Click(3,2) ");
    EXPECT_EQ(grid->MouseRow(), 1);
    EXPECT_EQ(grid->MouseCol(), 3);

    // What the platform sends for a double click: press, release, double click, release.
    const QPoint cell41 = grid->CellRect(4, 1).center();
    // The second release gives a MouseUp without another Click, so a double click counts as one
    // Click and one DblClick.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell41);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell41);
    QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, cell41);
    EXPECT_EQ(take(), "MouseUp1 Click(4,1) DblClick MouseUp1 ");

    // A heading cell is reported by the mouse and never becomes current.
    QTest::mouseClick(grid->horizontalHeader()->viewport(), Qt::LeftButton, {},
                      grid->CellRect(0, 2).center());
    EXPECT_EQ(take(), "MouseUp1 Click(4,1) ");
    EXPECT_EQ(grid->MouseRow(), 0);
    EXPECT_EQ(grid->MouseCol(), 2);
    // For a heading cell CellRect answers in the coordinates of the header that shows it, so the
    // point is sent to that header's viewport.
    QTest::mouseMove(grid->verticalHeader()->viewport(), grid->CellRect(2, 0).center());
    EXPECT_EQ(grid->MouseRow(), 2);
    EXPECT_EQ(grid->MouseCol(), 0);
}

TEST_F(FlexGridTest, MouseMoveReportsTwipsFromTheGridsCorner) {
    double x = -1;
    double y = -1;
    QObject::connect(grid, &FlexGrid::MouseMove, [&](int, int, double mx, double my) {
        x = mx;
        y = my;
    });
    const QPoint at = grid->CellRect(1, 1).center();
    QTest::mouseMove(grid->viewport(), at);
    // Handlers get positions from the grid's own corner, headings included, while the event
    // arrives in viewport coordinates. The mapping adds the headings' size before the step to
    // twips.
    const QPoint inGrid = grid->viewport()->mapTo(grid, at);
    EXPECT_EQ(x, inGrid.x() * 15);
    EXPECT_EQ(y, inGrid.y() * 15);
    EXPECT_EQ(grid->MouseRow(), 1);
    EXPECT_EQ(grid->MouseCol(), 1);
    const QPoint corner(grid->viewport()->width() - 2, grid->viewport()->height() - 2);
    QTest::mouseMove(grid->viewport(), corner); // past the last line and column
    EXPECT_EQ(grid->MouseRow(), -1);
    EXPECT_EQ(grid->MouseCol(), -1);
}

TEST_F(FlexGridTest, KeysReachTheHandlersBeforeTheGridMoves) {
    logEvents();
    grid->setFocus();
    grid->SetRow(1);
    grid->SetCol(1);
    QTest::keyClick(grid, Qt::Key_Down);
    EXPECT_EQ(take(), "KeyDown40/0 ");
    EXPECT_EQ(grid->Row(), 2);
    // QTest presses Shift itself first, hence the KeyDown with code 16 ahead of the letter's.
    QTest::keyClick(grid, 'A', Qt::ShiftModifier);
    EXPECT_EQ(take(), "KeyDown16/1 KeyDown65/1 KeyPress65 ");
    QTest::keyClick(grid, Qt::Key_Return);
    EXPECT_EQ(take(), "KeyDown13/0 KeyPress13 ");

    // A code set to 0 swallows the key: the grid keeps its cell, no KeyPress follows.
    QObject::connect(grid, &FlexGrid::KeyDown, [](int& code, int) { code = 0; });
    QTest::keyClick(grid, Qt::Key_Down);
    QTest::keyClick(grid, Qt::Key_B);
    EXPECT_EQ(take(), "KeyDown40/0 KeyDown66/0 ");
    EXPECT_EQ(grid->Row(), 2);
}

TEST_F(FlexGridTest, TopRowAndLeftColScrollAndRaiseScroll) {
    // Enough lines and columns to overflow the window; otherwise there would be nothing to scroll.
    grid->SetRows(60);
    grid->SetCols(30);
    int scrolls = 0;
    QObject::connect(grid, &FlexGrid::Scroll, [&] { ++scrolls; });
    ASSERT_TRUE(grid->SetTopRow(20));
    EXPECT_EQ(grid->TopRow(), 20);
    EXPECT_EQ(scrolls, 1);
    ASSERT_TRUE(grid->SetLeftCol(5));
    EXPECT_EQ(grid->LeftCol(), 5);
    EXPECT_EQ(scrolls, 2);
    // Asking for the line already at the top is accepted but raises no Scroll.
    ASSERT_TRUE(grid->SetTopRow(20));
    EXPECT_EQ(scrolls, 2);
    // Moving the current cell by program scrolls nothing; the operator's keys bring it in view.
    ASSERT_TRUE(grid->SetRow(2));
    ASSERT_TRUE(grid->SetCol(1));
    EXPECT_EQ(grid->TopRow(), 20);
    EXPECT_EQ(grid->LeftCol(), 5);
    EXPECT_EQ(scrolls, 2);
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_Down);
    EXPECT_EQ(grid->Row(), 3);
    EXPECT_EQ(grid->TopRow(), 3);
    EXPECT_EQ(grid->LeftCol(), 1);
    EXPECT_EQ(scrolls, 4); // one for each of TopRow and LeftCol
    ASSERT_TRUE(grid->SetTopRow(20));
    ASSERT_TRUE(grid->SetLeftCol(5));
    // The moved-to data line is the one shown at the top.
    grid->SetTextMatrix(20, 5, "x");
    EXPECT_EQ(grid->CellRect(20, 5).topLeft(), QPoint(0, 0));
}

} // namespace
