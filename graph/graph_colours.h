#pragma once

// The graph's colour set: the screen entries, or the picture entries while an export redraws
// the graph (the settings' `ColoriImmagine`, which the Sweep entry reads too).

#include "settings/main_window_state.h"

namespace graph {

/// 1 while `ColoriImmagine` is set, else 0: the entry of every colour pair.
inline int ColourSet() {
    return settings::ColoriImmagine != 0 ? 1 : 0;
}

/// The graph colours onto `MainPict`, its marker symbols and its labels.
void ImpostaColoriGrafico();

} // namespace graph
