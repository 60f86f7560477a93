/*
 * A table is padded first and checked with the padded count, so points at 30 and 100 MHz go out as
 * 30, 100, 100 and pass the minimum as 3.
 */
#include "tables/receiver_points.h"

namespace tables {

int16_t PadTwoPointTable(LimFacRec& rec, int16_t points) {
    if (points != 2)
        return points;
    rec.Freq[2] = rec.Freq[1];
    rec.Liv[2] = rec.Liv[1];
    return 3;
}

ReceiverPointsFault CheckReceiverPoints(const LimFacRec& rec, int16_t points, bool factor) {
    if (points < 2)
        return ReceiverPointsFault::TooFew;
    if (rec.Freq[0] == rec.Freq[1])
        return ReceiverPointsFault::SameFirstTwo;
    if (points > (factor ? MaxReceiverFactorPoints : MaxReceiverLimitPoints))
        return ReceiverPointsFault::TooMany;
    return ReceiverPointsFault::None;
}

} // namespace tables
