#pragma once

namespace sweep {

/// Gives the shell the sweep validation's own calls (shell::sweepEntryHooks(),
/// shell::modeCalls()). Called once at start-up, before any window shows.
void InstallCalls();

} // namespace sweep
