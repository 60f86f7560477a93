#pragma once

// The multi-marker list as the table editor feeds it: one entry for each frequency of the
// working list `FreqTabMTRec`, with the level of the stored sweep on display in the list's
// detector column.

#include "graph/sweep_points.h"

#include <cstdint>

namespace graph {

/// The list's detector column, kept in 0..5 whatever was stored.
int16_t ColonnaDetMultiMKTab();

/// Rebuilds the list from the listed (non-zero) frequencies of `FreqTabMTRec`: each takes the
/// first point of `PuntiSweepVis` at the same single-precision frequency with a level in the
/// column, or no level.
void CompilaMultiMKDaTabFreq();

} // namespace graph
