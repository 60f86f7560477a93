#pragma once

// Execute/Stop on the Sweep tab. At rest the press starts a sweep run, which blocks it until the
// run ends; a press while the run waits (the button then reads "Stop") only asks the run to
// stop and returns.

namespace sweep {

void CMBExecuteSweepClick();
/// Connects Execute and Pause to their clicks; run once the main window has registered.
void CollegaControlliSweep();

} // namespace sweep
