#pragma once

// The sweep-view zoom's controls: the two zoom lines and their frequency labels on `MainPict`
// (0 the start, 1 the end) and the scroll bar laid over the picture's bottom edge.

#include "core/main_window.h"

#include <QFrame>
#include <QScrollBar>

namespace graph::mw {

/// Vertical lines; their ends in the picture's scale are the properties X1, X2, Y1, Y2.
inline const core::mainwin::ControlArray<QFrame> LineZoom{"LineZoom", 2,
                                                          core::mainwin::Layer::Graph};
/// Label controls (Holtex; a plain label without the library), design caption "---".
inline const core::mainwin::ControlArray<QWidget> LBZoom{"LBZoom", 2, core::mainwin::Layer::Graph};
inline const core::mainwin::Control<QScrollBar> SBZoomSweep{"SBZoomSweep",
                                                            core::mainwin::Layer::Graph};

} // namespace graph::mw

#include <QAction>

namespace graph::mw {
/// The Scroll Size items "X 1", "X 10", "X 100".
inline const core::mainwin::ControlArray<QAction> MNUSetpScrol{"MNUSetpScrol", 3,
                                                               core::mainwin::Layer::Graph};
} // namespace graph::mw
