#pragma once

// The Click Details grid of the common column: the individual clicks of one record, one line
// each, as many lines tall as fit above the battery frame.

#include <cstdint>

namespace click {

/// Fills and shows the Click Details grid with the clicks of `ClickFreqTab`(indice); hidden for
/// a record without frequency or clicks. Without `mostraTempo` every time reads "---".
/// Sets `shell::AltezzaPienaTCD` and `shell::LarghezzaPienaTCD`, which the tab's resize reads.
void CompilaTabClickDetails(int16_t indice, bool mostraTempo);

} // namespace click
