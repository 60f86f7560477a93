#include "platform/dialogs.h"

#include "platform/qt_dialogs.h"

namespace platform {

namespace {
Dialogs*& installed() {
    static Dialogs* current = nullptr;
    return current;
}
} // namespace

Dialogs& dialogs() {
    if (installed())
        return *installed();
    static QtDialogs qtDialogs;
    return qtDialogs;
}

void setDialogs(Dialogs* newDialogs) {
    installed() = newDialogs;
}

} // namespace platform
