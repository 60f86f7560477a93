#pragma once

// The state the positioner operations share with the runs and their window (True = -1): the
// stop conditions every wait tests, the motion flags, the last position read and the
// simulation flags of a configuration without a device.

#include <cstdint>

namespace masttable {

/// The run is to stop (its Stop button, Cancel of the stall prompt).
inline int16_t StopMT = 0;
/// The run is paused (its Pause button toggles it); a paused run counts as interrupted.
inline int16_t PausaMT = 0;
/// A positioner is missing or failed.
inline int16_t FlagErroreDispositivoMT = 0;

/// No motion of that axis is in progress.
inline int16_t FermoTable = 0;
inline int16_t FermoMast = 0;

/// The position `AttendiFineMotoMT` read last: degrees 0..359 for the turntable, cm for the
/// mast.
inline int16_t PosLettaMT = 0;

/// The axis is simulated instead of driven: the configured model is MOCK or not in the list.
inline int16_t SenzaDispositivoTable = 0;
inline int16_t SenzaDispositivoMast = 0;

/// The request word of the run window: 0 none, 1 end of the operator-driven measuring, 2 next
/// frequency, -1 closed during typed positioning.
inline int16_t RichiestaTableMast = 0;

/// Axis numbers of every positioner operation.
inline constexpr int16_t AsseTable = 0;
inline constexpr int16_t AsseMast = 1;

/// Every field above back to its start value.
void AzzeraStatoPosizionatori();

} // namespace masttable
