/*
 * Draws small pictures in code on a 16 x 16 grid and hands them out by index or by a key such as
 * "s_Key7". A request goes from `ImageList1Picture`, through `ImageList1Index` when a key is
 * given, to `ImageList1Image`, which has `render` draw a picture at its first use and keeps the
 * result. `render` gives `draw` a fresh painter, and `draw` picks the shape functions for the
 * index. The shapes leave their pen, brush and smoothing set on that painter, so a picture made of
 * several depends on their order.
 */
#include "core/image_list.h"

#include "core/number_text.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygon>
#include <array>
#include <cmath>

namespace core {

namespace {

const QColor Outline(40, 40, 40);
const QColor Paper(255, 255, 255);
const QColor Ink(150, 150, 150);
const QColor Blue(30, 80, 200);
const QColor Red(210, 30, 30);
const QColor Green(20, 150, 40);
const QColor Yellow(250, 205, 60);

// Small shapes the pictures are made of, in the 16 x 16 grid. Straight edges are drawn on the
// pixel grid; only curves are smoothed, so that lines stay one pixel sharp.

void smooth(QPainter& p, bool on) {
    p.setRenderHint(QPainter::Antialiasing, on);
}

/// A sheet with a folded corner, its left edge at x.
void sheet(QPainter& p, int x = 2, int w = 11) {
    smooth(p, false);
    // With the defaults x = 2 and w = 11 the page spans columns 2 to 13 and rows 0 to 15, its
    // corner cut from (9, 0) to (13, 4). The polyline at the end adds the other two edges of the
    // fold.
    const QPolygon page(
        {QPoint(x, 0), QPoint(x + w - 4, 0), QPoint(x + w, 4), QPoint(x + w, 15), QPoint(x, 15)});
    p.setPen(Outline);
    p.setBrush(Paper);
    p.drawPolygon(page);
    p.drawPolyline(QPolygon({QPoint(x + w - 4, 0), QPoint(x + w - 4, 4), QPoint(x + w, 4)}));
}

void textLines(QPainter& p, int x0, int x1, int y0, int y1, int step = 2) {
    smooth(p, false);
    p.setPen(Ink);
    // Both ends count: 7 to 13 in steps of 2 gives lines on rows 7, 9, 11 and 13, while 6 to 11
    // stops at row 10. `step` must be positive, or the loop would not end.
    for (int y = y0; y <= y1; y += step)
        p.drawLine(x0, y, x1, y);
}

/// A sheet with a coloured band across it, as the document formats are told apart.
void formatSheet(QPainter& p, const QColor& band) {
    sheet(p);
    // Columns 3 to 12, so the band stays between the sheet's outlines at columns 2 and 13.
    p.fillRect(QRect(3, 6, 10, 4), band);
    textLines(p, 4, 11, 11, 13);
}

// The head is a triangle whose two rear corners lie 4.5 back from `to`, turned 0.6 radians to
// either side of the shaft. From (0, 8) to (10, 8) the angle is 0, the corners fall near (6.3,
// 10.5) and (6.3, 5.5), and the point is at (11, 8), one pixel past `to`, which hides the blunt
// end of the shaft. Equal ends give angle 0, a head pointing right.
void arrow(QPainter& p, QPoint from, QPoint to, const QColor& colour) {
    smooth(p, true);
    p.setPen(QPen(colour, 2, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(from, to);
    const double angle = std::atan2(double(to.y() - from.y()), double(to.x() - from.x()));
    const QPointF tip = to;
    const QPointF a = tip - QPointF(std::cos(angle - 0.6), std::sin(angle - 0.6)) * 4.5;
    const QPointF b = tip - QPointF(std::cos(angle + 0.6), std::sin(angle + 0.6)) * 4.5;
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawPolygon(QPolygonF({tip + QPointF(std::cos(angle), std::sin(angle)), a, b}));
}

// Leaves smoothing off, which `limits` relies on for its sharp steps; a curve drawn afterwards has
// to turn it on again.
void axes(QPainter& p) {
    smooth(p, false);
    p.setPen(Outline);
    p.drawLine(1, 1, 1, 14);
    p.drawLine(1, 14, 15, 14);
}

void wave(QPainter& p, const QColor& colour, double phase, double amplitude, double centre) {
    smooth(p, true);
    QPainterPath path;
    for (int x = 2; x <= 15; ++x) {
        // The sine is subtracted because y grows downwards. At 0.9 radians a pixel one period
        // takes about 7 pixels, so the 14 points show nearly two. With centre 7, amplitude 4 and
        // phase 0 the line starts at y = 7 and climbs to about 3.1 at x = 4.
        const double y = centre - amplitude * std::sin((x - 2) * 0.9 + phase);
        if (x == 2)
            path.moveTo(x, y);
        else
            path.lineTo(x, y);
    }
    p.setPen(QPen(colour, 1.5));
    // `drawPath` fills an open path as well, so a brush left by an earlier shape would colour the
    // area under the curve.
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
}

void report(QPainter& p) {
    sheet(p);
    textLines(p, 4, 8, 2, 4);
    textLines(p, 4, 11, 7, 13);
}

void openFolder(QPainter& p) {
    smooth(p, false);
    p.setPen(Outline);
    p.setBrush(QColor(220, 170, 40));
    p.drawPolygon(QPolygon(
        {QPoint(0, 3), QPoint(5, 3), QPoint(6, 5), QPoint(12, 5), QPoint(12, 14), QPoint(0, 14)}));
    // The front is painted second, so that it covers the lower part of the darker back.
    p.setBrush(Yellow);
    p.drawPolygon(QPolygon({QPoint(3, 8), QPoint(15, 8), QPoint(12, 14), QPoint(0, 14)}));
}

void floppy(QPainter& p) {
    smooth(p, false);
    p.setPen(Outline);
    p.setBrush(Blue);
    // With a one-pixel pen `drawRect` covers one pixel more than its width and height: 13 from 1
    // reaches column 14.
    p.drawRect(1, 1, 13, 13);
    p.setBrush(Paper);
    p.drawRect(4, 1, 7, 5);
    p.setBrush(QColor(60, 60, 60));
    p.drawRect(4, 9, 7, 5);
    p.fillRect(QRect(8, 2, 2, 3), QColor(60, 60, 60));
}

void palette(QPainter& p) {
    smooth(p, false);
    p.setPen(Outline);
    const QColor colours[] = {Red, Green, Blue, Yellow};
    for (int i = 0; i < 4; ++i) {
        p.setBrush(colours[i]);
        // The remainder gives the column and the quotient the row: i = 3 lands at (8, 8). A
        // 6-pixel square with its outline covers 7 pixels, the same as the pitch, so neighbours
        // touch without overlapping.
        p.drawRect(1 + (i % 2) * 7, 1 + (i / 2) * 7, 6, 6);
    }
}

void gear(QPainter& p) {
    smooth(p, true);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(90, 100, 120));
    // Each tooth is the same rectangle turned about (8, 8) by a further 45 degrees; save and
    // restore keep the turns from adding up. The teeth reach inwards to 3.5 from the centre, so
    // the disc of radius 5 drawn afterwards covers their inner ends, and the hole must come last.
    for (int i = 0; i < 8; ++i) {
        p.save();
        p.translate(8, 8);
        p.rotate(45.0 * i);
        p.drawRect(QRectF(-1.5, -7.5, 3, 4));
        p.restore();
    }
    p.drawEllipse(QPointF(8, 8), 5, 5);
    p.setBrush(Paper);
    p.drawEllipse(QPointF(8, 8), 2, 2);
}

void clipboard(QPainter& p) {
    smooth(p, false);
    p.setPen(Outline);
    p.setBrush(QColor(170, 120, 60));
    p.drawRect(2, 1, 11, 14);
    p.setBrush(Paper);
    p.drawRect(4, 4, 7, 9);
    // The clip is painted after the board and the paper because it overlaps the board's top edge.
    p.setBrush(QColor(150, 150, 150));
    p.drawRect(5, 0, 5, 3);
    textLines(p, 5, 9, 6, 11);
}

// Does not set smoothing itself: it is the only shape of its picture and gets the fresh painter's
// default, off. Placed after a smoothed shape, its edges would blur.
void picture(QPainter& p) {
    p.setPen(Outline);
    p.setBrush(QColor(150, 200, 250));
    p.drawRect(0, 2, 15, 12);
    p.setPen(Qt::NoPen);
    p.setBrush(Yellow);
    p.drawEllipse(QPointF(11, 6), 2, 2);
    p.setBrush(Green);
    p.drawPolygon(
        QPolygon({QPoint(1, 14), QPoint(6, 7), QPoint(10, 12), QPoint(12, 10), QPoint(15, 14)}));
}

void window(QPainter& p) {
    smooth(p, false);
    p.setPen(Outline);
    p.setBrush(Paper);
    p.drawRect(0, 1, 15, 13);
    p.fillRect(QRect(1, 2, 14, 3), Blue);
    p.fillRect(QRect(3, 7, 5, 5), QColor(200, 200, 200));
}

void serialPort(QPainter& p) {
    smooth(p, false);
    p.setPen(Outline);
    p.setBrush(QColor(170, 170, 180));
    p.drawPolygon(QPolygon({QPoint(0, 4), QPoint(15, 4), QPoint(13, 11), QPoint(2, 11)}));
    // Without a pen a 1 x 1 rectangle fills exactly one pixel; with the outline pen each pin would
    // grow to 2 x 2.
    p.setPen(Qt::NoPen);
    p.setBrush(Outline);
    for (int i = 0; i < 5; ++i)
        p.drawRect(2 + i * 3, 6, 1, 1);
    for (int i = 0; i < 4; ++i)
        p.drawRect(4 + i * 3, 9, 1, 1);
}

void usb(QPainter& p) {
    smooth(p, true);
    const QColor c(20, 20, 20);
    p.setPen(QPen(c, 1.5));
    p.drawLine(QPointF(8, 3), QPointF(8, 13));
    p.drawPolyline(QPolygonF({QPointF(8, 10), QPointF(4, 7), QPointF(4, 5)}));
    p.drawPolyline(QPolygonF({QPointF(8, 9), QPointF(12, 6), QPointF(12, 5)}));
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawPolygon(QPolygonF({QPointF(8, 0), QPointF(10.5, 3.5), QPointF(5.5, 3.5)}));
    p.drawEllipse(QPointF(8, 13.5), 2, 2);
    p.drawEllipse(QPointF(4, 4), 1.5, 1.5);
    p.drawRect(QRectF(10.5, 2.5, 3, 3));
}

void factors(QPainter& p) {
    axes(p);
    smooth(p, true);
    p.setPen(QPen(Green, 1.5));
    p.setBrush(Qt::NoBrush);
    QPainterPath path(QPointF(2, 13));
    path.cubicTo(QPointF(8, 12), QPointF(10, 8), QPointF(15, 2));
    p.drawPath(path);
}

void limits(QPainter& p) {
    axes(p);
    p.setPen(QPen(Red, 1.5));
    // The limit runs on rows 4 and 8 and the blue trace on rows 9 to 12, so the trace stays below
    // the limit along its whole length.
    p.drawPolyline(QPolygon({QPoint(2, 4), QPoint(7, 4), QPoint(7, 8), QPoint(15, 8)}));
    p.setPen(QPen(Blue, 1));
    p.drawPolyline(
        QPolygon({QPoint(2, 12), QPoint(5, 9), QPoint(8, 11), QPoint(11, 10), QPoint(14, 12)}));
}

void retrieve(QPainter& p) {
    smooth(p, false);
    p.setPen(Outline);
    p.setBrush(QColor(200, 200, 200));
    p.drawPolygon(QPolygon({QPoint(0, 10), QPoint(4, 10), QPoint(5, 12), QPoint(10, 12),
                            QPoint(11, 10), QPoint(15, 10), QPoint(15, 15), QPoint(0, 15)}));
    // Drawn after the tray, with its point at (8, 11), inside the hollow between columns 5 and 10.
    arrow(p, QPoint(8, 0), QPoint(8, 10), Green);
}

void comment(QPainter& p) {
    smooth(p, true);
    p.setPen(Outline);
    p.setBrush(QColor(255, 240, 150));
    p.drawRoundedRect(QRectF(0.5, 1.5, 14, 9), 2, 2);
    p.drawPolygon(QPolygon({QPoint(3, 10), QPoint(3, 14), QPoint(7, 10)}));
    textLines(p, 3, 11, 4, 8);
}

void transfer(QPainter& p, bool in) {
    smooth(p, false);
    p.setPen(Outline);
    p.setBrush(Paper);
    // The sheet changes sides with the direction. For an import it starts at column 7 and the
    // arrow comes from the left edge to end on it; for an export it starts at column 0 and the
    // arrow leaves it to the right. The arrow is drawn last, over the text lines.
    p.drawRect(in ? 7 : 0, 1, 8, 13);
    textLines(p, in ? 9 : 2, in ? 13 : 6, 4, 11);
    if (in)
        arrow(p, QPoint(0, 8), QPoint(10, 8), Green);
    else
        arrow(p, QPoint(5, 8), QPoint(15, 8), QColor(230, 120, 20));
}

void magnifier(QPainter& p) {
    smooth(p, true);
    p.setPen(QPen(Outline, 1.5));
    p.setBrush(QColor(200, 230, 255));
    p.drawEllipse(QPointF(6, 6), 4.5, 4.5);
    p.setPen(QPen(Outline, 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(9.5, 9.5), QPointF(14, 14));
}

/// A line with a pad in it: the pad lit green when insertion loss is on, grey when off.
void insertionLoss(QPainter& p, bool on) {
    smooth(p, false);
    p.setPen(QPen(Outline, 2));
    p.drawLine(0, 8, 15, 8);
    p.setPen(Outline);
    p.setBrush(on ? QColor(60, 200, 60) : QColor(190, 190, 190));
    p.drawRect(4, 3, 7, 10);
    p.setPen(QPen(on ? QColor(0, 90, 0) : QColor(120, 120, 120), 1));
    p.drawLine(6, 6, 9, 10);
    p.drawLine(6, 10, 9, 6);
}

void mast(QPainter& p) {
    smooth(p, true);
    p.setPen(QPen(Outline, 1.5));
    p.drawLine(QPointF(8, 4), QPointF(8, 13));
    p.setPen(QPen(Red, 1.5));
    p.drawLine(QPointF(3, 3), QPointF(13, 3));
    p.drawLine(QPointF(5, 1), QPointF(5, 5));
    p.drawLine(QPointF(11, 1), QPointF(11, 5));
    p.setPen(Outline);
    p.setBrush(QColor(150, 150, 150));
    p.drawEllipse(QRectF(2, 12, 12, 3.5));
}

void information(QPainter& p) {
    smooth(p, true);
    p.setPen(Qt::NoPen);
    p.setBrush(Blue);
    p.drawEllipse(QRectF(0.5, 0.5, 15, 15));
    p.setBrush(Paper);
    p.drawEllipse(QPointF(8, 4.2), 1.4, 1.4);
    p.drawRect(QRectF(6.8, 6.5, 2.4, 6.5));
}

void check(QPainter& p) {
    smooth(p, false);
    p.setPen(Outline);
    p.setBrush(Paper);
    p.drawRect(1, 1, 13, 13);
    smooth(p, true);
    p.setPen(QPen(Green, 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolyline(QPolygonF({QPointF(4, 8), QPointF(7, 11), QPointF(12, 4)}));
}

void waterfall(QPainter& p) {
    smooth(p, false);
    const QColor rows[] = {QColor(0, 0, 160),   QColor(0, 120, 255), QColor(0, 200, 120),
                           QColor(240, 230, 0), QColor(255, 130, 0), QColor(220, 0, 0)};
    for (int i = 0; i < 6; ++i) {
        // Shuffles the colours in a fixed way, so that the picture is the same at each drawing:
        // for i = 0 to 5 the shift is 0, 3, 1, 4, 2, 0 and the colour taken is 0, 4, 3, 1, 0, 5.
        const int shift = (i * 3) % 5;
        // The bands start at rows 1, 3, 5, 9, 11 and 13; the extra 2 after the third leaves a
        // transparent gap on rows 7 and 8. They run the full width, and the frame is drawn over
        // their ends.
        p.fillRect(QRect(0, 1 + i * 2 + (i > 2 ? 2 : 0), 16, 2), rows[(i + shift) % 6]);
    }
    p.setPen(Outline);
    p.setBrush(Qt::NoBrush);
    p.drawRect(0, 0, 15, 15);
}

void subRange(QPainter& p) {
    smooth(p, false);
    // The shaded range goes first, so that the axes and its two blue borders stay visible on top.
    p.fillRect(QRect(5, 2, 6, 11), QColor(180, 210, 255));
    axes(p);
    p.setPen(QPen(Blue, 1.5));
    p.drawLine(QPointF(5, 2), QPointF(5, 13));
    p.drawLine(QPointF(11, 2), QPointF(11, 13));
}

void autoReport(QPainter& p) {
    report(p);
    // `report` ends with smoothing off, and the round clock face needs it on.
    smooth(p, true);
    p.setPen(Outline);
    p.setBrush(Yellow);
    p.drawEllipse(QPointF(11, 11), 4.2, 4.2);
    p.drawLine(QPointF(11, 11), QPointF(11, 8));
    p.drawLine(QPointF(11, 11), QPointF(13, 12));
}

/// A plain square for the pictures that no menu shows.
void spare(QPainter& p) {
    p.setPen(QColor(150, 150, 150));
    p.setBrush(QColor(225, 225, 225));
    p.drawRect(3, 3, 9, 9);
}

// The numbers are the list positions that the keys carry, so renumbering a case changes the
// picture behind an existing key. An index without a case gets the plain square rather than an
// error. Where a case calls several shapes, the later one lies on top, as the red wave over the
// blue one in 26.
void draw(QPainter& p, int index) {
    switch (index) {
    case 1: // reports
        return report(p);
    case 2: // open panel, load
        return openFolder(p);
    case 4: // save panel, save
        return floppy(p);
    case 7: // colours
        return palette(p);
    case 10: // export settings
        return gear(p);
    case 11: // clipboard
        return clipboard(p);
    case 13: // save image
        return picture(p);
    case 18: // aspect
        return window(p);
    case 19: // serial port
        return serialPort(p);
    case 20: // USB
        return usb(p);
    case 21: // text
        sheet(p);
        return textLines(p, 4, 11, 6, 13);
    case 22: // factors
        return factors(p);
    case 23: // limits
        return limits(p);
    case 24: // frequency tables
        axes(p);
        return wave(p, Blue, 0, 4, 7);
    case 25: // retrieve from the receiver
        return retrieve(p);
    case 26: // correlation
        wave(p, Blue, 0, 4, 6);
        return wave(p, Red, 0.8, 4, 9);
    case 28: // header title
        sheet(p);
        p.fillRect(QRect(3, 1, 7, 3), Blue);
        return textLines(p, 4, 11, 7, 13);
    case 29: // test comment
        return comment(p);
    case 30: // import
        return transfer(p, true);
    case 31: // export
        return transfer(p, false);
    case 32: // PDF
        return formatSheet(p, Red);
    case 33: // scroll size
        return magnifier(p);
    case 35: // insertion loss off
        return insertionLoss(p, false);
    case 36: // insertion loss on
        return insertionLoss(p, true);
    case 37: // mast and table
        return mast(p);
    case 39: // information
        return information(p);
    case 40: // IEC test
        return check(p);
    case 41: // waterfall
        return waterfall(p);
    case 45: // sub-ranges
        return subRange(p);
    case 46: // automatic report
        return autoReport(p);
    case 47: // RTF
        return formatSheet(p, Blue);
    default:
        return spare(p);
    }
}

QImage render(int index) {
    // No scale is set on the painter, so grid units are pixels: a larger `ImageList1Size` would
    // leave an empty margin at the right and bottom, not a larger picture.
    QImage image(ImageList1Size, ImageList1Size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so it has to be cleared before shapes that cover only
    // part of it.
    image.fill(Qt::transparent);
    QPainter p(&image);
    draw(p, index);
    return image;
}

} // namespace

QString ImageList1Key(int index) {
    return QStringLiteral("s_Key") + StrInt(index);
}

// Returns 0 for anything that is not a well-formed key in range; 0 is no valid position, and
// `ImageList1Image` answers it with a null image.
int ImageList1Index(const QString& key) {
    const QString prefix = QStringLiteral("s_Key");
    if (!key.startsWith(prefix))
        return 0;
    const QString digits = key.mid(prefix.size());
    // At most two digits keeps the sum below 100, and refusing a leading zero leaves one spelling
    // for each index: "s_Key7" gives 7, while "s_Key07", "s_Key0" and "s_Key123" give 0.
    if (digits.isEmpty() || digits.size() > 2 || digits[0] == QLatin1Char('0'))
        return 0;
    int index = 0;
    for (const QChar ch : digits) {
        if (ch < QLatin1Char('0') || ch > QLatin1Char('9'))
            return 0;
        // "41" runs through 4 and then 4 * 10 + 1 = 41.
        index = index * 10 + (ch.unicode() - '0');
    }
    return index <= ImageList1Count ? index : 0;
}

QImage ImageList1Image(int index) {
    // Guards the array access below as well: the cache has one slot more than there are pictures,
    // so that the index is used directly and slot 0 stays empty.
    if (index < 1 || index > ImageList1Count)
        return {};
    // Images, unlike pixmaps, may outlive the application object.
    static std::array<QImage, ImageList1Count + 1> cache;
    // A null image marks a picture not yet drawn. Callers get a QImage that shares its pixels
    // until written to, so painting on it does not alter the cached one.
    if (cache[index].isNull())
        cache[index] = render(index);
    return cache[index];
}

// The pixmap is made anew at each call and not kept, because a pixmap needs a running GUI
// application.
QPixmap ImageList1Picture(int index) {
    const QImage image = ImageList1Image(index);
    return image.isNull() ? QPixmap() : QPixmap::fromImage(image);
}

QPixmap ImageList1Picture(const QString& key) {
    return ImageList1Picture(ImageList1Index(key));
}

} // namespace core
