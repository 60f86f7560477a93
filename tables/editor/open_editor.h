#pragma once

// The ways into the table editor: the Tools-menu commands (limits, factors, frequencies), the
// graph's frequency feed while it is open modeless, and its closing by the main window.

#include <QString>

namespace tables {

class FrmTableLimFacFT;

/// Marks the window as the open editor (null: none); `EditorAperto()` answers from it.
void RegistraEditorAperto(FrmTableLimFacFT* editor);

void MNUMakeLimitsClick();
void MNUMakeFactorsClick();
void MNUMakeTabFreqClick();
/// Connects the Tools-menu actions of the registered main window to the commands above.
void CollegaMenuTabelle();
/// Closes the editor and the sub-range window when they are open.
void ChiudiTabelleEGridSR();
/// The graph's frequency (MHz) into the open modeless editor, committed 10 ms later; ignored
/// while `FlagEditorTabAperto` is clear.
void InserisciFreqGrafEditor(double frequenzaMHz);

} // namespace tables
