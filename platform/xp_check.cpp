#include "platform/xp_check.h"

XPCheck::XPCheck(QWidget* parent) : XPCheck(QString(), parent) {}

XPCheck::XPCheck(const QString& caption, QWidget* parent) : QCheckBox(caption, parent) {
    setBackgroundRole(QPalette::Button);
    // Qt emits stateChanged before clicked, which gives the order of the two events.
    connect(this, &QCheckBox::stateChanged, this, [this] {
        if (!blocked_)
            emit Change();
    });
    connect(this, &QAbstractButton::clicked, this, &XPCheck::Click);
}

void XPCheck::setXpStyle(int style) {
    style_ = style;
    setAutoFillBackground(style == 1);
    update();
}
