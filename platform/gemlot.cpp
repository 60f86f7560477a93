/*
 * Paints a battery with a text over it, its bars showing either the set level or a running
 * animation. The setters store their value and ask for a repaint; those for the period and the two
 * flags go through restartAnimation, which starts or stops the timer. Each timeout moves the bar
 * count by one, and paintEvent gets the count to draw from shownBars.
 */
#include "platform/gemlot.h"

#include "platform/accessible_name.h"

#include <QPainter>
#include <algorithm>

Gemlot::Gemlot(QWidget* parent) : QWidget(parent) {
    connect(&animation_, &QTimer::timeout, this, &Gemlot::step);
}

void Gemlot::setText(const QString& text) {
    text_ = text;
    platform::RefreshAccessibleName(this, text);
    update();
}

void Gemlot::setLevel(int level) {
    level_ = level;
    update();
}

void Gemlot::setColor1(const QColor& color) {
    color1_ = color;
    update();
}

void Gemlot::setColor2(const QColor& color) {
    color2_ = color;
    update();
}

void Gemlot::setChargingPeriod(int periodMs) {
    // A negative period becomes 0, which turns the animation off.
    periodMs_ = std::max(periodMs, 0);
    restartAnimation();
}

void Gemlot::setCharging(bool on) {
    charging_ = on;
    restartAnimation();
}

void Gemlot::setDischarging(bool on) {
    discharging_ = on;
    restartAnimation();
}

void Gemlot::restartAnimation() {
    if (!animating()) {
        animation_.stop();
        update();
        return;
    }
    // Charging wins when both flags are set, here as in step. Every call begins the cycle anew,
    // even when the flag had that value already.
    animationBars_ = charging_ ? 0 : FullLevel;
    animation_.start(periodMs_);
    update();
}

void Gemlot::step() {
    // Round and round: a charging battery fills up again, a discharging one empties again.
    if (charging_)
        animationBars_ = animationBars_ >= FullLevel ? 0 : animationBars_ + 1;
    else
        animationBars_ = animationBars_ <= 0 ? FullLevel : animationBars_ - 1;
    update();
}

int Gemlot::shownBars() const {
    return animating() ? animationBars_ : std::clamp(level_, 0, FullLevel);
}

void Gemlot::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);

    // The body with the terminal nub on its right.
    const int nubWidth = std::max(3, width() / 16);
    const QRectF body(0.5, 0.5, width() - nubWidth - 1.0, height() - 1.0);
    const QRectF nub(body.right(), height() * 0.3, nubWidth - 0.5, height() * 0.4);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.setBrush(color1_);
    painter.drawRect(body);
    painter.drawRect(nub);

    const QRectF inner = body.adjusted(3, 3, -3, -3);
    // At 90 by 30 the nub is 5 wide, the body 84 and the inside 78, so the pitch is 7.8 and each
    // bar 5.8 wide.
    const double pitch = inner.width() / FullLevel;
    painter.setPen(Qt::NoPen);
    painter.setBrush(color2_);
    for (int i = 0; i < shownBars(); ++i)
        painter.drawRect(
            QRectF(inner.left() + i * pitch + 1, inner.top(), pitch - 2, inner.height()));

    // The text in black or white, whichever stands out from the body.
    painter.setPen(qGray(color1_.rgb()) < 128 ? Qt::white : Qt::black);
    painter.drawText(body, Qt::AlignCenter, text_);
}
