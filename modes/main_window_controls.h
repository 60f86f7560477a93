#pragma once

// The main-window controls that the mode loops read or set, as handles on the registered main
// window (core/main_window.h): the demodulator switch, the RF output, the Manual reading timer
// and the mode-entry timer.

#include "core/main_window.h"
#include "platform/xp_option.h"

#include <QTimer>

namespace modes::mw {

using core::mainwin::Control;
using core::mainwin::ControlArray;
using core::mainwin::Layer;

/// 0 demodulator off, 1 AM, 2 FM.
inline const ControlArray<XPOption> SwitchDem{"SwitchDem", 3, Layer::Modes};
inline const Control<XPOption> OptRFOut{"OptRFOut", Layer::Modes};
inline const Control<QTimer> TimerLoopRead{"TimerLoopRead", Layer::Modes};
inline const Control<QTimer> TimerTask{"TimerTask", Layer::Modes};

} // namespace modes::mw
