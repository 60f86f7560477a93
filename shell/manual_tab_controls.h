#pragma once

// The Manual tab's own controls beside the frequency box and the detector frame of the
// receiver controls: the captions, the step buttons and box, the hold-time and max-hold boxes,
// the infinite max hold, the demodulator options and volume, the unit label, the Analyzer
// button and the data log. The shell creates them; the modes connect their handlers once the
// window has registered itself (`modeCalls().CollegaControlliManual`).

namespace shell {

class MainForm;

/// Creates the controls in the Manual tab's frame `FrmPosition`(3).
void CreateManualTabControls(MainForm& form);

} // namespace shell
