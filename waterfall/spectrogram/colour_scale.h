#pragma once

// The spectrogram's colour scale: eight stops from blue (the lower end of the colour window) to
// white (its upper end), and the colour of a rescaled level, blended linearly between the two
// stops around it, in single precision.

#include <array>
#include <cstdint>

namespace waterfall {

struct StopColoreRec {
    int16_t R = 0;
    int16_t G = 0;
    int16_t B = 0;
    bool operator==(const StopColoreRec&) const = default;
};

/// `StopColoriWFTab`: filled with its defaults at every load of the window.
inline std::array<StopColoreRec, 8> StopColoriWFTab{};

/// The defaults: blue, purple, cyan, green, yellow, orange, red, white.
void ImpostaStopColoriWF();

/// `DetColoreLivWF`: the colour of the rescaled level `v` in a window from 0 to `superiore`.
/// Levels outside the window take the colour of the nearer end.
StopColoreRec DetColoreLivWF(float v, float superiore);

} // namespace waterfall
