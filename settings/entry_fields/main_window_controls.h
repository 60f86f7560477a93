#pragma once

// The main-window controls that the entry fields and the pulse-generator window read and set,
// as handles on the registered main window (core/main_window.h).

#include "core/main_window.h"
#include "platform/xp_controls.h"

#include <QTimer>

namespace settings::mw {

using core::mainwin::Control;
using core::mainwin::Layer;

inline const Control<XPText> TBFreqMa{"TBFreqMa", Layer::Settings};
inline const Control<XPText> TBHoldTimeMa{"TBHoldTimeMa", Layer::Settings};
inline const Control<XPText> TBHoldTimeAn{"TBHoldTimeAn", Layer::Settings};
inline const Control<XPText> TBMaxHoldMa{"TBMaxHoldMa", Layer::Settings};
inline const Control<XPText> TBLevel{"TBLevel", Layer::Settings};
inline const Control<XPText> TBTGFreq{"TBTGFreq", Layer::Settings};
inline const Control<XPOption> OptRFOut{"OptRFOut", Layer::Settings};
inline const Control<QTimer> TimerLoopRead{"TimerLoopRead", Layer::Settings};

} // namespace settings::mw
