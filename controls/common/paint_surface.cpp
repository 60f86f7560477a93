/*
 * Keeps a control's picture in a QImage and draws lines, filled boxes and rounded outlines into
 * it. Coordinates are rounded to whole pixels first; horizontal and vertical lines and boxes then
 * end in one clipped fill, while slanted lines and outlines go through QPainter. Colours are
 * resolved through the palette at the moment of drawing, so a new palette shows only in what is
 * erased or drawn afterwards.
 */
#include "controls/common/paint_surface.h"

#include "controls/common/ole_color.h"
#include "controls/common/var_rules.h"

#include <QPainter>
#include <QPen>
#include <algorithm>
#include <utility>

namespace controls {

PaintSurface::PaintSurface() : image_(1, 1, QImage::Format_RGB32) {
    Cls();
}

void PaintSurface::Resize(int width, int height) {
    width = std::max(width, 0);
    height = std::max(height, 0);
    if (width == image_.width() && height == image_.height())
        return;
    QImage resized(width, height, QImage::Format_RGB32);
    resized.fill(ToQColor(backColor_, palette_));
    // A zero width or height makes a null QImage, which cannot be painted on; growing again from
    // that state gives background only, since no pixels were kept.
    if (!resized.isNull() && !image_.isNull()) {
        QPainter p(&resized);
        p.drawImage(0, 0, image_);
    }
    image_ = std::move(resized);
}

void PaintSurface::SetBackColor(int32_t oleColor) {
    backColor_ = oleColor;
    Cls();
}

void PaintSurface::Cls() {
    if (!image_.isNull())
        image_.fill(ToQColor(backColor_, palette_));
}

void PaintSurface::FillPixels(int x1, int y1, int x2, int y2, int32_t oleColor) {
    if (x1 > x2)
        std::swap(x1, x2);
    if (y1 > y2)
        std::swap(y1, y2);
    x1 = std::max(x1, 0);
    y1 = std::max(y1, 0);
    // Clipping relies on the corners being in order by now. A null picture has width 0, so x2
    // becomes -1 and the test below returns before any row is touched.
    x2 = std::min(x2, image_.width() - 1);
    y2 = std::min(y2, image_.height() - 1);
    if (x1 > x2 || y1 > y2)
        return;
    const QRgb rgb = ToQColor(oleColor, palette_).rgb();
    for (int y = y1; y <= y2; ++y) {
        auto* row = reinterpret_cast<QRgb*>(image_.scanLine(y));
        std::fill(row + x1, row + x2 + 1, rgb);
    }
}

void PaintSurface::Line(double x1, double y1, double x2, double y2, int32_t oleColor) {
    const int ax = RoundToInt(x1), ay = RoundToInt(y1);
    const int bx = RoundToInt(x2), by = RoundToInt(y2);
    const int w = drawWidth_;
    if (ax != bx && ay != by) {
        // Not needed by the controls' own drawing; kept general for outside callers.
        QPainter p(&image_);
        QPen pen(ToQColor(oleColor, palette_), w, Qt::SolidLine, Qt::RoundCap);
        p.setPen(pen);
        p.drawLine(ax, ay, bx, by);
        return;
    }
    const bool horizontal = ay == by;
    // a and b run along the line, across is its fixed coordinate, so both directions share the
    // arithmetic below.
    const int a = horizontal ? ax : ay;
    const int b = horizontal ? bx : by;
    const int across = horizontal ? ay : ax;
    int from, to;
    if (w == 1) {
        if (a == b)
            return;
        from = a;
        // The end point is left out whichever way the line runs: 2 to 6 covers 2..5, and 9 to 5
        // covers 9..6, which FillPixels puts in order.
        to = a < b ? b - 1 : b + 1;
    } else {
        from = std::min(a, b) - w / 2;
        to = std::max(a, b) + w / 2;
    }
    // Width 3 at 5 covers 4..6; an even width such as 4 covers 3..6, the extra pixel falling on
    // the lower side.
    const int acrossFrom = across - w / 2;
    const int acrossTo = acrossFrom + w - 1;
    if (horizontal)
        FillPixels(from, acrossFrom, to, acrossTo, oleColor);
    else
        FillPixels(acrossFrom, from, acrossTo, to, oleColor);
}

void PaintSurface::Box(double x1, double y1, double x2, double y2, int32_t oleColor) {
    FillPixels(RoundToInt(x1), RoundToInt(y1), RoundToInt(x2), RoundToInt(y2), oleColor);
}

void PaintSurface::RoundRect(double l, double t, double r, double b, double ellipseWidth,
                             double ellipseHeight) {
    int left = RoundToInt(l), top = RoundToInt(t), right = RoundToInt(r), bottom = RoundToInt(b);
    if (left > right)
        std::swap(left, right);
    if (top > bottom)
        std::swap(top, bottom);
    QPainter p(&image_);
    p.setRenderHint(QPainter::Antialiasing, false);
    QPen pen(ToQColor(foreColor_, palette_), drawWidth_, Qt::SolidLine, Qt::SquareCap,
             Qt::MiterJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    // The outline's last column and row are right - 1 and bottom - 1.
    const QRectF rect(left, top, std::max(right - left - 1, 0), std::max(bottom - top - 1, 0));
    // Qt takes corner radii, so the ellipse's full width and height are halved; a size that rounds
    // to 0 in either direction gives square corners.
    const double rx = std::abs(RoundToInt(ellipseWidth)) / 2.0;
    const double ry = std::abs(RoundToInt(ellipseHeight)) / 2.0;
    if (rx < 0.5 || ry < 0.5)
        p.drawRect(rect);
    else
        p.drawRoundedRect(rect, rx, ry, Qt::AbsoluteSize);
}

} // namespace controls
