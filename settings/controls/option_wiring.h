#pragma once

// Connects the main window's option controls, detector options, demodulator options and
// volume slider to their handlers. The shell calls it once its controls exist and the window
// is registered.

namespace settings {

void CollegaControlliOpzioni();

} // namespace settings
