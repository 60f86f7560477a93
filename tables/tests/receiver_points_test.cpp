// The checks of a table bound for the receiver's table store: the padding of a two-point
// table and the first fault, in the store's order, at the limits' and factors' sizes.

#include "tables/receiver_points.h"

#include <gtest/gtest.h>
#include <vector>

namespace tables {
namespace {

// Level i is 100 * (i + 1), so each level tells which entry it came from. The list must fit the
// record's 202 entries.
LimFacRec table(const std::vector<float>& freqsHz) {
    LimFacRec rec;
    for (size_t i = 0; i < freqsHz.size(); ++i) {
        rec.Freq[i] = freqsHz[i];
        rec.Liv[i] = static_cast<int16_t>(100 * (i + 1));
    }
    return rec;
}

// Entry 2 takes 30 MHz and level 200 from entry 1, and the returned count becomes 3. The result
// passes the check because only the first two frequencies are compared, not the repeated last
// pair.
TEST(ReceiverPointsTest, ATwoPointTableGoesAsThreeWithTheLastRepeated) {
    LimFacRec rec = table({150e3f, 30e6f});
    EXPECT_EQ(PadTwoPointTable(rec, 2), 3);
    EXPECT_EQ(rec.Freq[2], 30e6f);
    EXPECT_EQ(rec.Liv[2], 200);
    EXPECT_EQ(CheckReceiverPoints(rec, 3, false), ReceiverPointsFault::None);

    // Any count other than 2 comes back unchanged, and the third entry keeps its own 30 MHz and
    // 300.
    for (int16_t points : {0, 1, 3, 16}) {
        LimFacRec other = table({150e3f, 1e6f, 30e6f});
        EXPECT_EQ(PadTwoPointTable(other, points), points);
        EXPECT_EQ(other.Freq[2], 30e6f);
        EXPECT_EQ(other.Liv[2], 300);
    }
}

// Too few points is tested first, then an equal first pair, then too many. The upper bound is 16
// points for a limit and 499 for a factor.
TEST(ReceiverPointsTest, TheFirstFaultInTheStoresOrder) {
    const LimFacRec distinct = table({150e3f, 1e6f, 30e6f});
    const LimFacRec sameFirstTwo = table({1e6f, 1e6f, 30e6f});
    struct Case {
        const char* what;
        const LimFacRec& rec;
        // Given apart from the record, so large counts can be tried on a table with three filled
        // entries.
        int16_t points;
        bool factor;
        ReceiverPointsFault fault;
    };
    const Case cases[] = {
        {"no point", distinct, 0, false, ReceiverPointsFault::TooFew},
        {"one point, before the equal pair", sameFirstTwo, 1, true, ReceiverPointsFault::TooFew},
        {"first two equal", sameFirstTwo, 3, false, ReceiverPointsFault::SameFirstTwo},
        {"first two equal before too many", sameFirstTwo, 500, true,
         ReceiverPointsFault::SameFirstTwo},
        {"16 limit points", distinct, 16, false, ReceiverPointsFault::None},
        {"17 limit points", distinct, 17, false, ReceiverPointsFault::TooMany},
        {"17 factor points", distinct, 17, true, ReceiverPointsFault::None},
        {"499 factor points", distinct, 499, true, ReceiverPointsFault::None},
        {"500 factor points", distinct, 500, true, ReceiverPointsFault::TooMany},
    };
    for (const Case& c : cases) {
        // Adds the case's name to a failure message, which would otherwise show only the two fault
        // values.
        SCOPED_TRACE(c.what);
        EXPECT_EQ(CheckReceiverPoints(c.rec, c.points, c.factor), c.fault);
    }
}

} // namespace
} // namespace tables
