#pragma once

// The rule that pauses the Manual reading while the menu highlight rests on a command that
// opens a window or changes the TQ70 preamplifier, as a function of the highlighted items.

#include <QString>
#include <vector>

namespace shell {

/// One highlighted item: its text and its position among the shown items of its menu.
struct VoceEvidenziata {
    QString testo;
    int posizione = 0;
};

/// The Manual reading's timer and the two flags the rule moves.
struct StatoLetturaMenu {
    bool timerAttivo = true;
    /// `ForzaLetturaBatteria`: set on every restart.
    bool forzaBatteria = false;
    /// `BloccoMenuPreAmp`: the highlight was last on "Low Noise" or "Low Distortion".
    bool bloccoPreAmp = false;
};

/// `SospendiLetturaManualeMenu` on the submenu of the highlighted top menu. `catena` holds the
/// highlighted items from that submenu down to the one under the cursor (empty: none is).
void SospendiLetturaManualeMenu(const std::vector<VoceEvidenziata>& catena,
                                StatoLetturaMenu& stato);

} // namespace shell
