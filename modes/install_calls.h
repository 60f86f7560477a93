#pragma once

namespace modes {

/// Gives the main window's mode entries the Analyzer loop and the Manual reading tick
/// (shell::modeCalls()), the settings the newer receivers' stream start and the Hold When
/// Done freeze (settings::upperCalls()), the Manual frequency to its entry box
/// (settings::entryFieldCalls()) and the Manual tab's handlers and the bars' tooltips
/// (shell::modeCalls().CollegaControlliManual).
/// Called once at start-up, before any window shows.
void InstallCalls();

} // namespace modes
