#pragma once

// The main-window controls that follow the connected receiver: IF bandwidth, attenuator and
// minimum attenuation, the Manual detector options and frequency box, the link check boxes,
// Full Span, the ZF27 frame, the preamplifier and preselector buttons, the coupling check box,
// the "Pre Amp TQ70" menu of Options and the control-refresh timers. The receiver routines
// reach them through rxlink::FinestraRx.

#include <cstdint>

namespace shell {

class MainForm;

/// Creates the controls (by name, arrays with "Index") in the common column and in the Analyzer
/// and Manual tab frames, which CreateMainControls made before, registers the window as the
/// receiver routines' window and the preamplifier-caption hook.
void CreaControlliRx(MainForm& form);

/// The low-distortion / low-noise menu (index 0 low distortion, 1 low noise): stores the
/// choice, saves the working panel and in the Analyzer and Manual tabs applies the
/// preamplifier again.
void MNULowDistNoisClick(MainForm& form, int16_t index);

} // namespace shell
