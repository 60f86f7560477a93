#pragma once

// The time-limited max hold of the Manual reading: a history of up to ten slots, each holding
// the highest level of every detector over a few readings, and the max-hold value, the highest
// of the slots in use. The max-hold time sets how many slots there are and how many readings
// each takes, so that the history spans about that time at one reading per 50 ms.

#include "modes/manual_reading_state.h"

#include <cstdint>
#include <vector>

namespace modes {

struct GeometriaMaxHoldRec {
    /// The last slot in use, at most 9; -1 for none.
    int16_t UltimoSlot = -1;
    /// Readings per slot; 0 = the time-limited max hold is off (the value is the reading).
    int16_t LettureSlot = 0;
};

/// The slots and readings per slot for a max-hold time in ms: S = CInt(t / 50 - 1) at most 9;
/// R = CInt(t / (S + 1) / 50) when S >= 0, else 0 (halves to the even neighbour).
GeometriaMaxHoldRec GeometriaMaxHold(float tempoMaxHoldMs);

/// Every entry empty and the first slot current with no reading in it: at each Manual entry,
/// so that neither the empty mark of a fresh history nor the maxima of an earlier visit show.
void SvuotaStoriaMaxHold(StatoLetturaMaRec& stato);

/// Enters `livello` (dB) of detector `det` into the current slot and returns the max-hold
/// value: the highest entry of the slots in use. Only while the time-limited max hold is on.
float AggiornaStoriaMaxHold(StatoLetturaMaRec& stato, const GeometriaMaxHoldRec& geometria,
                            int16_t det, float livello);

/// After a complete reading: once the current slot has had its readings, the next one (the
/// first after the last in use) becomes current, emptied for the detectors read (`ids`).
void AvanzaSlotMaxHold(StatoLetturaMaRec& stato, const GeometriaMaxHoldRec& geometria,
                       const std::vector<int16_t>& ids);

} // namespace modes
