#pragma once

// What the insertion-loss measurement asks of a scan table before a sweep. Until that
// measurement is built, no table is refused for it.

#include <cstdint>

namespace sweep {

/// The frequencies of an insertion-loss table; leaves `ok` as it is.
void ControllaFreqInsLoss(int16_t& ok);
/// The FFT rows of an insertion-loss table; leaves `ok` as it is.
void ControllaFFTInsLoss(int16_t& ok);

} // namespace sweep
