#pragma once

// Execute on the Sweep tab. For now it runs the checks before a sweep, which show the operator
// what the connected receiver cannot measure; the run itself follows them once it is built.

namespace sweep {

void CMBExecuteSweepClick();
/// Connects Execute to its click; run once the main window has registered.
void CollegaControlliSweep();

} // namespace sweep
