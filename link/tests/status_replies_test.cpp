// The reply decoders: a value only when the reply holds one.

#include "link/status_replies.h"

#include <gtest/gtest.h>

namespace {

using rxlink::RadiatedRange;

// The lowest frequency runs from the ";" to the next comma, the highest from there to the
// following comma or the end. Both must be numbers and the first strictly lower, so "30,30" gives
// no range.
TEST(StatusReplies, RadiatedRange) {
    struct Case {
        const char* reply;
        std::optional<RadiatedRange> range;
    };
    const Case cases[] = {
        {"CO6=RAD;30,6000,(2:VX28)\r\n", RadiatedRange{30, 6000}},
        {"3PR=RAD;28.5,3000\r\n", RadiatedRange{28.5, 3000}},
        {"CO6=RAD; 30 ,6000 ,(1:)", RadiatedRange{30, 6000}},
        // Only a "," after the ";" ends the lowest frequency.
        {"A,B=RAD;30,6000", RadiatedRange{30, 6000}},
        {"CO6=RAD\r\n", std::nullopt},
        {"CO6=RAD,30,6000\r\n", std::nullopt},
        {"CO6=RAD;30\r\n", std::nullopt},
        {"CO6=RAD;30,", std::nullopt}, // cut after the ","
        {"CO6=RAD;,\r\n", std::nullopt},
        {"CO6=RAD;abc,def\r\n", std::nullopt},
        {"CO6=RAD;6000,30\r\n", std::nullopt},
        {"CO6=RAD;30,30\r\n", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        // Names the failing reply, since all rows share the same checks.
        SCOPED_TRACE(c.reply);
        EXPECT_EQ(rxlink::ParseRadiatedRange(c.reply), c.range);
    }
}

// Both parsers get every reply, so each row also shows what one makes of the other's format. The
// attenuation needs a number after the ";" that fits 16 bits, and 40000 exceeds 32767. The maximum
// needs only an "=": text after it that is no usable number counts as 0, which is why "MAA=x"
// gives 0 but "MAA" gives nothing.
TEST(StatusReplies, AttenuationAndMaximumAttenuation) {
    struct Case {
        const char* reply;
        std::optional<int16_t> attenuation;
        std::optional<int16_t> maximum;
    };
    const Case cases[] = {
        {"MAT=AUTO;20\r\n", 20, 0},
        {"MAT=AUTO; 12.5 \r\n", 12, 0}, // halves to even
        {"MAT=AUTO;x\r\n", std::nullopt, 0},
        {"MAT=AUTO;\r\n", std::nullopt, 0},
        {"MAT=AUTO;40000\r\n", std::nullopt, 0},
        {"MAA= 54.5\r\n", std::nullopt, 54},
        {"MAA=7 0\r\n", std::nullopt, 70}, // blanks inside are dropped
        {"MAA=x\r\n", std::nullopt, 0},
        {"MAA=99999\r\n", std::nullopt, 0},
        {"MAA\r\n", std::nullopt, std::nullopt},
        {"20\r\n", std::nullopt, std::nullopt},
        {"", std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        EXPECT_EQ(rxlink::ParseAttenuationReply(c.reply), c.attenuation);
        EXPECT_EQ(rxlink::ParseMaxAttenuationReply(c.reply), c.maximum);
    }
}

} // namespace
