#pragma once

// The main-window controls that the mode loops read or set, as handles on the registered main
// window (core/main_window.h): the demodulator switch, the RF output, the Manual reading timer
// and the mode-entry timer.

#include "core/main_window.h"
#include "platform/xp_option.h"

#include <QTimer>
#include <QWidget>

namespace modes::mw {

using core::mainwin::Control;
using core::mainwin::ControlArray;
using core::mainwin::Layer;

/// 0 demodulator off, 1 AM, 2 FM.
inline const ControlArray<XPOption> SwitchDem{"SwitchDem", 3, Layer::Modes};
inline const Control<XPOption> OptRFOut{"OptRFOut", Layer::Modes};
inline const Control<QTimer> TimerLoopRead{"TimerLoopRead", Layer::Modes};
inline const Control<QTimer> TimerTask{"TimerTask", Layer::Modes};

// The Analyzer trace stream's labels and bars.
/// 1 the missing end marker, 2 "OVER RANGE", 3 the attenuation being adjusted.
inline const ControlArray<QWidget> LBDelayCR{"LBDelayCR", 4, Layer::Modes};
/// The hold-time bars: 1 Manual, 2 Analyzer, 3 Sweep (0 the sweep-start countdown).
inline const ControlArray<QWidget> PBTimerSweep{"PBTimerSweep", 4, Layer::Modes};
/// The frequency being swept, over the graph.
inline const Control<QWidget> LBFreqTrc{"LBFreqTrc", Layer::Modes};

} // namespace modes::mw
