#pragma once

// The records' True, one letter wide for the tests' tables of receiver models.

#include "core/globals.h"

#include <cstdint>

namespace rxlink::testing {

inline constexpr int16_t T = core::True;

} // namespace rxlink::testing
