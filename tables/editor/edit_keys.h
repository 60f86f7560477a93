#pragma once

// The table editor's keys and events: the Enter sequence, the Shift moves, the loss of focus
// of the edit box, its double click (keypad), and the grid's click, scroll and negate gesture.

#include <cstdint>

class QObject;

namespace tables {

class FrmTableLimFacFT;

/// Connects the edit box's and the grid's events to the handlers below; the window calls it
/// once its controls exist. Returns the event filter, which the window deletes first when it
/// closes down.
QObject* CollegaEventiTabella(FrmTableLimFacFT& editor);
/// The key-down handling of `TBCella`; True when the key was handled (the box's own handling
/// is then skipped). Key code 13 with shift state 0 is the Enter sequence the window also runs
/// without a key.
bool TBCellaKeyDown(FrmTableLimFacFT& editor, int16_t codice, int16_t shift);
void TBCellaLostFocus(FrmTableLimFacFT& editor);
void SelCelSuccessiva(FrmTableLimFacFT& editor, int16_t shift);

} // namespace tables
