/*
 * Keeps a ring of slots with the maxima of each detector, so that an old peak drops out of the
 * max-hold value when its slot is reused. GeometriaMaxHold sizes the ring, AggiornaStoriaMaxHold
 * enters levels, and AvanzaSlotMaxHold moves on after a complete reading. The position and reading
 * count live in the caller's StatoLetturaMaRec.
 */
#include "modes/manual_hold_history.h"

#include "core/number_text.h"
#include "core/text_entry.h"

#include <limits>

namespace modes {

namespace {

constexpr float MsPerLettura = 50;

} // namespace

GeometriaMaxHoldRec GeometriaMaxHold(float tempoMaxHoldMs) {
    GeometriaMaxHoldRec g;
    // Single arithmetic, as the setting is a Single.
    const int16_t slot = core::CIntOr(tempoMaxHoldMs / MsPerLettura - 1, NumSlotMaxHold - 1);
    // 2000 ms gives 39, capped to 9, then 2000 / 10 / 50 = 4 readings per slot; 0 ms gives -1,
    // which skips a division by zero slots.
    g.UltimoSlot = core::MinInt(slot, NumSlotMaxHold - 1);
    if (g.UltimoSlot >= 0)
        g.LettureSlot =
            core::CIntOr(tempoMaxHoldMs / static_cast<float>(g.UltimoSlot + 1) / MsPerLettura,
                         std::numeric_limits<int16_t>::max());
    return g;
}

void SvuotaStoriaMaxHold(StatoLetturaMaRec& stato) {
    stato.StoriaMaxHold = StoriaMaxHoldVuota();
    stato.SlotMaxHold = 0;
    stato.LettureInSlot = 0;
}

float AggiornaStoriaMaxHold(StatoLetturaMaRec& stato, const GeometriaMaxHoldRec& geometria,
                            int16_t det, float livello) {
    auto& storia = stato.StoriaMaxHold;
    float& voce = storia[static_cast<size_t>(stato.SlotMaxHold)][static_cast<size_t>(det)];
    voce = core::MaxSng(voce, livello);
    float valore = storia[0][static_cast<size_t>(det)];
    for (int k = 1; k <= geometria.UltimoSlot; ++k)
        valore = core::MaxSng(valore, storia[static_cast<size_t>(k)][static_cast<size_t>(det)]);
    return valore;
}

void AvanzaSlotMaxHold(StatoLetturaMaRec& stato, const GeometriaMaxHoldRec& geometria,
                       const std::vector<int16_t>& ids) {
    // The count must exceed LettureSlot: with 4, the slot changes at 5 and the count restarts at
    // 1.
    if (stato.LettureInSlot <= geometria.LettureSlot)
        return;
    stato.LettureInSlot = 1;
    ++stato.SlotMaxHold;
    if (stato.SlotMaxHold > geometria.UltimoSlot)
        stato.SlotMaxHold = 0;
    // Maxima left from the previous round would otherwise hold the value up; detectors not in ids
    // keep theirs.
    for (int16_t det : ids)
        stato.StoriaMaxHold[static_cast<size_t>(stato.SlotMaxHold)][static_cast<size_t>(det)] =
            MaxHoldVuoto;
}

} // namespace modes
