#pragma once

// The bench's working panel with a positioner: the model, its GPIB address and the prescan grid
// of a radiated test, as the tests of the mast-table road set them.

#include "program_tests/record_bytes.h"

#include <cstdint>

namespace program_tests {

/// The positioner models' codes: 150 plus their place in the model list.
inline constexpr int16_t MaturoNCD = 154;
inline constexpr int16_t MaturoFCU = 155;

/// `BenchPanel` with the positioner `model` (150 plus its place in the model list) at GPIB
/// address 1, the mast enabled and the prescan grid: the turntable 30..90 by 30 degrees, not
/// reversed, the mast 100..150 by 50 cm, vertical polarisation. The ancillary stays the
/// bench's ("General").
RecordBytes PositionerPanel(int16_t model);

} // namespace program_tests
