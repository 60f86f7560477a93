#pragma once

#include "tools/possim/controller.h"

#include <QByteArray>
#include <QList>
#include <optional>

namespace possim {

/// What the emulator spoils on request; several can hold at once, "fault none" clears all.
struct Faults {
    bool silenceTable = false; ///< no reply to the turntable's commands
    bool silenceMast = false;  ///< no reply to the mast's
    bool cut = false;          ///< each reply cut to its first half, without terminator
    bool absent = false;       ///< the GPIB devices are not on the bus
    bool refuseTable = false;  ///< the turntable's TCP endpoint refuses connections
    bool refuseMast = false;   ///< the mast's
    bool drop = false;         ///< the TCP endpoints close each connection once accepted
    bool flood = false;        ///< after a command, endless bytes on that TCP connection
    int slowIdnMs = 0;         ///< the FCU's "*IDN?" answered this late
    int chunkMs = 0;           ///< TCP replies sent one byte at a time, this far apart

    bool silenced(Unit unit) const { return unit == Unit::Mast ? silenceMast : silenceTable; }
};

/// Applies "fault NAME [VALUE]" (the words after "fault") to `faults`; a reason when refused.
std::optional<QByteArray> applyFault(const QList<QByteArray>& words, Faults& faults);

} // namespace possim
