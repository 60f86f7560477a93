#include "platform/flex_grid.h"

#include "platform/ole_color.h"
#include "platform/picture_box.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QToolTip>
#include <algorithm>

namespace {

constexpr int TwipsPerPixel = 15;
constexpr int DefaultColWidthTwips = 960;
constexpr int DefaultRowHeightTwips = 240;
constexpr int DefaultAlignment = 1; // left, vertically centred
// The text as set when it holds a CR; the display role carries it with line feeds.
constexpr int SetTextRole = Qt::UserRole + 1;

// A text with a CR is kept twice: "A\rB" is shown as "A\nB" and stored unchanged under
// SetTextRole. A later text without CR must remove that role, or TextMatrix would go on returning
// the old one.
void setCellText(QTableWidgetItem& item, const QString& text) {
    QString shown = text;
    shown.replace(QChar('\r'), QChar('\n'));
    if (shown != text)
        item.setData(SetTextRole, text);
    else if (item.data(SetTextRole).isValid())
        item.setData(SetTextRole, QVariant());
    item.setText(shown);
}

// Rounds to the nearest pixel: 240 twips give (240 + 7) / 15 = 16, 8 give 1 and 7 give 0. A
// negative size ends as 0.
int toPixels(int twips) {
    return std::max(0, (twips + TwipsPerPixel / 2) / TwipsPerPixel);
}

// The code holds both directions: 5 is 5 / 3 = 1, centred, and 5 % 3 = 2, at the bottom. A code
// outside 0 to 8 is drawn as the default.
Qt::Alignment qtAlignment(int code) {
    static const Qt::Alignment horizontal[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
    static const Qt::Alignment vertical[] = {Qt::AlignTop, Qt::AlignVCenter, Qt::AlignBottom};
    if (code < 0 || code > 8)
        code = DefaultAlignment;
    return horizontal[code / 3] | vertical[code % 3];
}

/// Paints the cell's own colour under the selection (the selection itself is not shown) and
/// the light focus rectangle on the grid's current cell.
class FlexGridDelegate : public QStyledItemDelegate {
public:
    explicit FlexGridDelegate(FlexGrid* grid) : QStyledItemDelegate(grid), grid_(grid) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyleOptionViewItem plain(option);
        plain.state &= ~(QStyle::State_Selected | QStyle::State_HasFocus);
        QStyledItemDelegate::paint(painter, plain, index);
        // The index counts data cells from 0, the grid counts them from 1, hence the - 1. With the
        // current cell in a heading, Row() or Col() is 0, which matches no index, and no rectangle
        // is drawn.
        if (grid_->FocusRect() == 1 && index.row() == grid_->Row() - 1 &&
            index.column() == grid_->Col() - 1) {
            painter->save();
            painter->setPen(QPen(option.palette.color(QPalette::Mid), 1, Qt::DotLine));
            // A one-pixel pen draws the right and bottom edges one pixel further out, so the
            // rectangle is shrunk to stay in the cell.
            painter->drawRect(option.rect.adjusted(0, 0, -1, -1));
            painter->restore();
        }
    }

private:
    FlexGrid* grid_;
};

} // namespace

FlexGrid::FlexGrid(QWidget* parent) : QTableWidget(parent) {
    setItemDelegate(new FlexGridDelegate(this));
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    QTableWidget::setSelectionMode(QAbstractItemView::NoSelection);
    setTabKeyNavigation(false);
    // The current cell moves by program without scrolling: the callers set TopRow and LeftCol.
    setAutoScroll(false);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerItem);
    // A text wider than its column goes on at the next line, as the grid's WordWrap did.
    setWordWrap(true);
    setTextElideMode(Qt::ElideNone);
    for (QHeaderView* header : {horizontalHeader(), verticalHeader()}) {
        header->setSectionResizeMode(QHeaderView::Fixed);
        // Lets a line or column shrink to nothing when its size is set to 0.
        header->setMinimumSectionSize(0);
        // New lines and columns come at the grid's own sizes, with no resize of their own.
        header->setDefaultSectionSize(
            toPixels(header == verticalHeader() ? DefaultRowHeightTwips : DefaultColWidthTwips));
        header->setSectionsClickable(false);
        header->setHighlightSections(false);
        header->setTextElideMode(Qt::ElideNone);
        // Without tracking, moves would arrive only while a button is held.
        header->viewport()->setMouseTracking(true);
        header->viewport()->installEventFilter(this);
    }
    viewport()->setMouseTracking(true);
    viewport()->installEventFilter(this);

    // The arrays start with the corner alone. SetCols and SetRows then grow them to two by two,
    // which leaves one data cell, and SetRow and SetCol make it current.
    formats_ = {{CellFormat()}};
    rowHeights_ = {DefaultRowHeightTwips};
    colWidths_ = {DefaultColWidthTwips};
    colAlignments_ = {DefaultAlignment};
    SetCols(2);
    SetRows(2);
    // SetRows and SetCols size only lines and columns from 1 on, so the headings get their height
    // and width here.
    SetRowHeight(0, DefaultRowHeightTwips);
    SetColWidth(0, DefaultColWidthTwips);
    SetRow(1);
    SetCol(1);
}

int FlexGrid::Rows() const {
    return rows_;
}

void FlexGrid::SetRows(int rows) {
    rows = std::max(1, rows);
    const int old = rowCount() + 1;
    setRowCount(rows - 1);
    // The arrays grow before the headings are made, since newItem reads formats_ and
    // applyRowHeight reads rowHeights_.
    rowHeights_.resize(rows, DefaultRowHeightTwips);
    formats_.resize(rows, QVector<CellFormat>(cols_));
    mergeRows_.resize(rows, false);
    rows_ = rows;
    changeCells([this, old] {
        for (int r = std::max(1, old); r < rows_; ++r) {
            insertItem(r, 0, newItem(r, 0));
            applyRowHeight(r);
        }
    });
    row_ = std::min(row_, rows_ - 1);
    rowSel_ = std::min(rowSel_, rows_ - 1);
    syncCurrentCell();
}

int FlexGrid::Cols() const {
    return cols_;
}

// Works as SetRows does, except that every line of formats_ has to be resized, not just the outer
// list.
void FlexGrid::SetCols(int cols) {
    cols = std::max(1, cols);
    const int old = columnCount() + 1;
    setColumnCount(cols - 1);
    colWidths_.resize(cols, DefaultColWidthTwips);
    colAlignments_.resize(cols, DefaultAlignment);
    for (auto& line : formats_)
        line.resize(cols);
    cols_ = cols;
    changeCells([this, old] {
        for (int c = std::max(1, old); c < cols_; ++c) {
            insertItem(0, c, newItem(0, c));
            setColumnWidth(c - 1, toPixels(colWidths_[c]));
        }
    });
    col_ = std::min(col_, cols_ - 1);
    colSel_ = std::min(colSel_, cols_ - 1);
    syncCurrentCell();
}

int FlexGrid::Row() const {
    return row_;
}

bool FlexGrid::SetRow(int row) {
    if (row < 0 || row >= rows_)
        return false;
    row_ = rowSel_ = row;
    colSel_ = col_;
    syncCurrentCell();
    return true;
}

int FlexGrid::Col() const {
    return col_;
}

bool FlexGrid::SetCol(int col) {
    if (col < 0 || col >= cols_)
        return false;
    col_ = colSel_ = col;
    rowSel_ = row_;
    syncCurrentCell();
    return true;
}

int FlexGrid::RowSel() const {
    return rowSel_;
}

bool FlexGrid::SetRowSel(int row) {
    if (row < 0 || row >= rows_)
        return false;
    rowSel_ = row;
    return true;
}

int FlexGrid::ColSel() const {
    return colSel_;
}

bool FlexGrid::SetColSel(int col) {
    if (col < 0 || col >= cols_)
        return false;
    colSel_ = col;
    return true;
}

int FlexGrid::TopRow() const {
    return verticalScrollBar()->value() + 1;
}

bool FlexGrid::SetTopRow(int row) {
    if (row < 1 || row >= rows_)
        return false;
    // Brings the scroll bar's range up to date first: a bar clamps its value, so lines just added
    // might not be reached otherwise. True means the line exists, not that it is on top, as the
    // bar can stop earlier near the end.
    updateGeometries();
    verticalScrollBar()->setValue(row - 1);
    return true;
}

int FlexGrid::LeftCol() const {
    return horizontalScrollBar()->value() + 1;
}

bool FlexGrid::SetLeftCol(int col) {
    if (col < 1 || col >= cols_)
        return false;
    updateGeometries();
    horizontalScrollBar()->setValue(col - 1);
    return true;
}

QString FlexGrid::Text() const {
    return TextMatrix(row_, col_);
}

void FlexGrid::SetText(const QString& text) {
    SetTextMatrix(row_, col_, text);
}

QString FlexGrid::TextMatrix(int row, int col) const {
    if (row == 0 && col == 0)
        return cornerText_;
    const QTableWidgetItem* item = itemAt(row, col);
    if (!item)
        return QString();
    const QVariant set = item->data(SetTextRole);
    return set.isValid() ? set.toString() : item->text();
}

void FlexGrid::SetTextMatrix(int row, int col, const QString& text) {
    if (row < 0 || row >= rows_ || col < 0 || col >= cols_)
        return;
    if (row == 0)
        updateMergedHeading();
    if (row == 0 && col == 0) {
        cornerText_ = text;
        return;
    }
    if (!itemAt(row, col)) {
        // Made whole before it goes in: the model hears of the new cell once.
        QTableWidgetItem* item = newItem(row, col);
        setCellText(*item, text);
        insertItem(row, col, item);
        return;
    }
    changeItem(row, col, [&text](QTableWidgetItem& own) { setCellText(own, text); });
}

int FlexGrid::ColWidth(int col) const {
    return col >= 0 && col < cols_ ? colWidths_[col] : 0;
}

// A negative width restores the default of 960 twips (64 pixels). Column 0 has no Qt column: its
// width is that of the side header.
void FlexGrid::SetColWidth(int col, int twips) {
    if (col < 0 || col >= cols_)
        return;
    colWidths_[col] = twips < 0 ? DefaultColWidthTwips : twips;
    if (col == 0)
        verticalHeader()->setFixedWidth(toPixels(colWidths_[0]));
    else
        setColumnWidth(col - 1, toPixels(colWidths_[col]));
}

int FlexGrid::RowHeight(int row) const {
    return row >= 0 && row < rows_ ? rowHeights_[row] : 0;
}

void FlexGrid::SetRowHeight(int row, int twips) {
    if (row < 0 || row >= rows_)
        return;
    rowHeights_[row] = twips < 0 ? DefaultRowHeightTwips : twips;
    // During a fill the lines are laid out once, at its end.
    if (row == 0 || filling_ == 0)
        applyRowHeight(row);
}

// Skips a line that already has its size, so EndFill's pass over the whole grid resizes only the
// lines that changed.
void FlexGrid::applyRowHeight(int row) {
    const int pixels = toPixels(rowHeights_[row]);
    if (row == 0)
        horizontalHeader()->setFixedHeight(pixels);
    else if (verticalHeader()->sectionSize(row - 1) != pixels)
        setRowHeight(row - 1, pixels);
}

int FlexGrid::ColAlignment(int col) const {
    return col >= 0 && col < cols_ ? colAlignments_[col] : DefaultAlignment;
}

// Changes existing items only, the heading included; a cell made later takes the alignment from
// colAlignments_ in newItem. A cell with an alignment of its own keeps it.
void FlexGrid::SetColAlignment(int col, int alignment) {
    if (col < 0 || col >= cols_ || alignment < 0 || alignment > 8)
        return;
    colAlignments_[col] = alignment;
    changeCells([this, col] {
        for (int r = 0; r < rows_; ++r)
            applyAlignment(r, col);
    });
}

// A negative own alignment means that none was set, and the column's applies.
int FlexGrid::CellAlignment() const {
    const CellFormat* own = formatOf(row_, col_);
    return own && own->alignment >= 0 ? own->alignment : ColAlignment(col_);
}

void FlexGrid::SetCellAlignment(int alignment) {
    if (alignment < 0 || alignment > 8 || row_ < 0 || col_ < 0)
        return;
    // Stored even when the cell has no item yet: applyAlignment then does nothing, and newItem
    // reads the value later. Unlike the colour, it goes to the current cell alone, whatever the
    // fill style.
    format(row_, col_).alignment = alignment;
    applyAlignment(row_, col_);
}

int32_t FlexGrid::CellBackColor() const {
    const CellFormat* own = formatOf(row_, col_);
    return own ? own->backColor : 0;
}

// 0 stands for no own colour, so setting it takes the colour away. A cell without an item gets one
// here, since a background needs an item to be shown.
void FlexGrid::SetCellBackColor(int32_t oleColor) {
    forEachTargetCell([this, oleColor](int r, int c) {
        format(r, c).backColor = oleColor;
        applyFormat(r, c);
    });
}

void FlexGrid::forEachTargetCell(const std::function<void(int row, int col)>& apply) {
    if (row_ < 0 || col_ < 0)
        return;
    const bool whole = fillStyle_ == 1;
    const int r0 = whole ? std::min(row_, rowSel_) : row_;
    const int r1 = whole ? std::max(row_, rowSel_) : row_;
    const int c0 = whole ? std::min(col_, colSel_) : col_;
    const int c1 = whole ? std::max(col_, colSel_) : col_;
    for (int r = r0; r <= r1; ++r)
        for (int c = c0; c <= c1; ++c)
            apply(r, c);
}

void FlexGrid::SetFocusRect(int focusRect) {
    focusRect_ = focusRect;
    viewport()->update();
}

void FlexGrid::SetToolTipText(const QString& text) {
    toolTipText_ = text;
    setToolTip(text);
}

void FlexGrid::Clear() {
    cornerText_.clear();
    // The cells' own colours and alignments go with their texts: a grid filled again shows
    // its own colour and its columns' alignments.
    changeCells([this] {
        for (int r = 0; r < rows_; ++r)
            for (int c = 0; c < cols_; ++c) {
                // Reset outside changeItem, which skips cells without an item: their stored format
                // has to go as well.
                formats_[r][c] = CellFormat();
                changeItem(r, c, [this, r, c](QTableWidgetItem& item) {
                    setCellText(item, QString());
                    applyFormat(item, formats_[r][c]);
                    applyAlignment(item, r, c);
                });
            }
    });
}

void FlexGrid::BeginFill() {
    ++filling_;
}

// Fills may nest: only the call that brings the count back to 0 lays out and repaints. A call
// without a BeginFill does nothing.
void FlexGrid::EndFill() {
    if (filling_ == 0 || --filling_ > 0)
        return;
    // Lines resized while the header paints nothing cost no layout each.
    QHeaderView* side = verticalHeader();
    const bool painting = side->updatesEnabled();
    side->setUpdatesEnabled(false);
    for (int r = 1; r < rows_; ++r)
        applyRowHeight(r);
    side->setUpdatesEnabled(painting);
    updateGeometries();
    repaintCells();
}

QRect FlexGrid::CellRect(int row, int col) const {
    if (row < 0 || row >= rows_ || col < 0 || col >= cols_ || (row == 0 && col == 0))
        return {};
    if (row == 0) {
        const QHeaderView* header = horizontalHeader();
        return {header->sectionViewportPosition(col - 1), 0, header->sectionSize(col - 1),
                header->height()};
    }
    if (col == 0) {
        const QHeaderView* header = verticalHeader();
        return {0, header->sectionViewportPosition(row - 1), header->width(),
                header->sectionSize(row - 1)};
    }
    return visualRect(model()->index(row - 1, col - 1));
}

// A key passes through up to three stages: KeyDown, then KeyPress if it carries a text, then the
// grid's own moves. A key with a text ends at KeyPress; Enter is one of these, its text being a
// CR.
void FlexGrid::keyPressEvent(QKeyEvent* event) {
    int code = platform::PictureBox::VbKeyCode(event->key());
    if (code != 0) {
        emit KeyDown(code, platform::PictureBox::VbShiftState(event->modifiers()));
        // KeyDown can change the code through its argument; 0 means that the handler has used up
        // the key.
        if (code == 0) {
            event->accept();
            return;
        }
    }
    const QString text = event->text();
    if (!text.isEmpty() && text.at(0).unicode() != 0x7f) {
        int ascii = text.at(0).unicode();
        emit KeyPress(ascii);
        event->accept();
        return;
    }
    // The grid's own moves stay on the data cells and never wrap.
    int row = row_;
    int col = col_;
    switch (event->key()) {
    case Qt::Key_Up:
        row = std::max(1, row - 1);
        break;
    case Qt::Key_Down:
        row = std::min(rows_ - 1, row + 1);
        break;
    case Qt::Key_Left:
        col = std::max(1, col - 1);
        break;
    case Qt::Key_Right:
        col = std::min(cols_ - 1, col + 1);
        break;
    case Qt::Key_Home:
        col = 1;
        break;
    case Qt::Key_End:
        col = cols_ - 1;
        break;
    case Qt::Key_PageUp:
        // The line just above those shown, which scrollTo below then brings into view.
        row = std::max(1, TopRow() - 1);
        break;
    case Qt::Key_PageDown: {
        const int lastShown = rowAt(viewport()->height() - 1);
        row = lastShown < 0 ? rows_ - 1 : std::min(rows_ - 1, lastShown + 1);
        break;
    }
    default:
        QTableWidget::keyPressEvent(event);
        return;
    }
    event->accept();
    // In a grid of headings alone, Down gives row 0, as rows_ - 1 is 0, and the current cell
    // stays.
    if (row < 1 || col < 1 || (row == row_ && col == col_))
        return;
    SetRow(row);
    SetCol(col);
    // Automatic scrolling is off, so a move by key has to bring its cell into view itself.
    scrollTo(model()->index(row_ - 1, col_ - 1));
}

// Returning true keeps the mouse events from Qt's own handling, so neither a Qt selection nor a
// header drag starts. Positions are emitted in twips from the corner of the whole grid widget,
// headers included: pixel 10 gives 150.
bool FlexGrid::eventFilter(QObject* watched, QEvent* event) {
    auto* source = qobject_cast<QWidget*>(watched);
    if (!source)
        return QTableWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseMove: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        const QPoint pos = mouse->position().toPoint();
        updateMouseCell(pos, source);
        const QPoint at = source->mapTo(this, pos) * TwipsPerPixel;
        emit MouseMove(platform::PictureBox::VbButtons(mouse->buttons()),
                       platform::PictureBox::VbShiftState(mouse->modifiers()), at.x(), at.y());
        return true;
    }
    case QEvent::MouseButtonPress: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        updateMouseCell(mouse->position().toPoint(), source);
        // A new press starts a new click, so a flag left from a double click cannot swallow its
        // Click.
        doubleClicked_ = false;
        setFocus(Qt::MouseFocusReason);
        // Only a left press on a data cell moves the current cell; a press on a heading just
        // updates the mouse cell.
        if (mouse->button() == Qt::LeftButton && mouseRow_ >= 1 && mouseCol_ >= 1) {
            SetRow(mouseRow_);
            SetCol(mouseCol_);
        }
        return true;
    }
    case QEvent::MouseButtonDblClick: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        updateMouseCell(mouse->position().toPoint(), source);
        doubleClicked_ = true;
        emit DblClick();
        return true;
    }
    case QEvent::MouseButtonRelease: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        const QPoint pos = mouse->position().toPoint();
        updateMouseCell(pos, source);
        const QPoint at = source->mapTo(this, pos) * TwipsPerPixel;
        emit MouseUp(platform::PictureBox::VbButtons(mouse->button()),
                     platform::PictureBox::VbShiftState(mouse->modifiers()), at.x(), at.y());
        // The release that ends a double click raises no second Click.
        if (!std::exchange(doubleClicked_, false))
            emit Click();
        return true;
    }
    case QEvent::ToolTip: {
        auto* help = static_cast<QHelpEvent*>(event);
        if (toolTipText_.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), toolTipText_, source);
        return true;
    }
    default:
        return QTableWidget::eventFilter(watched, event);
    }
}

// Runs for scrolling by the user and through SetTopRow or SetLeftCol alike. The new position is
// stored before the signal, so a handler that scrolls again is compared with the right one.
void FlexGrid::scrollContentsBy(int dx, int dy) {
    QTableWidget::scrollContentsBy(dx, dy);
    if (TopRow() != lastTopRow_ || LeftCol() != lastLeftCol_) {
        lastTopRow_ = TopRow();
        lastLeftCol_ = LeftCol();
        emit Scroll();
    }
}

// Null means the corner, a cell out of range, or a data cell that has been given no item yet.
QTableWidgetItem* FlexGrid::itemAt(int row, int col) const {
    if (row < 0 || row >= rows_ || col < 0 || col >= cols_ || (row == 0 && col == 0))
        return nullptr;
    if (row == 0)
        return horizontalHeaderItem(col - 1);
    if (col == 0)
        return verticalHeaderItem(row - 1);
    return item(row - 1, col - 1);
}

QTableWidgetItem* FlexGrid::ensureItem(int row, int col) {
    QTableWidgetItem* existing = itemAt(row, col);
    if (existing || row < 1 || col < 1)
        return existing;
    QTableWidgetItem* created = newItem(row, col);
    insertItem(row, col, created);
    return created;
}

// Row and column must be in range, as formats_ is read unchecked. The caller owns the item until
// insertItem hands it to the table.
QTableWidgetItem* FlexGrid::newItem(int row, int col) const {
    auto* created = new QTableWidgetItem();
    applyFormat(*created, formats_[row][col]);
    applyAlignment(*created, row, col);
    return created;
}

// The signals stay blocked only while the caller keeps the result, so it must be held in a local
// variable until the change is done.
std::optional<QSignalBlocker> FlexGrid::silentWhileFilling() {
    std::optional<QSignalBlocker> silent;
    if (filling_ > 0)
        silent.emplace(model());
    return silent;
}

void FlexGrid::insertItem(int row, int col, QTableWidgetItem* item) {
    const std::optional<QSignalBlocker> silent = silentWhileFilling();
    if (row == 0)
        setHorizontalHeaderItem(col - 1, item);
    else if (col == 0)
        setVerticalHeaderItem(row - 1, item);
    else
        setItem(row - 1, col - 1, item);
}

// The callback must work on the item it is given: a heading is out of the grid while it is
// changed, and itemAt would not find it. Cells without an item are skipped.
void FlexGrid::changeItem(int row, int col,
                          const std::function<void(QTableWidgetItem& item)>& change) {
    QTableWidgetItem* item = itemAt(row, col);
    if (!item)
        return;
    if (row >= 1 && col >= 1) {
        const std::optional<QSignalBlocker> silent = silentWhileFilling();
        change(*item);
        return;
    }
    // A heading changed in place is looked for among every heading of its header: changed out
    // of the grid and put back, it is found at once.
    QTableWidgetItem* own =
        row == 0 ? takeHorizontalHeaderItem(col - 1) : takeVerticalHeaderItem(row - 1);
    change(*own);
    insertItem(row, col, own);
}

void FlexGrid::changeCells(const std::function<void()>& change) {
    {
        // A blocker restores the state it found, so those inside insertItem and changeItem do not
        // end this one early. The repaint afterwards stands in for the signals the view did not
        // hear.
        const QSignalBlocker silent(model());
        change();
    }
    repaintCells();
}

void FlexGrid::repaintCells() {
    viewport()->update();
    horizontalHeader()->viewport()->update();
    verticalHeader()->viewport()->update();
}

FlexGrid::CellFormat& FlexGrid::format(int row, int col) {
    return formats_[row][col];
}

const FlexGrid::CellFormat* FlexGrid::formatOf(int row, int col) const {
    if (row < 0 || row >= rows_ || col < 0 || col >= cols_)
        return nullptr;
    return &formats_[row][col];
}

void FlexGrid::applyFormat(int row, int col) {
    // The corner has no item, so a colour set there is stored but not shown.
    if (ensureItem(row, col))
        changeItem(row, col, [this, row, col](QTableWidgetItem& item) {
            applyFormat(item, formats_[row][col]);
        });
}

void FlexGrid::applyFormat(QTableWidgetItem& item, const CellFormat& f) const {
    // A background already absent is not cleared again, which spares the model a change.
    if (f.backColor != 0)
        item.setBackground(platform::OleColorToQColor(f.backColor));
    else if (item.data(Qt::BackgroundRole).isValid())
        item.setData(Qt::BackgroundRole, QVariant());
    applyTextFormat(item, f);
}

void FlexGrid::applyAlignment(int row, int col) {
    changeItem(row, col,
               [this, row, col](QTableWidgetItem& item) { applyAlignment(item, row, col); });
}

void FlexGrid::applyAlignment(QTableWidgetItem& item, int row, int col) const {
    const int own = formats_[row][col].alignment;
    int flags = qtAlignment(own >= 0 ? own : colAlignments_[col]);
    // The headings wrap as the cells do.
    if (row == 0)
        flags |= Qt::TextWordWrap;
    item.setTextAlignment(Qt::Alignment::fromInt(flags));
}

void FlexGrid::updateMouseCell(const QPoint& pos, QObject* source) {
    // Past the last line or column there is no cell: -1, never the fixed line or column.
    const auto line = [](int qtIndex) { return qtIndex < 0 ? -1 : qtIndex + 1; };
    if (source == viewport()) {
        mouseRow_ = line(rowAt(pos.y()));
        mouseCol_ = line(columnAt(pos.x()));
    } else if (source == horizontalHeader()->viewport()) {
        const int col = line(horizontalHeader()->logicalIndexAt(pos.x()));
        mouseRow_ = col < 0 ? -1 : 0;
        mouseCol_ = col;
    } else if (source == verticalHeader()->viewport()) {
        const int row = line(verticalHeader()->logicalIndexAt(pos.y()));
        mouseRow_ = row;
        mouseCol_ = row < 0 ? -1 : 0;
    }
}

// Qt has no cell for a heading, so with the current cell in one the table gets no current index.
// The repaint is needed because the delegate draws the focus rectangle from Row() and Col(), not
// from Qt's current index.
void FlexGrid::syncCurrentCell() {
    if (row_ >= 1 && col_ >= 1)
        setCurrentIndex(model()->index(row_ - 1, col_ - 1));
    else
        setCurrentIndex(QModelIndex());
    viewport()->update();
}
