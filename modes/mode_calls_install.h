#pragma once

namespace modes {

/// Gives the main window's mode entries the Analyzer loop and the Manual reading tick
/// (shell::modeCalls()): called once at start-up.
void InstallaChiamateModi();

} // namespace modes
