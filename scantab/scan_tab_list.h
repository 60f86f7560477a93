#pragma once

// The Sweep tab's scan-table list `CBXScanTab` (choose a table by typing or picking its name,
// Enter saves the shown table under a new name, Delete removes the shown one), the one-shot pair
// `TimerSelScanTab` that finishes its work after the combo has handled the event, Undo
// `CMBUndo`, and the display of the whole table on the Sweep tab.

#include <QStringList>
#include <cstdint>

class XPCombo;

namespace scantab {

/// True while the program itself changes the list's text or selection: its Change does nothing.
inline bool CambioInternoCBXScanTab = false;
/// Set after a deletion: the next Change shows the current name again.
inline bool RipristinaNomeCBXScanTab = false;

/// Shows `ScanTabRec` on the Sweep tab: the worst-line options and `GridScanTab`.
void VisDatiScanTabSweep();

/// Typing in the list: forbidden characters go as they are typed; the complete name of an
/// existing table loads it.
void CBXScanTabChange();
/// Enter (13) confirms the name, Delete (46) asks and deletes the shown table, Down (40) and
/// Up (38) take the listed entry's name. True when the key must not reach the text box.
bool CBXScanTabKeyDown(int16_t keyCode, int16_t shift);
/// The Enter handling, then `UscitaCBXScanTab`.
void CBXScanTabLostFocus();
/// 0 puts the caret at the position in its "Tag"; 1 shows the current name again.
void TimerSelScanTabTimer(int16_t indice);

/// The loaded copy `ScanTabPrec` back, shown and saved.
void CMBUndoClick();

/// The first index of `elenco` whose trimmed text equals the combo's trimmed text; -1 for none.
int16_t TrovaIDCBX(const XPCombo& combo, const QStringList& elenco);

/// Connects `CBXScanTab`, `TimerSelScanTab` and `CMBUndo` of the registered main window.
void CollegaControlliListaScanTab();

} // namespace scantab
