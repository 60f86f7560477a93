#pragma once

// The conversion factors at the Manual frequency and their sum.

#include <cstdint>

namespace modes {

/// Shows factor slot `k` (0..3) at the Manual frequency, then the sum.
void VisualizzaValoreFact(int16_t k);
/// The sum of the ticked factors into `ValoreFactMa` and `LBSommaFactlev`.
void SommaValoreFact();

} // namespace modes
