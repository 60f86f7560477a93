#pragma once

// The typed positioning of the Analyzer and Manual modes: the run window shown for typed
// targets, and mast and turntable driven to them when the mode's queue carries a request.

#include <cstdint>

namespace masttable {

/// Shows the run window for typed targets when it is not loaded (or a re-initialisation is
/// asked), starting from the prescan's first position within the limits read; then drives
/// mast (when enabled) and turntable to the typed targets, whatever position value the
/// request carries, and enables the window's target frames again. `analyzer` True redraws the
/// Analyzer's grid and limits. A missing positioner library unloads the window instead; a
/// positioner fault with the Mast-Table ancillary still selected switches the LISN choice off.
void ImpLocaliMastTableAnMa(int16_t analyzer, int16_t posizione);

} // namespace masttable
