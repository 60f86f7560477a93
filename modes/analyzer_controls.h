#pragma once

// The handlers of the controls with which the operator steers a running Analyzer or Manual
// mode without stopping it. Each stores a setting or raises a flag and returns; the running
// loop acts on it at its next pass, and what must reach the receiver goes through the
// pending-settings queue.

class XPButton;

namespace modes {

/// Hold When Done as the box shows it: stored and saved; ticked, the Analyzer's setting
/// controls are frozen (their enabled states saved first, anew at every tick); unticked, the
/// states of the last save come back (nothing when none was ever saved).
void ChangeHoldWhenDone();
/// The box changed: one redraw of the held pass when ticked, the freeze, and on a TQ60/TQ70
/// the stream state (an untick after a completed trace disables the box until the loop has
/// set the stream up again).
void ChkHoldWhenDone_Click();
/// Max Hold changed: stored and saved, the grid and limit lines redrawn, Hold When Done ended.
void ChkMaxHold_Change();
/// "Change Settings or press here": the wait after a cancelled no-response message ends.
void CMBChangeSettigs_Click();

/// Manual panel: Max Hold Infinite queued for the Manual reading, its time box hidden while
/// it is ticked.
void CHKMAxHoldInf_Click();
/// Manual panel: one data-log line asked for.
void CMBLogData_Click();
/// Manual panel: the loop data log on or off (Log Data disabled meanwhile), stored and saved.
void CheckLoopDataLog_Click();
void CheckLoopDataLog_Change();

/// Connects the Analyzer handlers above to the window's controls that exist; a control
/// already connected is left as it is, so each Analyzer entry may call it.
void CollegaControlliAnalyzer();

/// Places "Change Settings or press here" over the middle of the graph: centred on the
/// centre frequency, at half the level axis.
void PosizionaCMBChangeSettigs(XPButton& pulsante);

/// Forgets the enabled states saved by Hold When Done (a new main window; tests).
void AzzeraStatiControlliHold();

} // namespace modes
