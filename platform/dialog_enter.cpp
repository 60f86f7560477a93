#include "platform/dialog_enter.h"

#include <QDialog>
#include <QEvent>
#include <QKeyEvent>

namespace platform {

namespace {

/// Installed on the dialog: sees a key press only when a child left it to the dialog.
class EnterFilter : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != parent() || event->type() != QEvent::KeyPress)
            return false;
        const int key = static_cast<QKeyEvent*>(event)->key();
        return key == Qt::Key_Return || key == Qt::Key_Enter;
    }
};

} // namespace

void EnterStaysInItsBox(QDialog& dialog) {
    dialog.installEventFilter(new EnterFilter(&dialog));
}

} // namespace platform
