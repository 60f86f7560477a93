#pragma once

#include "tools/rxsim/protocol_tables.h"

#include <QByteArray>
#include <QByteArrayView>

#include <optional>

namespace rxsim {

/// The receiver's memory of limit lines and conversion factors: points ("SLIW", "SCFW"), names
/// ("SLIC", "SCFE"), deletes ("SCLI", "SCCF"), the lists ("?LIN", "?CFL") and the sweep stops
/// ("SSTP", "&SAO"). The reply for a body it serves, nothing for any other body. A VR41 keeps
/// four limit slots; a TQ70 keeps 14 fixed limits ahead of the user ones and eight factor slots.
std::optional<QByteArray> limitMemoryReply(const ModelEntry& model, QByteArrayView body);

/// Forgets every stored table (the emulator starts with the fixed limits only).
void resetLimitMemory();

} // namespace rxsim
