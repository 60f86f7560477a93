#pragma once

// The main-window controls the sweep validation reads and sets, as handles on the registered
// main window (core/main_window.h).

#include "core/main_window.h"
#include "platform/xp_button.h"

#include <QWidget>

namespace sweep::mw {

using core::mainwin::Control;
using core::mainwin::Layer;

/// Hidden until the sweep run shows it beside Execute.
inline const Control<XPButton> CMBPauseSweep{"CMBPauseSweep", Layer::Sweep};
/// The pass a run is measuring (a Holtex label); hidden at rest.
inline const Control<QWidget> LBSweep{"LBSweep", Layer::Sweep};
/// The bar (a Dravin control) over the archive tree; it also shows the progress of storing the
/// sweep's conversion factor while the points are written.
inline const Control<QWidget> PBTreeView{"PBTreeView", Layer::Sweep};

} // namespace sweep::mw
