#pragma once

// The main-window controls the click analysis reads or sets, as handles on the registered main
// window (core/main_window.h): the grid frame and its three evaluation grids, the Click Details
// grid of the common column, the Click tab's buttons and export frames, the download's progress
// bar, and the menus the Click entry sets.

#include "core/main_window.h"
#include "platform/flex_grid.h"
#include "platform/xp_button.h"
#include "platform/xp_check.h"
#include "platform/xp_frame.h"

#include <QAction>
#include <QProgressBar>
#include <QWidget>

namespace click::mw {

using core::mainwin::Control;
using core::mainwin::ControlArray;
using core::mainwin::Layer;

inline const Control<XPFrame> FRMTab{"FRMTab", Layer::Click};
inline const Control<FlexGrid> MSFLGWorstLineSearch{"MSFLGWorstLineSearch", Layer::Click};
inline const Control<FlexGrid> MSFLGLqCalculation{"MSFLGLqCalculation", Layer::Click};
inline const Control<FlexGrid> MSFLGFinalTestReport{"MSFLGFinalTestReport", Layer::Click};
inline const Control<FlexGrid> MSFLClickDetails{"MSFLClickDetails", Layer::Click};

/// 0 retrieve and open, 1 the text exports, 2 the clipboard, 3 the picture files.
inline const ControlArray<XPFrame> FraClick{"FraClick", 4, Layer::Click};
inline const Control<XPButton> CMBRetrieveVR41Report{"CMBRetrieveVR41Report", Layer::Click};
inline const Control<XPButton> CMBOpenClickReport{"CMBOpenClickReport", Layer::Click};
inline const Control<XPCheck> CHKIncludeCD{"CHKIncludeCD", Layer::Click};
/// 0 TXT, 1 PDF, 2 RTF.
inline const ControlArray<XPButton> CMBSaveClickAs{"CMBSaveClickAs", 3, Layer::Click};
/// 0 to 2 one grid each, 3 all of them.
inline const ControlArray<XPButton> CMBClipBoard{"CMBClipBoard", 4, Layer::Click};
inline const ControlArray<XPButton> CMBFile{"CMBFile", 4, Layer::Click};
inline const Control<QProgressBar> BarPnl{"BarPnl", Layer::Click};

/// The lower limit of the Click Details grid, and the column it is centred in.
inline const Control<QWidget> Frmbattery{"Frmbattery", Layer::Click};
inline const Control<QWidget> SSTabComuni{"SSTabComuni", Layer::Click};
inline const Control<QWidget> FrmPosCom{"FrmPosCom", Layer::Click};

// The menus the Click entry disables beyond those the shell's menu states set.
inline const ControlArray<QAction> MNUSaveAs{"MNUSaveAs", 3, Layer::Click};
inline const ControlArray<QAction> MNUImportExport{"MNUImportExport", 3, Layer::Click};
inline const ControlArray<QAction> MNUReport{"MNUReport", 3, Layer::Click};
inline const Control<QAction> MNURetrieve{"MNURetrieve", Layer::Click};
inline const Control<QAction> MNUCorrel{"MNUCorrel", Layer::Click};
inline const Control<QAction> MNUIEC{"MNUIEC", Layer::Click};
inline const Control<QAction> MNUSymbolOnPeaks{"MNUSymbolOnPeaks", Layer::Click};

} // namespace click::mw
