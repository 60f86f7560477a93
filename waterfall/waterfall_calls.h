#pragma once

// What the waterfall calls of the subsystems that come after it: the mast and table positions
// of the mast-table run window, which each trace record keeps. Unset, they are 0.

#include "core/call_table.h"
#include "waterfall/wfa_writer.h"

#include <array>
#include <functional>

namespace waterfall {

struct WaterfallUpperCalls {
    /// The values of the mast-table run window's mast and table fields.
    std::function<PosizioniMastTableRec()> PosizioniMastTable;
};

WaterfallUpperCalls& waterfallUpperCalls();

/// Every member of `WaterfallUpperCalls`, for the check that none is left unset by mistake.
inline constexpr std::array waterfallUpperCallsMembers{
    core::member<&WaterfallUpperCalls::PosizioniMastTable>("PosizioniMastTable"),
};
static_assert(sizeof(WaterfallUpperCalls) ==
              core::CallTableSize(waterfallUpperCallsMembers.size()));

} // namespace waterfall
