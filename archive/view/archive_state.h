#pragma once

// What the Sweeps Archive mode keeps between its handlers (16-bit Booleans, True = -1): the
// compare lock's progress, the combo's guards, and the mode's own flags.

#include "graph/sweep_points.h"

#include <cstdint>
#include <vector>

namespace archive {

/// 0 no lock since the last combo click with `CHKLock` off, 1 locked, 2 unlocked after a lock.
inline int16_t ModoLock = 0;
/// Set once a measure has been loaded with `CHKLock` on, for the rest of the run.
inline int16_t ConfrontoCaricato = 0;
/// 1, 2, 1, 2 … with each combo click.
inline int16_t ContaSelArchivio = 0;
/// True while the program writes the combo: its click then does nothing.
inline int16_t BloccaEventiCBXArchivio = 0;
/// True from the start to the end of a combo click (the redo then only moves the focus).
inline int16_t CBXArchivioOccupato = 0;
/// Set by a combo pick: the next reference-level correction reloads the locked header.
inline int16_t RichiestaCorrRefLev = 0;
/// The value of `CHKLock` after its last click.
inline int16_t StatoCHKLock = 0;
/// The mode was last entered with no measure folder.
inline int16_t ArchivioVuoto = 0;
/// The automatic two-node display of a mast-table measure: 0 none, 1 first node, 2 second.
inline int16_t FaseDoppioNodoMT = 0;
/// The tree node on display.
inline int16_t IndiceNodoSelTV = 0;
/// The result file last chosen in the archive tree.
inline int16_t IndiceFileSel = 0;
/// The points of the envelope trace kept over a two-node mast-table display.
inline std::vector<graph::SweepPointRec> SweepPointSalvati;

/// The mode's state as at the program's start: the values above, the engine's flags and the
/// locked and kept selections.
void AzzeraStatoArchivio();

/// The lock condition of the load: locked and (a comparison loaded before, or the first of a
/// pair of combo clicks).
bool CondizioneLock();

} // namespace archive
