#pragma once

// The labels laid over the sweep graph, handled around a stored-sweep redraw: the peak-symbol
// labels hidden while the graph is drawn again, and, when the graph is drawn for a picture
// (the picture colour set), the texts of the visible peak symbols and multi-marker labels
// printed into the graph itself so the image carries them.

#include <cstdint>

namespace archive {

/// Set by the frequency-table window's report while it saves the graph as a picture: the
/// engine's next redraw prints the multi-marker labels into it.
inline bool StampaMultiMKRichiesta = false;

/// Shows or hides every peak symbol of the detectors that hold more than 101, then lets the
/// window repaint once.
void MostraSimboliPicchi(bool visibili);
/// With the picture colour set, when a detector's first symbol is visible: every visible
/// symbol of the displayed detectors printed in its picture trace colour, detector 0 last.
void StampaSimboliSuGrafico();
/// Every visible symbol of detector d printed at its place; nothing for another d.
void StampaSimboliDet(int16_t d);
/// With the picture colour set: every visible multi-marker label and its number printed.
void StampaMultiMKSuGrafico();

} // namespace archive
