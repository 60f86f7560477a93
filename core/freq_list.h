#pragma once

// The mast-table frequency list: its used entries, kept in ascending order of frequency. An
// entry with frequency 0 is empty; empty entries may stand anywhere.

#include "core/freq_tab_rec.h"

namespace core {

/// True when the non-zero frequencies, in index order, never decrease (equal ones allowed).
bool ControllaFreqTabMTOrdinata(const FreqTabMTRec& rec);
/// Orders the non-empty entries by ascending frequency, moving each entry whole. Empty entries
/// move along with the stretch they stand in; among equal frequencies the last one moves first.
void OrdinaFreqTabMT(FreqTabMTRec& rec);

/// The entries with a non-zero frequency.
int16_t ContaVociUsate(const FreqTabMTRec& rec);
/// Every entry's frequency and level back to 0; mast heights and table angles stay.
void AzzeraFreqLivelli(FreqTabMTRec& rec);

} // namespace core
