#include "platform/ss_tab.h"

SSTab::SSTab(QWidget* parent) : QTabWidget(parent) {
    connect(this, &QTabWidget::currentChanged, this, &SSTab::noteTab);
}

// Qt moves the selection while a tab is added or removed, before it tells of the new tab: a
// change seen with another count of tabs is the list's.
void SSTab::noteTab() {
    const int previous = lastTab_;
    const bool listChanged = count() != lastCount_;
    lastTab_ = currentIndex();
    lastCount_ = count();
    if (!listChanged && lastTab_ != previous)
        emit Click(previous);
}

void SSTab::tabInserted(int index) {
    QTabWidget::tabInserted(index);
    lastTab_ = currentIndex();
    lastCount_ = count();
}

void SSTab::tabRemoved(int index) {
    QTabWidget::tabRemoved(index);
    lastTab_ = currentIndex();
    lastCount_ = count();
}
