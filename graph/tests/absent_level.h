#pragma once

// A point without a level, short for the tests' tables of points.

#include "graph/sweep_points.h"

#include <cstdint>

namespace graph::testing {

inline constexpr int16_t N = graph::LivelloAssente;

} // namespace graph::testing
