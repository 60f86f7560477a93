#pragma once

// What the Sweeps Archive mode calls of the mast-table automation, which lives above it: each
// call is unset until that automation installs it, and a caller checks it first.

#include "core/call_table.h"

#include <array>
#include <functional>

namespace archive {

struct MastTableCalls {
    /// The second step of a two-step mast-table test, run from the archive while
    /// `StatoStep2MT` is above 0.
    std::function<void()> AttendiInputTableMast;
    /// The shown measure's mast-table progress file exists (its run can be resumed); unset:
    /// false.
    std::function<bool()> ControllaEsistenzaFile;
};

MastTableCalls& mastTableCalls();

/// Every member of `MastTableCalls`, for the check that none is left unset by mistake.
inline constexpr std::array mastTableCallsMembers{
    core::member<&MastTableCalls::AttendiInputTableMast>("AttendiInputTableMast"),
    core::member<&MastTableCalls::ControllaEsistenzaFile>("ControllaEsistenzaFile"),
};
static_assert(sizeof(MastTableCalls) == core::CallTableSize(mastTableCallsMembers.size()));

} // namespace archive
