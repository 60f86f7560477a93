#pragma once

// The File menu's panel commands "Open Panel" (`MNUOpenPanel`) and "Save Panel"
// (`MNUSavePanel`). In the archive, sweep and Manual tabs they run at once; while the Analyzer
// runs they only raise a request, served by its acquisition loop between two readings.

class QAction;

namespace shell {

class MainForm;

/// Adds the two items to the window's File menu.
void CreaMenuPannelli(MainForm& form);

void MNUOpenPanelClick(MainForm& form);
void MNUSavePanelClick(MainForm& form);

} // namespace shell
