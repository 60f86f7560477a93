#pragma once

// The multi-marker list built from the frequency list the table editor holds: one entry for
// each listed frequency that a point of the displayed sweep carries exactly.

#include "graph/sweep_points.h"

#include <cstdint>

namespace graph {

/// The list's detector column, kept in 0..5 whatever was stored.
int16_t ColonnaDetMultiMKTab();

/// Only while the editor is open beside the main window (`FlagEditorTabAperto`): rebuilds
/// `PicchiMK` from `FreqTabMTRec` (up to its first zero frequency, expected ascending) against
/// `PuntiSweep`, then lays out the labels, unless a listed point lacks a level in the column: that
/// raises `FlagLivVuotoMK` and shows none.
void CompilaMultiMKDaTabFreq();

} // namespace graph
