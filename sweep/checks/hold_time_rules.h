#pragma once

// The field units (dBµV/m, dBµA/m, dBpT) need an active conversion factor: the unit combo turns
// light red without one, and the start of a sweep warns. The hold-time rules of the slow
// detectors are scantab's `DetHoldTimeDefaultDet` and `DetHoldTimeMinDet`.

#include <cstdint>

namespace sweep {

/// A field unit (index 4, 5 or 6) with no conversion factor active.
bool UnitaCampoSenzaFattore(int16_t unita, bool fattoreAttivo);
/// The colour of the unit combo: the window colour on the Sweep tab (tab 1), else light red for
/// a field unit without factor.
int32_t ColoreUnitaMisura(int16_t tab, int16_t unita, bool fattoreAttivo);

/// At the start of a sweep: the combo light red and a warning for a field unit without factor;
/// the run goes on.
void ControlladBpTFCSweep();
/// After a change of factor or unit, or a stored measure shown: the combo's colour.
void ControlladBpTFC();

} // namespace sweep
