#pragma once

// Keeping the mast-table frequency list in ascending order of frequency. An entry with
// frequency 0 is empty; empty entries may stand anywhere.

#include "core/freq_tab_rec.h"

namespace core {

/// True when the non-zero frequencies, in index order, never decrease (equal ones allowed).
bool ControllaFreqTabMTOrdinata(const FreqTabMTRec& rec);
/// Orders the non-empty entries by ascending frequency, moving each entry whole. Empty entries
/// move along with the stretch they stand in; among equal frequencies the last one moves first.
void OrdinaFreqTabMT(FreqTabMTRec& rec);

} // namespace core
