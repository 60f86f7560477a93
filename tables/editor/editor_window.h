#pragma once

// The table editor's life cycle: its set-up per kind when it loads, its activation and deferred
// load, the commit of a frequency from the graph, the level unit and linear box of a limit,
// Undo, Exit, Cancel and closing.

#include "core/freq_tab_rec.h"

#include <QString>
#include <array>
#include <cstdint>
#include <optional>

namespace core::g {

/// The mast-table list as it was when the editor opened it, for Undo.
inline core::FreqTabMTRec FreqTabMTUndo;
/// True while the editor is open modeless beside the main window: the graph then feeds its
/// frequencies into it, and a change of mode tab or of stored sweep closes it.
inline bool FlagEditorTabAperto = false;

} // namespace core::g

namespace tables {

class FrmTableLimFacFT;

/// The eight level-unit names of a limit: the main window's seven units, then "dB    ".
std::array<QString, 8> NomiUnitaEditor();
/// The unit list's index of `UnitaTabella`: 7 ("dB") for a value outside 0..7.
int IndiceUnitaEditor();
/// The index of the unit whose name, trimmed, is `testo` trimmed; empty for no unit name.
std::optional<int16_t> UnitaEditorDaNome(const QString& testo);

/// The window's load: colours, place, the set-up for `TipoTabellaEditor`, the first fill.
void CaricaFinestraTabella(FrmTableLimFacFT& editor);
/// Every activation: focus to the edit box; the first also arms the deferred load.
void AttivaFinestraTabella(FrmTableLimFacFT& editor);
/// Loads `NomeTabAutoApri` when its file exists; a missing one opens nothing, silently.
void TimerAutoOpenFTTimer(FrmTableLimFacFT& editor);
/// Commits the frequency the graph wrote into the edit box and gives the focus back.
void TimerInsFreqGrafTimer(FrmTableLimFacFT& editor);

/// The operator picked a level unit.
void CBXUMTableLimClick(FrmTableLimFacFT& editor);
/// The unit list lost the focus: a text that is no unit name shows the current unit again.
void CBXUMTableLimLostFocus(FrmTableLimFacFT& editor);
void CHKBoxLimLinClick(FrmTableLimFacFT& editor);
void CMBUndoClick(FrmTableLimFacFT& editor);
void CMBExitFTClick(FrmTableLimFacFT& editor);
void CMBStopClick(FrmTableLimFacFT& editor);

/// Grid row 1, column 1 current and the edit box over it, after a change of the whole list.
void RiportaInizioTabella(FrmTableLimFacFT& editor);
/// A close by the program itself (a save, the main window): never counted as the close box.
void ChiudiEditorDaCodice(FrmTableLimFacFT& editor);
/// The closing questions; false keeps the window open. `daCodice` is a close by the program.
bool ConsentiChiusuraTabella(FrmTableLimFacFT& editor, bool daCodice);
/// What every accepted close does: the kind back to -1, menus and sub-range window restored.
void ChiusuraTabella(FrmTableLimFacFT& editor);

} // namespace tables
