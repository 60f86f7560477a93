#pragma once

// The worst-line options of the Sweep tab: the option buttons `OPTWors`(0..2) and the count box
// `TBNWorst` follow `ModoWorstLine` and `NumWorstLine` of `ScanTabRec`, every change is saved at
// once with the table, and two availability rules lock the options to "Single" while insertion
// loss is on or the mast-table ancillary is chosen.

#include <cstdint>

namespace scantab {

/// True while the table is shown (`VisDatiScanTabSweep`): the option click then saves nothing.
inline bool CaricamentoWorst = false;

/// The worst-line mode a count gives: 1 Single (0), 0 Infinite (2), any other the count (1).
int16_t ModoWorstDaConteggio(int32_t conteggio);

/// The option click: the mode, the count box's availability and, for the count option, a count
/// of at least 2; the table saved unless `CaricamentoWorst`. An index outside 0..2 does nothing.
void OPTWorsClick(int16_t indice);
/// A key in the count box; Enter (13) takes the typed count (0..32767) with its mode, selected
/// and saved, while a number outside -32768..32767 shows the kept count again and changes
/// nothing. Other keys do nothing.
void TBNWorstKeyDown(int16_t keyCode);
/// The keypad edits the count box, then the Enter handling runs.
void TBNWorstDblClick();
/// Leaving the count box with a number other than the count runs the Enter handling.
void TBNWorstLostFocus();

/// Sweep tab only: insertion loss on locks the options to "Single" and ancillary 1 with the
/// generator on; off enables them again.
void ControllaAbDisabWorstInsLoss();
/// Sweep tab only: the mast-table ancillary locks the options to "Single" (mode 0); any other
/// enables them, unless insertion loss keeps them locked.
void ControllaAbDisabWorstTableMast();

/// Connects `OPTWors` and `TBNWorst` of the registered main window to their handlers.
void CollegaControlliWorst();

} // namespace scantab
