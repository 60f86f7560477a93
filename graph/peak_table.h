#pragma once

// The highest peaks of the shown measure as a frequency list of the table editor, and the
// "File Table" button `CMBFileTable` that asks for it.

#include <cstdint>

namespace graph {

/// The editor kind of a frequency table (3 is a mast-table list).
inline constexpr int16_t TabellaFrequenze = 2;

/// The working list cleared and filled with the frequency, level, mast height and table angle of
/// the `numero` highest peaks, in ascending order of frequency, for an editor of kind `tipo`.
/// An open editor shows it at once; otherwise, with `mostra`, the editor opens beside the main
/// window for it, except for a mast-table test's list that is not to be revised
/// (`TavolaInversa` 0): that one is saved as Mast-Table/Table.FTM and handed over in
/// `NomeTabFreqMT` and `NomeFileFTMCorrente`.
void CreaFileFTMDaPicchi(int16_t numero, int16_t tipo, bool mostra);

/// The peaks made current when they are shown, then a frequency table built from them.
void CMBFileTable_Click();

} // namespace graph
