#pragma once

// Connects the on-screen keypad and the TQ70 pulse-generator window to the layers that call
// them: the keypad registered with the core, the window's calls set for the settings and for
// the mode dispatcher, and the least forms of the entry fields' calls above the settings.

namespace shell {

/// Called once at start-up, before the main window is built.
void InstallKeypadAndGeneratorCalls();

} // namespace shell
