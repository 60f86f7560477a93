#pragma once

namespace shell {

class MainForm;

/// The sweep view's controls the frame and the peak tools set: the start label `LBFr`(0) on
/// `MainPict` (the Sweep entry loads 1..10 beside it), the highest-peak count `TBNumOFPeaks`
/// beside `CHKShowHighestPeaks` and the file-table button `CMBFileTable` in `FRMMultiMarker`.
/// Runs after the scan-table and selection controls exist.
void CreateSweepFrameControls(MainForm& form);

} // namespace shell
