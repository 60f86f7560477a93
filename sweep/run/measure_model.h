#pragma once

// The receiver model code that a measure's header carries (`ModelloMisura`), from what the
// identification knows of the connected receiver. The stored measure's status line names the
// model by this code.

#include "core/identity_rec.h"

#include <cstdint>

namespace sweep {

/// Model codes 0..26: 0 when no rule applies, then VR41 1, VX23 2, VX26 3, VX28 4, VR41/03P 5,
/// VR41/30P 6, VR41F 7, LT52 8, VR41/60P 9, OEM 10, VX23F 11, VX26F 12, VX28F 13, LT52/01 14,
/// LT52/02 15, LT52/00 16, VR41 with ZF27 17, VR41F with ZF27 18, ZF27 19, LT52/03 20,
/// VR41/60OEM 21, ZF27F 22, VR41/KP3C 23, VR41/JN55F 24, TQ60 25, TQ70 26. The first rule that
/// applies decides: OEM type, LT52 (before any extension unit), TQ60/TQ70, an extension unit,
/// the front end, and last the /30P-/60P family.
int16_t DetModelloMisura(const core::IdentitaRxRec& id, const core::EstensioneRxRec& est);
/// The code of the connected receiver.
int16_t DetModelloMisura();

} // namespace sweep
