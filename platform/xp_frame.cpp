/*
 * Keeps a group box's accessible name in step with its caption.
 */
#include "platform/xp_frame.h"

#include "platform/accessible_name.h"

XPFrame::XPFrame(QWidget* parent) : XPFrame(QString(), parent) {}

XPFrame::XPFrame(const QString& caption, QWidget* parent) : QGroupBox(caption, parent) {
    platform::RefreshAccessibleName(this, caption);
}

// Hides a non-virtual base setter: only calls made through XPFrame refresh the name.
void XPFrame::setTitle(const QString& caption) {
    QGroupBox::setTitle(caption);
    platform::RefreshAccessibleName(this, caption);
}

void XPFrame::setXpStyle(int style) {
    style_ = style;
    setFlat(style == 1);
}
