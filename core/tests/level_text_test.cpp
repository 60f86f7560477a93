// The level text of readouts and meters, at and around the display floor.

#include "core/level_text.h"

#include <gtest/gtest.h>

namespace core {
namespace {

TEST(LevelTextTest, TwoDecimalsOrTheFloorMark) {
    constexpr float DbuV = -10700; // offset of dBµV to dBm
    const struct {
        int16_t level;
        float offset;
        bool noThreshold;
        const char* text;
    } cases[] = {
        {-17700, 0, false, "---"},
        {-17699, 0, false, "-176.99"},
        {-17700, 0, true, "-177.00"},
        {-32000, 0, true, "-320.00"},
        {-7000, DbuV, false, "---"},
        {-6999, DbuV, false, "-69.99"},
        // The offset decides the floor only, never the number shown.
        {1234, DbuV, false, "12.34"},
        {1234, -9000, false, "12.34"},
        {0, 0, false, "0.00"},
        {5, 0, false, "0.05"},
        {-5, 0, false, "-0.05"},
        {12345, 0, false, "123.45"},
        {32767, 0, false, "327.67"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FormattaLivRaw(c.level, c.offset, c.noThreshold).toStdString(), c.text)
            << c.level << " with offset " << c.offset << (c.noThreshold ? " /NOLIMTRAT" : "");
    }
}

} // namespace
} // namespace core
