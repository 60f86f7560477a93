#pragma once

// Where the insertion-loss difference view starts: the reference level that puts the stored
// difference, Reference - Measure in dB, inside the level grid, so that the first frame of a
// selection shows the result instead of a scale above it.

#include <cstdint>
#include <optional>

namespace graph {

/// The reference level of the highest start, for a measure that holds no difference.
inline constexpr int16_t RefLevInsLossDb = 145;

/// The start reference level (dB) for a largest difference of `massimo` (hundredths of dB):
/// the grid's top, `offsetScala` + 100 x the level, 5 dB above the difference rounded up to
/// 5 dB, within the difference view's bounds for `dinamicaDb`; 145 without a difference.
int16_t RefLevInizioDifferenza(std::optional<int32_t> massimo, int16_t dinamicaDb,
                               float offsetScala);

/// The largest level of the shown measure's result files (its difference), in hundredths of
/// dB; none when they hold no value.
std::optional<int32_t> MassimoDifferenzaMisura();

} // namespace graph
