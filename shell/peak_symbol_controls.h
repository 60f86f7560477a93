#pragma once

class QWidget;

namespace shell {

class MainForm;

/// The highest-peak controls: on `MainPict` the design instance (0) of each symbol label array
/// `LBSymbolP` .. `LBSymbolCA` (hidden) and the hint boxes `PictMouse`(0..1) (hidden); the hint
/// timers `TimerShowHidePictMouse`(0..2), 2500 ms, running from the window's load; and beside
/// `CHKShowHighestPeaks` on the Sweeps Archive tab the count box `TBNumOFPeaks`. Runs after the
/// graph's controls and the archive tab's controls exist.
void CreatePeakSymbolControls(MainForm& form);

/// The same on any window: `mainPict` holds the symbols and hints, `archivio` the count box
/// (none when null), `owner` the timers.
void CreatePeakSymbolControlsOn(QWidget& owner, QWidget& mainPict, QWidget* archivio);

} // namespace shell
