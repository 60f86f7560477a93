#pragma once

// What the entry fields call of the Analyzer and Manual modes and of the sweep run, whose
// routines come with those subsystems. Each call has a least form here, installed by
// `InstallaFormeMinimeCampi`, which the subsystem replaces with its own at start-up.

#include "core/call_table.h"

#include <array>
#include <cstdint>
#include <functional>

namespace settings {

struct EntryFieldCalls {
    /// Applies the frequency typed in `TBFreqMa` to the Manual mode and queues it. Least
    /// form: the number of the box stored as `FreqMa`, the panel saved and the frequency queued.
    std::function<void()> VariazioneFrequenza;
    /// Applies the Manual max-hold time shown in `TBMaxHoldMa`. Least form: nothing.
    std::function<void()> VariazioneMaxHoldMa;
    /// Shows the max-hold label of Manual bar `barra` (0-5). Least form: nothing.
    std::function<void(int16_t barra)> VisualizzaLBMaxHold;
    /// Places the value labels above the Manual bars. Least form: nothing.
    std::function<void()> TopLbValMa;
    /// Hides item `indice` of the sweep-timer bars `PBTimerSweep`. Least form: nothing.
    std::function<void(int16_t indice)> NascondiPBTimerSweep;
};

EntryFieldCalls& entryFieldCalls();

/// Every member of `EntryFieldCalls`, for the check that none is left unset by mistake.
inline constexpr std::array entryFieldCallsMembers{
    core::member<&EntryFieldCalls::VariazioneFrequenza>("VariazioneFrequenza"),
    core::member<&EntryFieldCalls::VariazioneMaxHoldMa>("VariazioneMaxHoldMa"),
    core::member<&EntryFieldCalls::VisualizzaLBMaxHold>("VisualizzaLBMaxHold"),
    core::member<&EntryFieldCalls::TopLbValMa>("TopLbValMa"),
    core::member<&EntryFieldCalls::NascondiPBTimerSweep>("NascondiPBTimerSweep"),
};
static_assert(sizeof(EntryFieldCalls) == core::CallTableSize(entryFieldCallsMembers.size()));

/// Sets every unset call to its least form.
void InstallaFormeMinimeCampi();

} // namespace settings
