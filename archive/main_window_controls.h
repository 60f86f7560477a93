#pragma once

// The main-window controls the Sweeps Archive mode reads and sets, as handles on the registered
// main window (core/main_window.h).

#include "core/main_window.h"
#include "platform/picture_box.h"
#include "platform/xp_button.h"
#include "platform/xp_combo.h"
#include "platform/xp_frame.h"

#include <QAction>
#include <QTreeWidget>
#include <QWidget>

namespace archive::mw {

using core::mainwin::Control;
using core::mainwin::ControlArray;
using core::mainwin::Layer;

/// The measure folders of `Sweep/`; its text names the measure shown.
inline const Control<XPCombo> CBXSweepsArchive{"CBXSweepsArchive", Layer::Archive};
/// The caption of the result set drawn (a Holtex label over the graph).
inline const Control<QWidget> LBSweepArchive{"LBSweepArchive", Layer::Archive};
inline const Control<XPButton> CMBRedoSweep{"CMBRedoSweep", Layer::Archive};
/// The insertion-loss title panel of a measure taken with insertion loss.
inline const Control<platform::PictureBox> PictInsLosSweepArchive{"PictInsLosSweepArchive",
                                                                  Layer::Archive};
inline const Control<XPFrame> FrmWorst{"FrmWorst", Layer::Archive};
inline const Control<QTreeWidget> TreeViewFileSweep{"TreeViewFileSweep", Layer::Archive};
/// The stored measure's detector frame, moved beside the tree or into its place.
inline const Control<QWidget> FRMDetSelMeas{"FRMDetSelMeas", Layer::Archive};
/// Its width sets the detector frame's while the tree is shown.
inline const Control<QWidget> FRMAncillary{"FRMAncillary", Layer::Archive};
/// The column's tab control, which holds the tree's frame `FrmPosCom`.
inline const Control<QWidget> SSTabComuni{"SSTabComuni", Layer::Archive};
/// Hidden pictures of the sub-range shading: item 0 the brush of one band, item 1 the clean
/// copy of the graph.
inline const ControlArray<platform::PictureBox> PictBandeSR{"PictBandeSR", 2, Layer::Archive};

// The menu items the archive entry sets (Table 1).
inline const ControlArray<QAction> MNUImportExport{"MNUImportExport", 3, Layer::Archive};
inline const Control<QAction> MNURetrieve{"MNURetrieve", Layer::Archive};
inline const Control<QAction> MNUCorrel{"MNUCorrel", Layer::Archive};
inline const Control<QAction> MNUIEC{"MNUIEC", Layer::Archive};
inline const Control<QAction> MNUInsertionLoss{"MNUInsertionLoss", Layer::Archive};
inline const Control<QAction> MNUMastTableAnMa{"MNUMastTableAnMa", Layer::Archive};
inline const Control<QAction> mnuHeaderTitle{"mnuHeaderTitle", Layer::Archive};
inline const Control<QAction> mnuTestComment{"mnuTestComment", Layer::Archive};
/// Submenus, named by their item in the parent menu.
inline const Control<QAction> mnuScrollSize{"mnuScrollSize", Layer::Archive};
inline const Control<QAction> MNUZF27OpMet{"MNUZF27OpMet", Layer::Archive};

} // namespace archive::mw
