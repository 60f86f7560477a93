/*
 * Turns a line edit's signals and events into the control's own. An operator's edit raises a flag
 * that the following text change consumes, telling typing from program writes. Event overrides
 * call the base first, so handlers find its work done.
 */
#include "platform/xp_text.h"

#include "platform/ole_color.h"

#include <QPainter>
#include <utility>

XPText::XPText(QWidget* parent) : QLineEdit(parent) {
    // Qt emits textEdited before textChanged; the edit is remembered so that Click follows
    // Change, as for the other setting controls.
    connect(this, &QLineEdit::textEdited, this, [this] { edited_ = true; });
    connect(this, &QLineEdit::textChanged, this, [this] {
        // Cleared before Change goes out, so text set by a Change handler raises no second Click.
        const bool byOperator = std::exchange(edited_, false);
        if (!blocked_)
            emit Change();
        if (byOperator)
            emit Click();
    });
    setXpStyle(0);
}

void XPText::setXpStyle(int style) {
    style_ = style;
    setFrame(style != 0);
    setTextMargins(style == 0 ? QMargins(2, 1, 2, 1) : QMargins());
    update();
}

void XPText::setBackColor(int oleColor) {
    backColor_ = oleColor;
    QPalette colours = palette();
    colours.setColor(QPalette::Base, platform::OleColorToQColor(oleColor));
    setPalette(colours);
}

void XPText::paintEvent(QPaintEvent* event) {
    QLineEdit::paintEvent(event);
    if (style_ == 0) {
        QPainter painter(this);
        painter.setPen(palette().color(QPalette::Dark));
        // The outline spans one pixel more than the rectangle's size: at width 100, passing 99
        // keeps the right edge visible.
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

void XPText::mouseDoubleClickEvent(QMouseEvent* event) {
    QLineEdit::mouseDoubleClickEvent(event);
    emit DblClick();
}

void XPText::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    emit GotFocus();
}

void XPText::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    emit LostFocus();
}
