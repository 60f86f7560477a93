#pragma once

// A design size in twips as the pixels the window places it at.

#include "shell/main_controls.h"

namespace shell::testing {

inline int px(double twips) {
    return shell::twips::ToPixels(twips);
}

} // namespace shell::testing
