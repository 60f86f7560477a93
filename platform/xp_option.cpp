#include "platform/xp_option.h"

XPOption::XPOption(QWidget* parent) : XPOption(QString(), parent) {}

XPOption::XPOption(const QString& caption, QWidget* parent) : QRadioButton(caption, parent) {
    setBackgroundRole(QPalette::Button);
    // Qt emits toggled before clicked, which gives the order of the two events.
    connect(this, &QAbstractButton::toggled, this, [this] {
        if (!blocked_)
            emit Change();
    });
    connect(this, &QAbstractButton::clicked, this, &XPOption::Click);
}

void XPOption::setXpStyle(int style) {
    style_ = style;
    setAutoFillBackground(style == 1);
    update();
}
