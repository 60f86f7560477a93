#pragma once

// The main-window controls the graph draws on and places, as handles on the registered main
// window (core/main_window.h).

#include "core/main_window.h"
#include "platform/picture_box.h"
#include "platform/xp_button.h"
#include "platform/xp_frame.h"

#include <QFrame>
#include <QLabel>

namespace graph::mw {

using core::mainwin::Control;
using core::mainwin::ControlArray;
using core::mainwin::Layer;

inline const Control<platform::PictureBox> MainPict{"MainPict", Layer::Graph};

// The grid's labels and overlays, children of `MainPict` placed in its scale: start, stop,
// centre and unit labels; the trace label; the sweep run's message labels and trigger frame;
// the two marker symbols; and the hold-time read-back under the Analyzer hold-time entry.
// `LBDelayCR` and `LBHoldTimeReadAN` are label controls (Holtex), loaded at run time.
inline const ControlArray<QLabel> LBGraf{"LBGraf", 4, Layer::Graph};
inline const Control<QLabel> LBFreqTrc{"LBFreqTrc", Layer::Graph};
inline const ControlArray<QWidget> LBDelayCR{"LBDelayCR", 4, Layer::Graph};
inline const Control<QFrame> FrmPBTriggerSweep{"FrmPBTriggerSweep", Layer::Graph};
inline const ControlArray<platform::PictureBox> Marker{"Marker", 2, Layer::Graph};
inline const Control<XPFrame> FRMHoldTime{"FRMHoldTime", Layer::Graph};
inline const Control<QWidget> LBHoldTimeReadAN{"LBHoldTimeReadAN", Layer::Graph};

// The Analyzer marker buttons, the reference-level buttons and the marker readouts.
inline const Control<XPButton> CMBMarkerPeak{"CMBMarkerPeak", Layer::Graph};
inline const Control<XPButton> CMBMarkerCenter{"CMBMarkerCenter", Layer::Graph};
inline const Control<XPButton> CMBRefLevelPiu{"CMBRefLevelPiu", Layer::Graph};
inline const Control<XPButton> CMBRefLevelMeno{"CMBRefLevelMeno", Layer::Graph};
/// Labels of the label library (text in "Caption"), or plain labels without it.
inline const Control<QWidget> LBFreqMK{"LBFreqMK", Layer::Graph};
inline const Control<QWidget> LBLevelMK{"LBLevelMK", Layer::Graph};

} // namespace graph::mw
