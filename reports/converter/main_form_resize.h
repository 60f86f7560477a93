#pragma once

// `RidimensionaMainFormReport` and `RipristinaMainFormReport`: the main window brought to 97.5 %
// of the size it had when it first loaded, at the screen's top-left corner, for an RTF report
// picture, and given back its state afterwards.

#include <cstdint>

namespace reports {

/// `StatoMainFormReport`: the saved state of the main window.
struct StatoMainFormReport {
    bool salvato = false;
    int16_t statoFinestra = 0; ///< 0 normal, 1 minimised, 2 maximised
    int larghezza = 0;
    int altezza = 0;
    int left = 0;
    int top = 0;
};
inline StatoMainFormReport StatoMainFormRep;

/// Saves the window's state, size and place (unless a state saved before is still to be given
/// back) and brings it to its report size; then serves the window's events until the graph has
/// been redrawn at the new size (graph's `AttesaRidisegnoResize` cleared) or two seconds of the
/// program's clock have passed. A window already at that size is not waited for: no resize
/// will come.
void RidimensionaMainFormReport();
/// Gives the window back the size, place and state saved; nothing when none is saved. A
/// maximised window is left to the window system to size, and sized as saved only where the
/// system leaves it at its report size.
void RipristinaMainFormReport();

} // namespace reports
