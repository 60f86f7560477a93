#pragma once

// The main-window controls the waterfall reads and sets, as handles on the registered main
// window (core/main_window.h).

#include "core/main_window.h"
#include "platform/xp_check.h"

#include <QAction>
#include <QMenu>

namespace waterfall::mw {

using core::mainwin::Control;
using core::mainwin::Layer;

/// The menus a recording disables from its start to its end, and the viewing window's close
/// enables.
inline const Control<QMenu> MNUFile{"MNUFile", Layer::Waterfall};
inline const Control<QMenu> MNUOptions{"MNUOptions", Layer::Waterfall};
inline const Control<QMenu> MNUTools{"MNUTools", Layer::Waterfall};
/// "Open Waterfall" on the Sweeps Archive tab, "Start Waterfall" on the Analyzer's.
inline const Control<QAction> MNUWaterfall{"MNUWaterfall", Layer::Waterfall};
/// The Analyzer's hold check, cleared when a recording is asked for.
inline const Control<XPCheck> ChkHoldWhenDone{"ChkHoldWhenDone", Layer::Waterfall};

/// Enables or disables the File, Tools and Options menus, with their titles in the menu bar.
void AbilitaMenuWF(bool abilita);

} // namespace waterfall::mw
