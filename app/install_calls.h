#pragma once

namespace app {

/// Every subsystem's calls into the tables of the subsystems below it, in the program's order.
/// Called once by main() before any window shows.
void InstallCalls();

} // namespace app
