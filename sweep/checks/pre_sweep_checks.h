#pragma once

// Execute on the Sweep tab: before a run sends anything, the scan table is judged against the
// connected receiver, check after check in one fixed order. A check passes, corrects the table
// and passes, asks, or refuses; the first refusal or No ends the sequence, and the cells the
// checks marked stay marked until the next Execute.

#include <QString>
#include <cstdint>

namespace sweep {

/// The folder name of the new measure, decided at the end of the checks; the run takes it.
inline QString NomeMisuraSweep;
/// True when a stop of the sweep was requested by Stop; the run's waits read it.
inline int16_t StopSweepRichiesto = 0;
/// Stop was pressed, or the Sweep tab was left (`shell::SweepInterrotto`), while the run waits.
bool SweepDaFermare();

/// Runs every check; `risultato` True when the run may start (the link is open then), False
/// when it must not. `releaseFW` is the firmware release of the receiver.
void ControlliSweep(float& releaseFW, int16_t& risultato);

} // namespace sweep
