#pragma once

namespace modes {

/// Gives the main window's mode entries the Analyzer loop and the Manual reading tick
/// (shell::modeCalls()), and the settings the newer receivers' stream start and the Hold When
/// Done freeze (settings::upperCalls()). Called once at start-up, before any window shows.
void InstallCalls();

} // namespace modes
