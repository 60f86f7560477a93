#pragma once

// The colour swatches `ShapeCHKColDet`(0..5) beside the detector boxes of the sweep views.

namespace shell {

class MainForm;

/// Creates the swatches in `FRMDetSelMeas`, hidden until the detector lists show them. Runs
/// after the detector boxes exist.
void CreateSweepViewSelectionControls(MainForm& form);

} // namespace shell
