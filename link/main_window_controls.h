#pragma once

// The main-window controls that the receiver routines set: the IF-bandwidth, attenuator and
// Manual detector displays, the link check boxes, the Full Span button, the ZF27 frame, the
// TQ70 menus, the control-refresh timers, the battery frames, the remote-link menu item, the
// Analyzer's frequency boxes and the RF output and LISN controls. Each is a handle on the
// registered main window (core/main_window.h), so the link never includes the shell.

#include "core/main_window.h"
#include "platform/xp_controls.h"

#include <QAction>
#include <QTimer>

namespace rxlink::mw {

using core::mainwin::Control;
using core::mainwin::ControlArray;
using core::mainwin::Layer;

/// Items of `MNUPreAmpTQ70` the receiver routines address.
inline constexpr int VoceHighDynamicTQ70 = 2;
inline constexpr int VoceDisplayTQ70 = 3;

/// Entries of `TimerAggiornaControlli` armed by the read-back displays.
inline constexpr int TimerVerificaBWIF = 1;
inline constexpr int TimerVerificaAtt = 2;

inline const Control<XPCombo> CBXBWIF{"CBXBWIF", Layer::Link};
inline const Control<XPFrame> FRMBWIF{"FRMBWIF", Layer::Link};
inline const Control<XPCombo> CBXAttenuator{"CBXAttenuator", Layer::Link};
inline const Control<XPCombo> CBXMinAtt{"CBXMinAtt", Layer::Link};
inline const Control<XPFrame> FRMAttenuator{"FRMAttenuator", Layer::Link};
inline const Control<XPFrame> FRMDetManual{"FRMDetManual", Layer::Link};
/// 0 Rms-Avg and C-Avg, 1 Rms and Avg, 2 Rms-Avg and Rms, 3 C-Avg and Avg.
inline const ControlArray<XPOption> OptDetManual{"OptDetManual", 4, Layer::Link};
inline const Control<XPText> TBFreqMa{"TBFreqMa", Layer::Link};
/// 0 and 1 Analyzer link 1 and 2, 2 and 3 Manual link 1 and 2.
inline const ControlArray<XPCheck> CHKLink{"CHKLink", 4, Layer::Link};
inline const Control<XPButton> CMBFullSpan{"CMBFullSpan", Layer::Link};
inline const Control<XPFrame> FraZF27{"FraZF27", Layer::Link};
/// 2 "High Dynamic", 3 "Display TQ70 OFF".
inline const ControlArray<QAction> MNUPreAmpTQ70{"MNUPreAmpTQ70", 4, Layer::Link};
/// 0 low distortion, 1 low noise.
inline const ControlArray<QAction> MNULowDistNois{"MNULowDistNois", 2, Layer::Link};
inline const Control<XPOption> OptPreAmp{"OptPreAmp", Layer::Link};
inline const Control<XPOption> OptPresel{"OptPresel", Layer::Link};
inline constexpr int NumTimerAggiornaControlli = 8;
inline const ControlArray<QTimer> TimerAggiornaControlli{"TimerAggiornaControlli",
                                                         NumTimerAggiornaControlli, Layer::Link};
inline const Control<XPCheck> ChKCoupled{"ChKCoupled", Layer::Link};
/// The receiver error frame the core builds on every window that shows link errors.
inline const Control<QWidget> FRMErrore{"FRMErrore", Layer::Link};
inline const Control<QWidget> LBErrore{"LBErrore", Layer::Link};
inline const Control<QTimer> TimerError{"TimerError", Layer::Link};
/// The mast-table run's stop and pause buttons, hidden while a link error shows.
inline const Control<QWidget> CMBStopMT{"CMBStopMT", Layer::Link};
inline const Control<QWidget> CMBPauseMT{"CMBPauseMT", Layer::Link};

/// The battery display that a link error hides.
inline const Control<XPFrame> Frmbattery{"Frmbattery", Layer::Link};
inline const Control<XPFrame> FrmbatteryVR41{"FrmbatteryVR41", Layer::Link};
inline const Control<XPFrame> FrmbatteryVX23{"FrmbatteryVX23", Layer::Link};
/// Its icon follows the link options.
inline const Control<QAction> MNURemoteLink{"MNURemoteLink", Layer::Link};
/// The Analyzer's start and stop boxes, MHz, which a replayed recording fills.
inline const Control<XPText> TextFreqStart{"TextFreqStart", Layer::Link};
inline const Control<XPText> TextFreqStop{"TextFreqStop", Layer::Link};
/// The link's own settings, read by the input, tracking and LISN commands.
inline const Control<XPOption> OptRFOut{"OptRFOut", Layer::Link};
inline const Control<XPCheck> CHKLisnout{"CHKLisnout", Layer::Link};
inline const ControlArray<XPCheck> CHKLineSwitch{"CHKLineSwitch", 4, Layer::Link};

} // namespace rxlink::mw
