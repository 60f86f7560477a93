#pragma once

// The checks of a limit or factor table bound for the receiver's own table store, apart from
// the dialog that shows their messages.

#include "tables/lim_fac_rec.h"

#include <cstdint>

namespace tables {

/// The receiver's table store holds at most this many points of a limit, and of a factor.
inline constexpr int16_t MaxReceiverLimitPoints = 16;
inline constexpr int16_t MaxReceiverFactorPoints = 499;

/// Why a table cannot be stored in the receiver, in the order the store checks.
enum class ReceiverPointsFault : uint8_t { None, TooFew, SameFirstTwo, TooMany };

/// A two-point table goes as three points whose last two are equal: the points `rec` is sent
/// with, `rec` made so when it has two.
int16_t PadTwoPointTable(LimFacRec& rec, int16_t points);

/// The first fault of a table of `points` points (as padded): under 2 points; the first two
/// frequencies equal; more points than the receiver holds for a factor (`factor`) or a limit.
ReceiverPointsFault CheckReceiverPoints(const LimFacRec& rec, int16_t points, bool factor);

} // namespace tables
