#pragma once

// The main-window controls that follow the connected receiver: IF bandwidth, attenuator and
// minimum attenuation, the Manual detector options and frequency box, the link check boxes,
// Full Span, the ZF27 frame, the preamplifier and preselector buttons, the coupling check box,
// the "Pre Amp TQ70" menu of Options and the control-refresh timers. The receiver routines
// reach them through their declared handles (link/main_window_controls.h); the window keeps
// them here.

#include <array>
#include <cstdint>

class QAction;
class QTimer;
class XPButton;
class XPCheck;
class XPCombo;
class XPFrame;
class XPOption;
class XPText;

namespace shell {

class MainForm;

struct ReceiverControls {
    XPCombo* cbxBWIF = nullptr;
    XPFrame* frmBWIF = nullptr;
    XPCombo* cbxAttenuator = nullptr;
    XPCombo* cbxMinAtt = nullptr;
    XPFrame* frmAttenuator = nullptr;
    XPFrame* frmDetManual = nullptr;
    std::array<XPOption*, 4> optDetManual{};
    XPText* tbFreqMa = nullptr;
    std::array<XPCheck*, 4> chkLink{};
    XPButton* cmbFullSpan = nullptr;
    XPFrame* fraZF27 = nullptr;
    std::array<QAction*, 4> mnuPreAmpTQ70{};
    std::array<QAction*, 2> mnuLowDistNois{};
    XPOption* optPreAmp = nullptr;
    XPOption* optPresel = nullptr;
    std::array<QTimer*, 8> timerAggiornaControlli{};
    XPCheck* chkCoupled = nullptr;
};

/// Creates the controls (by name, arrays with "Index") in the common column and in the Analyzer
/// and Manual tab frames, which CreateMainControls made before, and installs the
/// preamplifier-caption hook.
ReceiverControls CreateReceiverControls(MainForm& form);

/// The low-distortion / low-noise menu (index 0 low distortion, 1 low noise): stores the
/// choice, saves the working panel and in the Analyzer and Manual tabs applies the
/// preamplifier again.
void MNULowDistNoisClick(MainForm& form, int16_t index);

} // namespace shell
