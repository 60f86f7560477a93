#pragma once

// Making the current stored measure the one on display: the operator's working panel read
// back, the measure's header loaded into the live records with the operator's own fields
// restored over it, the archive tab's controls filled from it and the measure drawn. With
// `CHKLock` ticked the measure is compared with the locked one, and the live records end with
// the compared measure's header.

#include <cstdint>

namespace archive {

/// `zoomAttuale` True keeps the zoom; `ripristinaTutto` restores also the reference level,
/// dynamics and unit offset; `finestraReport` above 0 refreshes the open report's rows.
void VisualizzaDatiSweepata(int16_t zoomAttuale, int16_t ripristinaTutto, int16_t finestraReport);

/// Off: clears and disables `CHKLock` for a measure taken with insertion loss (it cannot be
/// compared), enables it otherwise.
void ControllaAbDisabCHKLock();

} // namespace archive
