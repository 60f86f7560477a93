#pragma once

// The working panel: every setting handler saves the general settings here at once, so a
// crash or a power cut never loses the operator's last change.

namespace settings {

/// Saves `core::g::ParComuniRec` as DirBase + "Panels/Untitled.EAM" (nothing while
/// `SospendiSalvaEAM` is set or the panel is being shown; a failed write asks Retry or Cancel).
void SalvaPannelloLavoro();

/// While one lives, the window is being made to show the record: the handlers that the display
/// runs save nothing. What the display clamps is saved by the next change of the operator's,
/// and what a mode entry only sets aside in memory (the Sweep tab's limit selections) does not
/// overwrite the operator's panel.
class PannelloInVisione {
public:
    PannelloInVisione();
    ~PannelloInVisione();
    PannelloInVisione(const PannelloInVisione&) = delete;
    PannelloInVisione& operator=(const PannelloInVisione&) = delete;
};

} // namespace settings
