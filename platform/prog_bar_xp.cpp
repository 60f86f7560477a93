/*
 * Draws a progress bar by hand for styles 1 and 3 and leaves other styles to Qt. A style change
 * only stores the number and asks for a repaint; painting then derives the filled width from the
 * current range and value each time.
 */
#include "platform/prog_bar_xp.h"

#include <QLinearGradient>
#include <QPainter>
#include <algorithm>
#include <qdrawutil.h>

ProgBarXP::ProgBarXP(QWidget* parent) : QProgressBar(parent) {
    setTextVisible(false);
}

void ProgBarXP::setXpStyle(int style) {
    style_ = style;
    update();
}

void ProgBarXP::paintEvent(QPaintEvent* event) {
    if (style_ != 1 && style_ != 3) {
        QProgressBar::paintEvent(event);
        return;
    }
    QPainter painter(this);
    const QBrush base = palette().brush(QPalette::Base);
    qDrawShadePanel(&painter, rect(), palette(), true, 1, &base);

    const QRect inner = rect().adjusted(2, 2, -2, -2);
    const double range = double(maximum()) - minimum();
    // An empty range (maximum equal to minimum) gives 0 instead of a division by zero, and the
    // clamp catches the value below minimum that QProgressBar holds after a reset.
    const double fraction =
        range > 0 ? std::clamp((double(value()) - minimum()) / range, 0.0, 1.0) : 0.0;
    const int filled = int(inner.width() * fraction);
    const QColor bar = palette().color(QPalette::Highlight);

    if (style_ == 3) {
        QLinearGradient shade(inner.topLeft(), inner.bottomLeft());
        shade.setColorAt(0, bar.lighter(160));
        shade.setColorAt(1, bar);
        painter.fillRect(QRect(inner.left(), inner.top(), filled, inner.height()), shade);
        return;
    }
    // Only whole blocks are drawn: an inner height of 12 gives blocks of 8 with a gap of 2, so a
    // filled width of 35 shows three, at 0, 10 and 20, and nothing until 8 is reached.
    const int block = std::max(4, inner.height() * 2 / 3);
    for (int x = 0; x + block <= filled; x += block + 2)
        painter.fillRect(inner.left() + x, inner.top(), block, inner.height(), bar);
}
