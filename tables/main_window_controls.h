#pragma once

// The main-window controls the limit, factor and frequency tables read and set, as handles on
// the registered main window (core/main_window.h).

#include "core/main_window.h"
#include "platform/xp_check.h"
#include "platform/xp_combo.h"

#include <QAction>
#include <QMenu>

namespace tables::mw {

using core::mainwin::Control;
using core::mainwin::Layer;

/// The detector the multi-marker readout and the exports of a frequency table name.
inline const Control<XPCombo> CBXDetectorMeasSweep{"CBXDetectorMeasSweep", Layer::Tables};
inline const Control<XPCheck> CHKShowHighestPeaks{"CHKShowHighestPeaks", Layer::Tables};

/// The menus a modeless editor disables while it is open and enables when it closes.
inline const Control<QMenu> MNUFile{"MNUFile", Layer::Tables};
inline const Control<QMenu> MNUOptions{"MNUOptions", Layer::Tables};
inline const Control<QMenu> MNUTools{"MNUTools", Layer::Tables};
/// The Tools-menu commands of the table editor.
inline const Control<QAction> MNUMakeLimits{"MNUMakeLimits", Layer::Tables};
inline const Control<QAction> MNUMakeFactors{"MNUMakeFactors", Layer::Tables};
inline const Control<QAction> MNUMakeTabFreq{"MNUMakeTabFreq", Layer::Tables};

} // namespace tables::mw
