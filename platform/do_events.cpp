#include "platform/do_events.h"

#include <QCoreApplication>

namespace platform {

void DoEvents() {
    QCoreApplication::processEvents();
}

} // namespace platform
