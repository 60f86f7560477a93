#pragma once

// `SalvaImmagineManual`: the Manual view (the bar meters and their labels on `ScalePict`) taken
// as a picture, the settings legend printed under it, and put on the clipboard (mode 1) or
// saved as a BMP or JPEG file (mode 2); the view shows live again afterwards.

#include <cstdint>

namespace reports {

/// Waits half a second (none with a TQ60 or TQ70), renders the view with its controls, and
/// composes and hands on the picture by `modo`; any other mode writes nothing. The clipboard
/// is touched only by mode 1.
void SalvaImmagineManual(int16_t modo);

} // namespace reports
