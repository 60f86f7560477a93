#pragma once

// What the Analyzer loop calls of the waterfall recorder, which sits above the modes. The
// waterfall's InstallCalls() sets it; unset, nothing is recorded and the loop always sends its
// own sweep request.

#include "core/call_table.h"

#include <array>
#include <cstdint>
#include <functional>

namespace modes {

struct WaterfallCalls {
    /// One waterfall step before a sweep (`stato` and `conteggio` are the recorder's, kept by
    /// the loop): true when the loop must send the sweep request itself, false when the step
    /// already purged the input and sent "#SAGO*".
    std::function<bool(int16_t& stato, int32_t& conteggio)> EseguiWFAnalyzer;
};

WaterfallCalls& waterfallCalls();

/// Every member of `WaterfallCalls`, for the check that none is left unset by mistake.
inline constexpr std::array waterfallCallsMembers{
    core::member<&WaterfallCalls::EseguiWFAnalyzer>("EseguiWFAnalyzer"),
};
static_assert(sizeof(WaterfallCalls) == core::CallTableSize(waterfallCallsMembers.size()));

} // namespace modes
