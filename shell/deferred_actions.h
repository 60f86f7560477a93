#pragma once

// The deferred actions of the main window: the one-shot items 0-7 of the timer array
// `TimerAggiornaControlli`, which run a short action a moment after the event that armed them,
// outside that event's handler. A requester arms an item by setting its Interval and starting
// it; the first tick stops it again.
//
// Items, their actions and who arms them (interval):
//   0     repaint of the line checks `CHKLineSwitch`: the line-choice handler (1 ms)
//   1     IF-bandwidth check: rxlink::RileggiVisRBW (1000 ms)
//   2     attenuator check: rxlink::VisAttAuto (500 ms)
//   3     keyboard focus to `MainPict`: the table editors' insert timers (10 ms)
//   4, 5  limit / factor editor: Ctrl+Alt+Shift on the limit / factor combos (10 ms)
//   6     hold the Analyzer display: the menu-select routine (10 ms)
//   7     store and send the volume: each `SLDVolume` change (100 ms, restarted)

#include "core/call_table.h"

#include <array>
#include <cstdint>
#include <functional>

class QWidget;

namespace shell {

/// What the deferred actions ask of subsystems above the shell, set by them at start-up; an
/// unset hook does nothing.
struct DeferredActionHooks {
    /// The command of the Tools menu item `MNUMakeLimits`: the limit editor, modal, on the file
    /// the limit combo noted.
    std::function<void()> MNUMakeLimitsClick;
    /// The command of `MNUMakeFactors`: the factor editor, likewise.
    std::function<void()> MNUMakeFactorsClick;
    /// Puts Analyzer marker 0 or 1 back on its trace point and updates its labels.
    std::function<void(int16_t marker)> MoveMarkerGlob;
};

DeferredActionHooks& deferredActionHooks();

/// Every member of `DeferredActionHooks`, for the check that none is left unset by mistake.
inline constexpr std::array deferredActionHooksMembers{
    core::member<&DeferredActionHooks::MNUMakeLimitsClick>("MNUMakeLimitsClick"),
    core::member<&DeferredActionHooks::MNUMakeFactorsClick>("MNUMakeFactorsClick"),
    core::member<&DeferredActionHooks::MoveMarkerGlob>("MoveMarkerGlob"),
};
static_assert(sizeof(DeferredActionHooks) ==
              core::CallTableSize(deferredActionHooksMembers.size()));

/// Connects the items of `TimerAggiornaControlli` on the window (created with the receiver
/// controls) to their tick at the design interval of 1 ms, and clears the two check counters.
void ConnectDeferredActions(QWidget& form);

/// Tick of item `indice`; any other index does nothing. An item's tick never runs inside its
/// own earlier tick (the editors of items 4 and 5 are modal and the item stays armed).
void TimerAggiornaControlliTimer(QWidget& form, int16_t indice);

} // namespace shell
