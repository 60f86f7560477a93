#pragma once

namespace shell {

/// Sets what the shell offers the settings and the core: the transient message window, the
/// colour marks of the limit selections, the Auto Report ticks and the scan-table Undo
/// button's state. Each acts on the main window when there is one. Called once at start-up,
/// before any window shows.
void InstallCalls();

} // namespace shell
