#pragma once

// The demodulator volume slider `SLDVolume` and the demodulator options `SwitchDem`
// (0 off, 1 AM, 2 FM). These run in every mode tab; the Manual mode applies their entries.

#include <cstdint>

namespace settings {

/// Entry of the deferred-action timers that stores the volume after the arrow keys.
inline constexpr int16_t VoceTimerVolume = 7;

/// Clamps the slider to the band's volume range, stores `VolumeMa`, saves and queues it.
void SetVolume();
/// Arrow keys (37, 39) arm the deferred store 100 ms later, so a held key stores once.
void SLDVolumeKeyDown(int16_t codiceTasto);
/// A mouse change stores at once.
void SLDVolumeMouseUp();

/// `SwitchDem`(i): the first event runs the second with i.
void SwitchDemChange(int16_t indice);
/// Stores `DemodulatoreMa`, offers the AM bandwidths of the base receivers for AM (the normal
/// list otherwise), refills `CBXBWIF` and queues {`IDParSwitchDem`, i}.
void SwitchDemClick(int16_t indice);

} // namespace settings
