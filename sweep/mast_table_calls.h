#pragma once

// What the sweep run calls of the mast-table automation, which lives above it: the positioner
// set-up of a two-step test's prescan and the motion to each grid position. Each call is unset
// until that automation installs it; unset, the run measures at one position.

#include "core/call_table.h"
#include "sweep/run/mast_table_positions.h"

#include <array>
#include <cstdint>
#include <functional>

namespace sweep {

struct MastTableRunCalls {
    /// The positioner set-up of the prescan: a fresh link, the limits read, the prescan ranges
    /// into `s` and the run window's typed values. False when the positioner link cannot be
    /// used (its library is missing): the run gives up.
    std::function<bool(ScansioneMT& s)> InizPosizioniMT;
    /// Moves mast and turntable to a grid position (`primo` True the first of the run: the
    /// run window is shown); a positioner fault raises `AbortRx`.
    std::function<void(int16_t primo, int16_t mast, int16_t table, int16_t inizioTable,
                       int16_t inizioMast, int16_t fineTable, int16_t fineMast)>
        VisualizzaPictPreScanTableMast;
};

MastTableRunCalls& mastTableRunCalls();

/// Every member of `MastTableRunCalls`, for the check that none is left unset by mistake.
inline constexpr std::array mastTableRunCallsMembers{
    core::member<&MastTableRunCalls::InizPosizioniMT>("InizPosizioniMT"),
    core::member<&MastTableRunCalls::VisualizzaPictPreScanTableMast>(
        "VisualizzaPictPreScanTableMast"),
};
static_assert(sizeof(MastTableRunCalls) == core::CallTableSize(mastTableRunCallsMembers.size()));

} // namespace sweep
