#pragma once

// What the colour refresh calls of the archive and the graph, which sit above the shell, and
// the archive's lock state it reads. Those subsystems set them at start-up; an unset call does
// nothing, so until then the archive graph keeps its drawing and the marker readout its text.

#include "core/call_table.h"

#include <QString>
#include <array>
#include <cstdint>
#include <functional>

namespace shell {

struct ColourRefreshCalls {
    /// The plain redraw of the archive selection with the current colours.
    std::function<void(int16_t, const QString&, int16_t, int16_t)> RidisegnaSweepArchivio;
    /// Writes the marker readout box again so that its lines and the marker lines take the
    /// detector colours: with `singolo` one measure; else the locked one (`primo` True) and
    /// then the compared one below it.
    std::function<void(int16_t primo, int16_t singolo)> ColoraTTTMultiMK;
};

ColourRefreshCalls& colourRefreshCalls();

/// Every member of `ColourRefreshCalls`, for the check that none is left unset by mistake.
inline constexpr std::array colourRefreshCallsMembers{
    core::member<&ColourRefreshCalls::RidisegnaSweepArchivio>("RidisegnaSweepArchivio"),
    core::member<&ColourRefreshCalls::ColoraTTTMultiMK>("ColoraTTTMultiMK"),
};
static_assert(sizeof(ColourRefreshCalls) == core::CallTableSize(colourRefreshCallsMembers.size()));

// The archive's lock state (set by the archive).
/// The folder name of the locked measure, empty when none.
inline QString NomeMisuraLock;
/// The locked measure's header must be read again before its next redraw.
inline int16_t RicaricaHeaderLock = 0;
/// A locked measure is drawn.
inline int16_t SweepLockDisegnato = 0;
/// Another archive entry was chosen: the shown measure's header is read again before its
/// levels are redrawn in a new unit.
inline int16_t RicaricaHeaderArchivio = 0;

} // namespace shell
