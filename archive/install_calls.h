#pragma once

namespace archive {

/// Gives the shell, the graph, the settings and the sweep's sub-range run the archive's calls
/// (shell::modeCalls(), shell::colourRefreshCalls(), settings::upperCalls(),
/// sweep::subRangeCalls()). Called once at start-up, before any window shows.
void InstallCalls();

} // namespace archive
