#pragma once

// The notifications of the sweep views' selection controls (limit, factor and unit rows),
// connected once the main window has registered itself.

namespace sweep {

/// Connects `ChkLimit`, `ComboLimit`, `ChkFact`, `ComboFact`, `ChkSommaFact` and
/// `CBXUnitaDiMisura` of the registered window to their procedures; a control the window
/// lacks is skipped. Run it once per window.
void CollegaControlliSelezioniVista();

} // namespace sweep
