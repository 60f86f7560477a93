#include "core/startup_loads.h"

#include <QDebug>

namespace core {

void AwaitStartupLoads() {
    g::AwaitingLoad = {true, true, true};
}

bool MaySaveRecord(bool awaitingLoad, const QString& path) {
    if (awaitingLoad)
        qWarning().noquote() << "Not saved, as its record has not been loaded yet:" << path;
    return !awaitingLoad;
}

} // namespace core
