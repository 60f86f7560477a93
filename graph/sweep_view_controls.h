#pragma once

// The main-window controls of the sweep view that the frame and the peak controls set, beyond
// those of graph/main_window_controls.h.

#include "core/main_window.h"
#include "platform/xp_button.h"
#include "platform/xp_frame.h"
#include "platform/xp_text.h"

#include <QAction>
#include <QLabel>

namespace graph::mw {

using core::mainwin::Control;
using core::mainwin::ControlArray;
using core::mainwin::Layer;

/// The frequency labels on `MainPict`: 0 the start, 1 upwards the decades, the stop label at
/// the last index used, 9 an empty centred caption, 10 the unit. All eleven are the window's
/// from its load; the sweep views' entries show them (`CreaLBFR`).
inline const ControlArray<QLabel> LBFr{"LBFr", 11, Layer::Graph};
/// The count of highest peaks to label and the button that builds a frequency list from them.
inline const Control<XPText> TBNumOFPeaks{"TBNumOFPeaks", Layer::Graph};
inline const Control<XPButton> CMBFileTable{"CMBFileTable", Layer::Graph};
inline const Control<XPFrame> FRMMultiMarker{"FRMMultiMarker", Layer::Graph};
inline const Control<QAction> MNUMakeTabSubRange{"MNUMakeTabSubRange", Layer::Graph};
/// The sweep run's measure-step button above the graph.
inline const Control<QWidget> CMBMeasInc{"CMBMeasInc", Layer::Graph};

} // namespace graph::mw
