#pragma once

// The linked row selection of the three evaluation grids: pointing at a data line highlights
// it, clears the two other grids and lists that record's clicks in the Click Details grid; a
// click pins the selection for 2 seconds, during which pointer moves change nothing.

#include <cstdint>
#include <optional>

class FlexGrid;

namespace click {

/// Every line of the grid on its normal background, then line `riga` highlighted.
void EvidenziaRigha(FlexGrid& grid, int riga, int tabella);

/// When grid `tabella` does not own the selection: the two others lose their highlight and the
/// selection, this one takes it and the Click Details grid is hidden.
void SbiancaAltreTabDaTab(int tabella);
void SbiancaAltreTabDaTab1();
void SbiancaAltreTabDaTab2();
void SbiancaAltreTabDaTab3();

/// Shows the record of the line under the pointer (once per line).
void MouseMoveTab(FlexGrid& grid, int riga, int tabella);
/// Waits, the window processing its events, until the clock reaches the grid's pinned time.
void TimerMousePoint(FlexGrid& grid, int tabella);

/// The grid's pointer move and click, as the grid raises them.
void MouseMoveGriglia(FlexGrid& grid, int tabella);
void ClickGriglia(FlexGrid& grid, int tabella);

/// The record index a line's last cell names, when it holds a whole number of a record.
std::optional<int16_t> IndiceRecordRiga(const FlexGrid& grid, int riga);

/// Whether the clicks of a line's record show their times: the final test's check for grid 2,
/// always for the two others.
bool MostraTempoTabella(int tabella, int16_t indice);

} // namespace click
