#pragma once

// The main-window controls the sweep validation reads and sets, as handles on the registered
// main window (core/main_window.h).

#include "core/main_window.h"
#include "platform/picture_box.h"
#include "platform/xp_button.h"

#include <QAction>
#include <QTreeWidget>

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
/// The insertion-loss indicator of the Sweep tab; its double click opens the set-up.
inline const Control<platform::PictureBox> PictInsLosSweep{"PictInsLosSweep", Layer::Sweep};
/// The Holtex label "dB" that takes the unit combo's place while an insertion-loss measure is
/// shown in the Sweeps Archive.
inline const Control<QWidget> LbUMInsLoss{"LbUMInsLoss", Layer::Sweep};
/// Options > Insertion Loss.
inline const Control<QAction> MNUInsertionLoss{"MNUInsertionLoss", Layer::Sweep};
/// Tools > Test IEC 62493.
inline const Control<QAction> MNUIEC{"MNUIEC", Layer::Sweep};
/// The archive tree, whose first node Test IEC 62493 shows.
inline const Control<QTreeWidget> TreeViewFileSweep{"TreeViewFileSweep", Layer::Sweep};

} // namespace sweep::mw
