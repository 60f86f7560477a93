#pragma once

// The sweep view's marker controls: the multi-marker labels, the readout box with its frame,
// bars and leader lines, and the detector boxes, as handles on the registered main window
// (core/main_window.h).

#include "core/main_window.h"
#include "platform/picture_box.h"
#include "platform/xp_check.h"
#include "shell/sweep_marker_controls.h"

namespace graph {

using shell::DiamondLabel;
using shell::MarkerLine;

inline constexpr int NumLBMultiMK = shell::NumLBMultiMK;

namespace mw {

using core::mainwin::Control;
using core::mainwin::ControlArray;
using core::mainwin::Layer;

/// On `MainPict`, placed in its user scale.
inline const ControlArray<DiamondLabel> LBMultiMK{"LBMultiMK", NumLBMultiMK, Layer::Graph};
/// The readout box on `MainPict`; its own scale is twips from its top left corner.
inline const Control<platform::PictureBox> PictToolTipText{"PictToolTipText", Layer::Graph};
/// Leader lines on `MainPict`: index 6 x block + detector.
inline const ControlArray<MarkerLine> LineMarkerSweep{"LineMarkerSweep", 12, Layer::Graph};
/// Inside the box: the bar beside each detector line (same index), the frame (0..3) and the
/// double line between the blocks of a comparison (4, 5).
inline const ControlArray<MarkerLine> LineDet{"LineDet", 12, Layer::Graph};
inline const ControlArray<MarkerLine> LineBorderTTT{"LineBorderTTT", 6, Layer::Graph};
/// Which detector traces the sweep view shows; caption = detector name.
inline const ControlArray<XPCheck> CHKDetector{"CHKDetector", 6, Layer::Graph};

} // namespace mw

} // namespace graph
