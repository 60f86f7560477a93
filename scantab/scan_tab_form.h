#pragma once

// The one cell editor window `ScanTabForm` of the scan-table grids' compound columns (Step,
// Detector, Hold Time, Prompt start, Ancillary, L): created hidden at the main window's load,
// shown modeless for the cell the cell-editing globals (cell_editors.h) name, hidden again after
// each edit.

class QWidget;

namespace scantab {

/// Creates the hidden window, owned by the main window (`modeCalls().CaricaScanTabForm`).
void CaricaScanTabForm();
/// Shows the window for the cell the globals name; its activation fills the page.
void MostraScanTabForm();
/// The window, null before `CaricaScanTabForm`.
QWidget* ScanTabForm();

} // namespace scantab
