#pragma once

// The report grid turned into the mast-table frequency list: Continue, which hands the second
// step's frequencies to the waiting test (as Mast-Table/Table.FTM, or through the table editor
// for a revision), its abort, and "Save as Freqencies Table", a frequency table in Table/.
// At most 100 entries: with more rows the 100 highest levels, in frequency order.

#include "core/freq_tab_rec.h"
#include "reports/window/report_columns.h"

#include <vector>

class FlexGrid;
class QWidget;

namespace reports {

/// The 100 entries of more: the highest levels (equal levels in grid order), then by
/// frequency; fewer are kept as they are.
std::vector<core::FreqTabMTEntry> ScegliFrequenze(std::vector<core::FreqTabMTEntry> voci);

/// The list of the grid's data rows: frequency, level (hundredths of dB) and the position
/// columns by their role (0 without them); `soloFrequenza` keeps the frequency only.
core::FreqTabMTRec ListaDaGriglia(const FlexGrid& grid, const std::vector<ColonnaReport>& colonne,
                                  bool soloFrequenza);

/// Continue's hand-over: the working list written to Mast-Table/Table.FTM, the test released
/// with that name.
void ConsegnaListaMT();
/// Continue with "Manual Table Revision": the list opened in the table editor.
void ApriRevisioneListaMT();
/// "Abort Test?" answered Yes: the abort marker for the test, the working list saved.
void AbbandonaListaMT();

/// "Save as Freqencies Table": the dialog in Table/; a chosen name gets the grid's frequencies.
void SalvaComeTabellaFrequenze(const FlexGrid& grid, const std::vector<ColonnaReport>& colonne,
                               QWidget* owner);

} // namespace reports
