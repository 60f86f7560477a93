#pragma once

// The main-window controls the graph draws on and places, as handles on the registered main
// window (core/main_window.h).

#include "core/main_window.h"
#include "platform/picture_box.h"

namespace graph::mw {

using core::mainwin::Control;
using core::mainwin::ControlArray;
using core::mainwin::Layer;

inline const Control<platform::PictureBox> MainPict{"MainPict", Layer::Graph};

} // namespace graph::mw
