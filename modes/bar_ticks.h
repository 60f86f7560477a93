#pragma once

// The shared scale on the window: the bar heights, the tick labels `LbManual` loaded into each
// tick picture, the tick marks, and the tick pictures' level tooltip.

#include "modes/bar_scale.h"

#include <cstdint>

namespace modes {

/// The range the bars show now (reference level, dynamics, `att`, unit offset, factor).
GammaBarre GammaCorrente(int16_t attDb);

/// Sets the bar and tick-picture heights for the usable height (measured again when
/// `AltezzaBarreMa` is 0); `passo` may come back as another tick step.
void RidimensionaPB(float& passo);

/// Removes the loaded tick labels of bar b; returns the first index of its labels, b × 100.
int16_t ChiudiLBMa(int16_t b);

/// The tooltip of tick picture `indice` for the pointer at level `y`.
void PCTTaccheMouseMove(int16_t indice, double y);

} // namespace modes
