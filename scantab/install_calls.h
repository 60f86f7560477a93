#pragma once

namespace scantab {

/// Gives the shell, the settings and the menus the scan tables' own calls: the Sweep tab's grid
/// and list (shell::sweepEntryHooks(), shell::modeCalls()), the grid cells and worst-line
/// availability the settings call (settings::upperCalls()) and the handlers of the scan-table
/// controls (shell::modeCalls().CollegaControlliScanTab).
/// Called once at start-up, before any window shows.
void InstallCalls();

} // namespace scantab
