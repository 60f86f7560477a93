#pragma once

// Main-window controls of the sweep views' detector boxes that no lower layer declares.

#include "core/main_window.h"

#include <QWidget>

namespace sweep::mw {

/// The colour swatch beside detector box k, filled with the trace colour of detector k.
inline const core::mainwin::ControlArray<QWidget> ShapeCHKColDet{"ShapeCHKColDet", 6,
                                                                 core::mainwin::Layer::Sweep};

} // namespace sweep::mw
