#pragma once

// The stand-in for the FlexGrid control: a QTableWidget spoken to in the grid's own words. Line
// 0 is the fixed heading line and column 0 the fixed number column: they are the table's two
// headers, so they stay in view while the data cells scroll. Lines 1 to Rows - 1 and columns 1 to
// Cols - 1 are the data cells. Sizes are twips, kept as they were set (a width read back is the
// width written, whatever the pixels made of it); colours are OLE colours, 0 meaning the grid's
// own back colour. The operator cannot type into a cell: editors are placed over the grid.

#include <QImage>
#include <QSignalBlocker>
#include <QString>
#include <QTableWidget>
#include <QVector>
#include <cstdint>
#include <functional>
#include <optional>
#include <utility>

class FlexGrid : public QTableWidget {
    Q_OBJECT

public:
    explicit FlexGrid(QWidget* parent = nullptr);

    /// Lines and columns, the fixed ones included (at least 1 each). New cells are empty; the
    /// current cell stays inside.
    int Rows() const;
    void SetRows(int rows);
    int Cols() const;
    void SetCols(int cols);

    /// The current cell. Setting a value outside 0..Rows - 1 (0..Cols - 1) is refused: false,
    /// and nothing changes (the control raised "invalid row value"). Moving the current cell
    /// by program raises no event.
    int Row() const;
    bool SetRow(int row);
    int Col() const;
    bool SetCol(int col);
    /// The other end of the selection, which starts at the current cell; setting Row or Col
    /// collapses the selection onto the current cell.
    int RowSel() const;
    bool SetRowSel(int row);
    int ColSel() const;
    bool SetColSel(int col);

    /// The first data line and the first data column shown. A value outside the data lines
    /// (columns) is refused with false.
    int TopRow() const;
    bool SetTopRow(int row);
    int LeftCol() const;
    bool SetLeftCol(int col);

    /// Text of the current cell.
    QString Text() const;
    void SetText(const QString& text);
    /// Text of any cell; a line break inside a text is CR (character 13), kept as it was set.
    QString TextMatrix(int row, int col) const;
    void SetTextMatrix(int row, int col, const QString& text);

    /// Column widths and line heights, twips. Line 0's height is the heading's, column 0's
    /// width the number column's.
    int ColWidth(int col) const;
    void SetColWidth(int col, int twips);
    int RowHeight(int row) const;
    void SetRowHeight(int row, int twips);

    /// Alignment codes: 0 left top, 1 left centre, 2 left bottom, 3 centre top, 4 centre,
    /// 5 centre bottom, 6 right top, 7 right centre, 8 right bottom.
    int ColAlignment(int col) const;
    void SetColAlignment(int col, int alignment);
    /// The current cell's own alignment, over its column's.
    int CellAlignment() const;
    void SetCellAlignment(int alignment);

    /// Back colour of the current cell; with FillStyle 1 setting it paints every cell of the
    /// selection (Row..RowSel by Col..ColSel, both ways round). 0 = the grid's own colour.
    int32_t CellBackColor() const;
    void SetCellBackColor(int32_t oleColor);
    /// 0 single cell, 1 the whole selection.
    int FillStyle() const { return fillStyle_; }
    void SetFillStyle(int style) { fillStyle_ = style; }
    /// 0 free, 1 by line, 2 by column: kept for the callers, the selection is always free.
    int SelectionMode() const { return selectionMode_; }
    void SetSelectionMode(int mode) { selectionMode_ = mode; }
    /// 0 no focus rectangle on the current cell, 1 a light one.
    int FocusRect() const { return focusRect_; }
    void SetFocusRect(int focusRect);

    /// The line and column under the mouse at its last move, press or release over the grid,
    /// headers included; -1 before any.
    int MouseRow() const { return mouseRow_; }
    int MouseCol() const { return mouseCol_; }

    QString ToolTipText() const { return toolTipText_; }
    void SetToolTipText(const QString& text);

    /// The text of the current cell (every cell of the selection with FillStyle 1, as the back
    /// colour): bold, its size in points (0: the grid's font) and its colour (OLE, 0: the
    /// grid's own text colour).
    bool CellFontBold() const;
    void SetCellFontBold(bool bold);
    float CellFontSize() const;
    void SetCellFontSize(float points);
    int32_t CellForeColor() const;
    void SetCellForeColor(int32_t oleColor);

    /// 0 never merges; any other value lets neighbouring cells of equal text on a line whose
    /// MergeRow is set show as one cell. The heading line 0 is the line that merges: its title
    /// spans its columns, the fixed column's corner included.
    int MergeCells() const { return mergeCells_; }
    void SetMergeCells(int merge);
    bool MergeRow(int row) const;
    void SetMergeRow(int row, bool merge);

    /// The grid's whole content as the grid draws it enabled: every line and column at its
    /// size, with the merged heading, the cells' colours and fonts, whatever part is scrolled
    /// into view or its window disabled.
    QImage Picture() const;

    /// Empties every cell and takes its own colour and alignment; lines, columns and sizes stay.
    void Clear();

    /// A fill of many cells: between BeginFill and EndFill the texts and line heights are kept
    /// without the view catching up after each cell (no repaint, no new line layout), and EndFill
    /// lays the lines out and repaints once. Values read back are the ones written; only the
    /// shown cell rectangles wait for EndFill. Nested pairs count.
    void BeginFill();
    void EndFill();

    /// The cell rectangle in the viewport (data cells) or in the header (fixed ones), for
    /// drawing and for the tests' clicks: viewport coordinates for lines and columns >= 1.
    QRect CellRect(int row, int col) const;

signals:
    /// After a mouse button is released over a cell (the left button makes that cell current
    /// first when it is a data cell; the right button moves nothing).
    void Click();
    void DblClick();
    /// A character key on the grid: its code, which a handler may set to 0 to swallow it.
    void KeyPress(int& keyAscii);
    /// Every key pressed on the grid, with the Shift (1), Ctrl (2) and Alt (4) bits; a
    /// handler may set the code to 0 to keep the grid from moving its cell.
    void KeyDown(int& keyCode, int shift);
    /// Button 1 left, 2 right, 4 middle; x and y in twips from the grid's corner.
    void MouseMove(int button, int shift, double x, double y);
    void MouseUp(int button, int shift, double x, double y);
    /// TopRow or LeftCol changed.
    void Scroll();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    struct CellFormat {
        int32_t backColor = 0;
        int alignment = -1;
        bool bold = false;
        float fontSize = 0;
        int32_t foreColor = 0;
    };

    QTableWidgetItem* itemAt(int row, int col) const;
    QTableWidgetItem* ensureItem(int row, int col);
    /// A new item for (row, col) with its format and alignment, not yet in the grid.
    QTableWidgetItem* newItem(int row, int col) const;
    void insertItem(int row, int col, QTableWidgetItem* item);
    /// Changes the item of (row, col), if any, so that the model hears of it once.
    void changeItem(int row, int col, const std::function<void(QTableWidgetItem& item)>& change);
    /// Runs a change of many cells with the model silent, then repaints once.
    void changeCells(const std::function<void()>& change);
    void repaintCells();
    /// The model kept silent for as long as the result lives, during a fill only.
    std::optional<QSignalBlocker> silentWhileFilling();
    void applyRowHeight(int row);
    CellFormat& format(int row, int col);
    const CellFormat* formatOf(int row, int col) const;
    void applyFormat(int row, int col);
    void applyFormat(QTableWidgetItem& item, const CellFormat& format) const;
    void applyTextFormat(QTableWidgetItem& item, const CellFormat& format) const;
    /// Calls apply(row, col) for the current cell, or every cell of the selection with
    /// FillStyle 1.
    void forEachTargetCell(const std::function<void(int row, int col)>& apply);
    /// The runs of equal neighbouring texts of the merged heading line, [first, last] columns.
    QVector<std::pair<int, int>> headingRuns() const;
    void updateMergedHeading();
    void applyAlignment(int row, int col);
    void applyAlignment(QTableWidgetItem& item, int row, int col) const;
    void updateMouseCell(const QPoint& pos, QObject* source);
    void syncCurrentCell();

    int rows_ = 1;
    int cols_ = 1;
    int row_ = 0;
    int col_ = 0;
    int rowSel_ = 0;
    int colSel_ = 0;
    int fillStyle_ = 0;
    int selectionMode_ = 0;
    int focusRect_ = 1;
    int mouseRow_ = -1;
    int mouseCol_ = -1;
    int lastTopRow_ = 1;
    int lastLeftCol_ = 1;
    int mergeCells_ = 0;
    int filling_ = 0;
    QVector<bool> mergeRows_;
    QWidget* mergedHeading_ = nullptr;
    bool doubleClicked_ = false;
    QString cornerText_;
    QString toolTipText_;
    QVector<int> colWidths_;
    QVector<int> rowHeights_;
    QVector<int> colAlignments_;
    QVector<QVector<CellFormat>> formats_;
};
