#pragma once

// The graph's colour set: the screen entries, or the picture entries while an export redraws
// the graph (`ColoriPerImmagine`).

#include <cstdint>

namespace graph {

/// Set by the picture, clipboard and report exports while they redraw the graph.
inline int16_t ColoriPerImmagine = 0;

/// 1 while `ColoriPerImmagine` is set, else 0: the entry of every colour pair.
inline int ColourSet() {
    return ColoriPerImmagine != 0 ? 1 : 0;
}

/// The graph colours onto `MainPict`, its marker symbols and its labels.
void ImpostaColoriGrafico();

} // namespace graph
