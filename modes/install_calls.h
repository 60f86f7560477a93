#pragma once

namespace modes {

/// Gives the main window's mode entries the Analyzer loop and the Manual reading tick
/// (shell::modeCalls()). Called once at start-up, before any window shows.
void InstallCalls();

} // namespace modes
