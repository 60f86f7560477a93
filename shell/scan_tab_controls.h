#pragma once

// The scan-table controls of the Sweep and Sweeps Archive tabs: the scan-table list
// `CBXScanTab`, the grids `GridScanTab` and `GridArchiveScanTab`, the in-cell editors `TBCella`
// and `CBXCella` over the Sweep grid, the timer pair `TimerSelScanTab`, the archive's lock check
// `CHKLock` with the highest-peaks box `CHKShowHighestPeaks`, and the detector choice
// `CBXDetectorMeasSweep` of the multi-marker frame. The scan tables and the sweep view connect
// their handlers once the window has registered itself.

namespace shell {

class MainForm;

/// Creates the controls at their design places. Runs once in `CreateMainControls`, after the
/// tabs' shared controls and the common column.
void CreateScanTabControls(MainForm& form);

} // namespace shell
