#pragma once

// The main-window controls the mast-table runs read and set beyond those the layers below
// declare, as handles on the registered main window (core/main_window.h). The runs sit above
// the sweep, the nearest layer that names its controls.

#include "core/main_window.h"
#include "platform/xp_button.h"

namespace masttable::mw {

using core::mainwin::Control;
using core::mainwin::Layer;

/// On the error frame `FRMErrore`: gives up every exchange and motion.
inline const Control<XPButton> CMBAbort{"CMBAbort", Layer::Sweep};

} // namespace masttable::mw
