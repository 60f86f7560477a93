#pragma once

// The main window's buttons of a two-step test: Unfinished Test (resume or restart), the
// measuring step's Pause and Stop, and Abort on the error frame.

namespace masttable {

/// Asks whether to resume the unfinished test, else whether to restart it, then waits for its
/// list as after a prescan.
void CMBMeasIncClick();
/// Pause / Resume of the measuring step; both buttons wait until the run has taken notice.
void CMBPauseMTClick();
void CMBStopMTClick();
/// Every exchange and motion gives up.
void CMBAbortClick();

/// Connects the four buttons on the registered main window.
void CollegaControlliMastTable();

} // namespace masttable
