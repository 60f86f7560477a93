#include "platform/xp_list.h"

#include "platform/accessible_name.h"

#include <QMouseEvent>

XPList::XPList(QWidget* parent) : QListWidget(parent) {
    connect(this, &QListWidget::currentRowChanged, this, [this] {
        if (!blocked_)
            emit Change();
    });
    connect(this, &QListWidget::itemDoubleClicked, this, &XPList::DblClick);
    connect(this, &QObject::objectNameChanged, this,
            [this] { platform::RefreshAccessibleName(this); });
}

// The base handlers change the current entry (and so raise Change) before Click.
void XPList::mousePressEvent(QMouseEvent* event) {
    QListWidget::mousePressEvent(event);
    if (event->button() == Qt::LeftButton && itemAt(event->position().toPoint()))
        emit Click();
}

void XPList::keyPressEvent(QKeyEvent* event) {
    const int before = currentRow();
    QListWidget::keyPressEvent(event);
    if (currentRow() != before)
        emit Click();
}
