#pragma once

// The level unit of the sweep views (`CBXUnitaDiMisura`): a stored measure taken in a field
// unit is shown only in a field unit ("Unit not suitable"), and an accepted choice is stored,
// saved and applied to the view in front.

#include <cstdint>

namespace sweep {

/// The unit check of a choice: true when the selected entry may be applied. A text that names
/// no unit, or a non-field unit for a measure in dBµV/m or dBµA/m on the archive, puts the list
/// back to the current unit (the latter with "Unit not suitable").
bool ControllaSceltaUnita();
/// Applies the selected entry as the views' unit on the tab in front.
void UnitaCambiata();
/// What a change of the list runs: the check, then the unit when it stands.
void SceltaUnita();

} // namespace sweep
