#pragma once

// The ways into the table editor: the Tools-menu commands (limits, factors, frequencies) with
// the main window's lists they refresh afterwards, the editor beside the main window with the
// graph's frequency feed, and its closing by the main window.

#include <QString>

namespace tables {

class FrmTableLimFacFT;

/// Marks the window as the open editor (null: none); `EditorAperto()` answers from it.
void RegistraEditorAperto(FrmTableLimFacFT* editor);

/// The editor of the working list shown modeless beside the main window, which feeds it the
/// graph's frequencies; the Tools menu is disabled until it closes. An open editor is brought
/// forward instead.
void ApriEditorAccanto();
/// The editor of the working list modeless over the main window without the graph's feed, for
/// the revision of a list the report made (the caller sets the kind); the Tools menu likewise.
void ApriEditorRevisione();
/// The frequency-table editor beside the main window on `FreqTabMTRec` as it stands.
void ApriEditorTabFreq();
/// The open editor's grid refilled from the working list, its first cell current with the edit
/// box on it; false when no editor is open.
bool RicompilaEditorAperto();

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
