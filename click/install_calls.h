#pragma once

namespace click {

/// Gives the shell the Click mode's entry and the wiring of the Click tab's controls
/// (shell::modeCalls()). Called once at start-up, before any window shows.
void InstallCalls();

/// Connects the Click tab's buttons and the evaluation grids' pointer events.
void CollegaControlliClick();

} // namespace click
