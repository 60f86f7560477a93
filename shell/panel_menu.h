#pragma once

// The File menu's panel commands "Open Panel" (`MNUOpenPanel`) and "Save Panel"
// (`MNUSavePanel`). In the archive, sweep and Manual tabs they run at once; while the Analyzer
// runs they only raise a request, served by its acquisition loop between two readings.

class QAction;

namespace shell {

class MainForm;

/// Connects the two items of the File menu; each command ends with the caption refresh.
void CreaMenuPannelli(MainForm& form);

void MNUOpenPanelClick(MainForm& form);
void MNUSavePanelClick(MainForm& form);

} // namespace shell
