#pragma once

// The main-window controls the graph draws on and places, as handles on the registered main
// window (core/main_window.h).

#include "core/main_window.h"
#include "platform/picture_box.h"
#include "platform/xp_button.h"

namespace graph::mw {

using core::mainwin::Control;
using core::mainwin::ControlArray;
using core::mainwin::Layer;

inline const Control<platform::PictureBox> MainPict{"MainPict", Layer::Graph};

// The Analyzer markers, the reference-level buttons and the marker readouts.
/// The two marker symbols on `MainPict`.
inline const ControlArray<QWidget> Marker{"Marker", 2, Layer::Graph};
inline const Control<XPButton> CMBMarkerPeak{"CMBMarkerPeak", Layer::Graph};
inline const Control<XPButton> CMBMarkerCenter{"CMBMarkerCenter", Layer::Graph};
inline const Control<XPButton> CMBRefLevelPiu{"CMBRefLevelPiu", Layer::Graph};
inline const Control<XPButton> CMBRefLevelMeno{"CMBRefLevelMeno", Layer::Graph};
/// Labels of the label library (text in "Caption"), or plain labels without it.
inline const Control<QWidget> LBFreqMK{"LBFreqMK", Layer::Graph};
inline const Control<QWidget> LBLevelMK{"LBLevelMK", Layer::Graph};

} // namespace graph::mw
