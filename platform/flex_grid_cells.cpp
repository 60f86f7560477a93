// The grid's text look per cell (bold, size, colour), the merged heading line and the picture of
// the whole grid.

#include "platform/flex_grid.h"

#include "platform/ole_color.h"

#include <QEvent>
#include <QHeaderView>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>

namespace {

// Converts at 15 twips to the pixel, which corresponds to 96 pixels per inch.
constexpr int TwipsPerPixel = 15;

// Adding half a pixel before the division rounds to the nearest pixel: 22 twips give 29 / 15 = 1
// and 23 give 30 / 15 = 2. A negative size ends as 0, so the edges summed up in Picture never run
// backwards.
int pixels(int twips) {
    return std::max(0, (twips + TwipsPerPixel / 2) / TwipsPerPixel);
}

// The codes run down each column of a 3 by 3 table, so the quotient by 3 picks the horizontal part
// and the remainder the vertical one: 5 gives 5 / 3 = 1 (centre) and 5 % 3 = 2 (bottom). A code
// outside 0..8 falls back to 1, left centre, which also keeps the array indexes in range.
Qt::Alignment alignmentOf(int code) {
    static const Qt::Alignment horizontal[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
    static const Qt::Alignment vertical[] = {Qt::AlignTop, Qt::AlignVCenter, Qt::AlignBottom};
    if (code < 0 || code > 8)
        code = 1;
    return horizontal[code / 3] | vertical[code % 3];
}

/// A text as the grid shows it: CR breaks the line.
QString shown(QString text) {
    return text.replace(QChar('\r'), QChar('\n'));
}

/// Draws the merged heading line over the grid's headers. It covers the whole grid, paints only
/// that line and lets every mouse event through to the controls under it.
class MergedHeading : public QWidget {
public:
    explicit MergedHeading(FlexGrid* grid, std::function<void(QPainter&, const QRect&)> paintRuns)
        : QWidget(grid), grid_(grid), paintRuns_(std::move(paintRuns)) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        // The overlay is not in a layout, so it watches the grid's resize events to keep covering
        // it. The filter passes the event on, and the grid still handles it itself.
        grid->installEventFilter(this);
        setGeometry(grid->rect());
        raise();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == grid_ && event->type() == QEvent::Resize)
            setGeometry(grid_->rect());
        return QWidget::eventFilter(watched, event);
    }

    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        const QHeaderView* top = grid_->horizontalHeader();
        const QHeaderView* side = grid_->verticalHeader();
        const int left = side->isVisible() ? side->geometry().left() : top->geometry().left();
        // QRect::right() is the last pixel inside the rectangle, hence the + 1. With the side
        // header visible the strip starts at that header's left edge, so the corner above the
        // fixed column belongs to it.
        const QRect strip(left, top->geometry().top(), top->geometry().right() - left + 1,
                          top->height());
        painter.setClipRect(strip);
        // After the move to the strip's corner, paintRuns_ counts x from the left edge of the
        // fixed column and y from the top of the heading.
        painter.translate(strip.topLeft());
        paintRuns_(painter, QRect(QPoint(0, 0), strip.size()));
    }

private:
    FlexGrid* grid_;
    std::function<void(QPainter&, const QRect&)> paintRuns_;
};

} // namespace

// A cell without a stored format counts as not bold, as formatOf may return null.
bool FlexGrid::CellFontBold() const {
    const CellFormat* own = formatOf(row_, col_);
    return own && own->bold;
}

void FlexGrid::SetCellFontBold(bool bold) {
    forEachTargetCell([this, bold](int r, int c) {
        format(r, c).bold = bold;
        applyFormat(r, c);
    });
    if (row_ == 0)
        updateMergedHeading();
}

float FlexGrid::CellFontSize() const {
    const CellFormat* own = formatOf(row_, col_);
    return own && own->fontSize > 0 ? own->fontSize : float(font().pointSizeF());
}

void FlexGrid::SetCellFontSize(float points) {
    forEachTargetCell([this, points](int r, int c) {
        // Zero and negative sizes are both stored as 0, the mark for the grid's own font size.
        format(r, c).fontSize = points > 0 ? points : 0;
        applyFormat(r, c);
    });
    if (row_ == 0)
        updateMergedHeading();
}

int32_t FlexGrid::CellForeColor() const {
    const CellFormat* own = formatOf(row_, col_);
    return own ? own->foreColor : 0;
}

void FlexGrid::SetCellForeColor(int32_t oleColor) {
    forEachTargetCell([this, oleColor](int r, int c) {
        format(r, c).foreColor = oleColor;
        applyFormat(r, c);
    });
}

// Writes the stored text look into the item's font and foreground roles. Setting an empty QVariant
// takes a role away again, so the item falls back to the grid's font or colour once its format
// returns to the defaults.
void FlexGrid::applyTextFormat(QTableWidgetItem& item, const CellFormat& f) const {
    // A role already empty is left alone: a new cell gets no entries for the grid's defaults.
    if (!f.bold && f.fontSize <= 0) {
        if (item.data(Qt::FontRole).isValid())
            item.setData(Qt::FontRole, QVariant());
    } else {
        // Starts from the grid's font, so that a cell with only bold set keeps the family and size
        // of the grid.
        QFont cellFont = font();
        cellFont.setBold(f.bold);
        if (f.fontSize > 0)
            cellFont.setPointSizeF(f.fontSize);
        item.setFont(cellFont);
    }
    if (f.foreColor != 0)
        item.setForeground(platform::OleColorToQColor(f.foreColor));
    else if (item.data(Qt::ForegroundRole).isValid())
        item.setData(Qt::ForegroundRole, QVariant());
}

void FlexGrid::SetMergeCells(int merge) {
    mergeCells_ = merge;
    updateMergedHeading();
}

bool FlexGrid::MergeRow(int row) const {
    return row >= 0 && row < mergeRows_.size() && mergeRows_[row];
}

void FlexGrid::SetMergeRow(int row, bool merge) {
    if (row < 0 || row >= rows_)
        return;
    mergeRows_[row] = merge;
    if (row == 0)
        updateMergedHeading();
}

// Every column lands in exactly one run, in order. Headings "A", "A", "B" give [0, 0] first, then
// [0, 1] as column 1 matches the run's first text, then [2, 2]. Neighbouring empty headings are
// equal too and form one run.
QVector<std::pair<int, int>> FlexGrid::headingRuns() const {
    QVector<std::pair<int, int>> runs;
    for (int c = 0; c < cols_; ++c) {
        if (!runs.isEmpty() && TextMatrix(0, c) == TextMatrix(0, runs.back().first))
            runs.back().second = c;
        else
            runs.append({c, c});
    }
    return runs;
}

// Brings the overlay in line with MergeCells and MergeRow(0). It is created at the first need,
// then only hidden or shown. The grid is its parent and deletes it. Its painting function reads
// texts, formats and header positions at each paint, so a change needs no more than the update()
// at the end.
void FlexGrid::updateMergedHeading() {
    const bool merged = mergeCells_ != 0 && MergeRow(0);
    if (!merged) {
        if (mergedHeading_)
            mergedHeading_->hide();
        return;
    }
    if (!mergedHeading_) {
        mergedHeading_ = new MergedHeading(this, [this](QPainter& p, const QRect& strip) {
            // Columns from the left edge of the fixed column, as they stand in view.
            const int fixedWidth = verticalHeader()->isVisible() ? verticalHeader()->width() : 0;
            const auto left = [&](int c) {
                // Header section c - 1 belongs to grid column c, because column 0 is the vertical
                // header. sectionViewportPosition already takes the horizontal scrolling into
                // account, so the runs move with the data columns.
                return c == 0 ? 0 : fixedWidth + horizontalHeader()->sectionViewportPosition(c - 1);
            };
            const auto width = [&](int c) {
                return c == 0 ? fixedWidth : horizontalHeader()->sectionSize(c - 1);
            };
            for (const auto& [first, last] : headingRuns()) {
                // From the left edge of the first column to the right edge of the last.
                // Unscrolled, with a fixed column of 40 pixels and column 1 of 60, the run [0, 1]
                // gets 40 + 60 - 0 = 100 pixels.
                const QRect cell(left(first), 0, left(last) + width(last) - left(first),
                                 strip.height());
                if (cell.width() <= 0)
                    continue;
                // A run takes its colours, font and alignment from its first column; the formats
                // of the other columns in it are not looked at.
                const CellFormat& f = formats_[0][first];
                p.fillRect(cell, f.backColor != 0 ? platform::OleColorToQColor(f.backColor)
                                                  : palette().color(QPalette::Button));
                p.setPen(palette().color(QPalette::Mid));
                p.drawLine(cell.topRight(), cell.bottomRight());
                p.drawLine(cell.bottomLeft(), cell.bottomRight());
                QFont cellFont = font();
                cellFont.setBold(f.bold);
                if (f.fontSize > 0)
                    cellFont.setPointSizeF(f.fontSize);
                p.setFont(cellFont);
                p.setPen(f.foreColor != 0 ? platform::OleColorToQColor(f.foreColor)
                                          : palette().color(QPalette::ButtonText));
                // A negative alignment means the cell has none of its own, and the column's
                // applies.
                const int own = f.alignment;
                p.drawText(cell.adjusted(2, 1, -2, -1),
                           int(alignmentOf(own >= 0 ? own : colAlignments_[first])) |
                               Qt::TextWordWrap,
                           shown(TextMatrix(0, first)));
            }
        });
    }
    mergedHeading_->show();
    mergedHeading_->raise();
    mergedHeading_->update();
}

// Draws from the stored sizes, formats and texts instead of grabbing the widget, so scrolling has
// no influence. x and y hold the cell edges in pixels: widths of 300 and 600 twips give x = 0, 20,
// 60.
QImage FlexGrid::Picture() const {
    QVector<int> x(cols_ + 1, 0);
    QVector<int> y(rows_ + 1, 0);
    for (int c = 0; c < cols_; ++c)
        x[c + 1] = x[c] + pixels(colWidths_[c]);
    for (int r = 0; r < rows_; ++r)
        y[r + 1] = y[r] + pixels(rowHeights_[r]);
    // The colours the grid shows enabled, also while its window is disabled for a report.
    const QPalette& colori = palette();
    // The extra pixel each way holds the closing line at the right and bottom edges; max keeps the
    // image from being empty.
    QImage image(std::max(1, x[cols_] + 1), std::max(1, y[rows_] + 1), QImage::Format_RGB32);
    image.fill(colori.color(QPalette::Active, QPalette::Base));
    QPainter p(&image);
    const QColor lines = colori.color(QPalette::Active, QPalette::Mid);

    // Lines go on the first pixel of the next cell, so every background is laid first.
    const auto drawCell = [&](int r, int c0, int c1, bool background) {
        // c0 and c1 are the first and last column of a merged run, or the same column for a plain
        // cell.
        const QRect cell(x[c0], y[r], x[c1 + 1] - x[c0], y[r + 1] - y[r]);
        if (cell.width() <= 0 || cell.height() <= 0)
            return;
        const CellFormat& f = formats_[r][c0];
        const bool fixed = r == 0 || c0 == 0;
        if (background) {
            QColor back = fixed ? colori.color(QPalette::Active, QPalette::Button)
                                : colori.color(QPalette::Active, QPalette::Base);
            if (f.backColor != 0)
                back = platform::OleColorToQColor(f.backColor);
            p.fillRect(cell, back);
            return;
        }
        p.setPen(lines);
        // bottomRight() is still inside the cell, so the offset of 1 puts the line on the
        // neighbour's first pixel.
        p.drawLine(cell.topRight() + QPoint(1, 0), cell.bottomRight() + QPoint(1, 1));
        p.drawLine(cell.bottomLeft() + QPoint(0, 1), cell.bottomRight() + QPoint(1, 1));
        QFont cellFont = font();
        cellFont.setBold(f.bold);
        if (f.fontSize > 0)
            cellFont.setPointSizeF(f.fontSize);
        p.setFont(cellFont);
        const QColor text = fixed ? colori.color(QPalette::Active, QPalette::ButtonText)
                                  : colori.color(QPalette::Active, QPalette::Text);
        p.setPen(f.foreColor != 0 ? platform::OleColorToQColor(f.foreColor) : text);
        const int align = f.alignment >= 0 ? f.alignment : colAlignments_[c0];
        p.drawText(cell.adjusted(2, 1, -2, -1), int(alignmentOf(align)) | Qt::TextWordWrap,
                   shown(TextMatrix(r, c0)));
    };

    // Two full passes, backgrounds and then lines with texts. In a single pass the background of
    // the next cell would cover the line just drawn on its first pixel.
    for (const bool background : {true, false})
        for (int r = 0; r < rows_; ++r) {
            if (r == 0 && mergeCells_ != 0 && MergeRow(0)) {
                for (const auto& [first, last] : headingRuns())
                    drawCell(0, first, last, background);
                continue;
            }
            for (int c = 0; c < cols_; ++c)
                drawCell(r, c, c, background);
        }
    // Each cell draws only its right and bottom lines, so the outer top and left ones are added
    // here.
    p.setPen(lines);
    p.drawLine(0, 0, x[cols_], 0);
    p.drawLine(0, 0, 0, y[rows_]);
    return image;
}
