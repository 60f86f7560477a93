#pragma once

// The main-window controls the sweep view's pointer, key and resize handling reaches beyond
// those of the graph's other tables: the debounced-resize timer and the archive's scan grid.

#include "core/main_window.h"
#include "platform/flex_grid.h"

#include <QTimer>

namespace graph::mw {

/// One-shot redraw of the stored sweep once `MainPict` has kept its size for 100 ms.
inline const core::mainwin::Control<QTimer> TimerResizeMainPict{"TimerResizeMainPict",
                                                                core::mainwin::Layer::Graph};
/// The scan table of the shown measure, one row per range; its row under the pointer is
/// highlighted.
inline const core::mainwin::Control<FlexGrid> GridArchiveScanTab{"GridArchiveScanTab",
                                                                 core::mainwin::Layer::Graph};

} // namespace graph::mw
