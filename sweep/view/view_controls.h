#pragma once

// Main-window controls of the sweep views that no lower layer declares: the detector boxes'
// swatches and the report menu items the limit rows enable.

#include "core/main_window.h"

#include <QAction>
#include <QWidget>

namespace sweep::mw {

/// The colour swatch beside detector box k, filled with the trace colour of detector k.
inline const core::mainwin::ControlArray<QWidget> ShapeCHKColDet{"ShapeCHKColDet", 6,
                                                                 core::mainwin::Layer::Sweep};

/// File > report items: 0 the single-detector report, 1 and 2 the double-smart-detector ones.
inline const core::mainwin::ControlArray<QAction> MNUReport{"MNUReport", 3,
                                                            core::mainwin::Layer::Sweep};

} // namespace sweep::mw
