#include "platform/xp_list.h"

#include <QItemSelectionModel>
#include <QMouseEvent>

XPList::XPList(QWidget* parent) : QListWidget(parent) {
    connect(this, &QListWidget::currentRowChanged, this, &XPList::noteRow);
    connect(this, &QListWidget::itemDoubleClicked, this, &XPList::DblClick);
    // Connected after the selection's own handling of a removal, which has by then moved the
    // current entry to a neighbour.
    connect(model(), &QAbstractItemModel::rowsRemoved, this, &XPList::listChangeEnds);
}

void XPList::noteRow() {
    if (listChanges_ == 0 && !blocked_)
        emit Change();
}

void XPList::clear() {
    ++listChanges_;
    QListWidget::clear();
    --listChanges_;
}

// The view hears of a removal before its selection does, so the change is counted before the
// selection moves the current entry.
void XPList::rowsAboutToBeRemoved(const QModelIndex& parent, int start, int end) {
    const int current = currentRow();
    if (listChanges_++ == 0)
        currentLost_ = false;
    currentLost_ = currentLost_ || (current >= start && current <= end);
    QListWidget::rowsAboutToBeRemoved(parent, start, end);
}

void XPList::listChangeEnds() {
    if (listChanges_ > 1) {
        --listChanges_;
        return;
    }
    if (currentLost_ && currentRow() != -1)
        clearCurrent();
    listChanges_ = 0;
}

// No current entry, the selection left as it is.
void XPList::clearCurrent() {
    selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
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

void XPList::focusInEvent(QFocusEvent* event) {
    const bool none = currentRow() == -1;
    ++listChanges_;
    QListWidget::focusInEvent(event);
    if (none && currentRow() != -1)
        clearCurrent();
    --listChanges_;
}
