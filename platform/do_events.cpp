/*
 * Lets Qt handle events from inside a running function: a plain pass for pending ones, or a single
 * blocking pass whose length a local timer limits.
 */
#include "platform/do_events.h"

#include <QCoreApplication>
#include <QTimer>
#include <algorithm>
#include <thread>

namespace platform {

void DoEvents() {
    QCoreApplication::processEvents();
}

void BlockForEvents(std::chrono::milliseconds upTo) {
    // A spent wait still runs the pending events once.
    if (upTo.count() <= 0) {
        DoEvents();
        return;
    }
    if (QCoreApplication::instance() == nullptr) {
        std::this_thread::sleep_for(std::min(upTo, std::chrono::milliseconds{1}));
        return;
    }
    // The timer ends the block when nothing else does.
    QTimer alarm;
    alarm.setSingleShot(true);
    alarm.setTimerType(Qt::PreciseTimer);
    alarm.start(upTo);
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

} // namespace platform
