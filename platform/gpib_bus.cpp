#include "platform/gpib_bus.h"

#include <QtDebug>

namespace platform {

namespace {

/// The program's own bus, chosen at the first call: the simulated bus when the environment
/// names one, else the board library when the machine has it.
GpibBus* programBus() {
    static const std::unique_ptr<GpibBus> bus = [] {
        const QString socket = qEnvironmentVariable("SPECTRANE_GPIB_BUS");
        if (!socket.isEmpty()) {
            std::unique_ptr<GpibBus> simulated = ConnectGpibSocket(socket);
            if (!simulated)
                qWarning() << "No simulated GPIB bus answers at" << socket;
            return simulated;
        }
        return LoadGpibLibrary(QStringLiteral("gpib"));
    }();
    return bus.get();
}

GpibBus*& installed() {
    static GpibBus* bus = nullptr;
    return bus;
}

bool& missing() {
    static bool none = false;
    return none;
}

} // namespace

GpibBus* gpibBus() {
    if (missing())
        return nullptr;
    return installed() ? installed() : programBus();
}

void setGpibBus(GpibBus* bus) {
    installed() = bus;
    missing() = false;
}

void setGpibBusMissing() {
    installed() = nullptr;
    missing() = true;
}

} // namespace platform
