#include "platform/xp_check.h"

#include "platform/accessible_name.h"

XPCheck::XPCheck(QWidget* parent) : XPCheck(QString(), parent) {}

XPCheck::XPCheck(const QString& caption, QWidget* parent) : QCheckBox(caption, parent) {
    setBackgroundRole(QPalette::Button);
    // Qt emits stateChanged before clicked, which gives the order of the two events.
    connect(this, &QCheckBox::stateChanged, this, [this] {
        if (!blocked_)
            emit Change();
    });
    connect(this, &QAbstractButton::clicked, this, &XPCheck::Click);
    connect(this, &QObject::objectNameChanged, this,
            [this] { platform::RefreshAccessibleName(this, text()); });
    platform::RefreshAccessibleName(this, caption);
}

void XPCheck::setText(const QString& caption) {
    QCheckBox::setText(caption);
    platform::RefreshAccessibleName(this, caption);
}

void XPCheck::setXpStyle(int style) {
    style_ = style;
    setAutoFillBackground(style == 1);
    update();
}
