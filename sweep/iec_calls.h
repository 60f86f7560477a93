#pragma once

// What Tools > Test IEC 62493 calls of the sweep archive, which lives above the sweep: unset
// until the archive installs it, and the caller checks it first.

#include "core/call_table.h"

#include <array>
#include <functional>

namespace sweep {

struct IECCalls {
    /// The archive tree's click on its selected node: alone (`singola`) or added to the traces.
    std::function<void(bool avanti, bool singola)> ClickTreeViewFileSweep;
};

IECCalls& iecCalls();

/// Every member of `IECCalls`, for the check that none is left unset by mistake.
inline constexpr std::array iecCallsMembers{
    core::member<&IECCalls::ClickTreeViewFileSweep>("ClickTreeViewFileSweep"),
};
static_assert(sizeof(IECCalls) == core::CallTableSize(iecCallsMembers.size()));

} // namespace sweep
