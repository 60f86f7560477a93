#pragma once

namespace shell {

class MainForm;

/// The controls the graph places on `MainPict` and beside it: the labels `LBGraf`(0..3) and
/// `LBFreqTrc`, the message labels `LBDelayCR`(1..3), the frame `FrmPBTriggerSweep`, the
/// marker symbols `Marker`(0..1), and the Analyzer hold-time frame `FRMHoldTime` with its
/// read-back label `LBHoldTimeReadAN`. Runs after the client area and the tab frames exist.
void CreateGraphControls(MainForm& form);

} // namespace shell
