#pragma once

// The conversion factors at the Manual frequency and their sum, which the Manual view adds to
// every level it shows.

#include <cstdint>

namespace modes {

/// The factor slots the Manual view sums.
inline constexpr int16_t NumFattoriMa = 4;

/// Shows factor slot `k` (0..3) at the Manual frequency of `TBFreqMa` in `Factlev`(k): its
/// value to 0.01 dB when `ChkFact`(k) is ticked ("0.00" outside the table), else "....";
/// then the sum.
void VisualizzaValoreFact(int16_t k);
/// The sum of the ticked factors, as their captions show them, into `ValoreFactMa` and
/// `LBSommaFactlev` while `ChkSommaFact` is ticked; with the sum off or no factor ticked the
/// sum is 0, "...." and `ChkSommaFact` unticked. The Manual view is queued for a redraw.
void SommaValoreFact();

} // namespace modes
