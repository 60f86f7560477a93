/*
 * Checks the two ways of fitting a scale window between -327 and 327: LimitaCentroScala moves the
 * centre and LimitaSpanScala narrows the span. Each changes one argument and leaves the other as
 * it was.
 */
#include "core/scale_clamps.h"

#include <gtest/gtest.h>

namespace {

TEST(ScaleClamps, CentreMovesInsideTheRange) {
    // With a span of 100 the centre may reach 327 - 50 = 277. A span of 700 fits nowhere; the
    // lower edge then decides, giving -327 + 350 = 23.
    const struct {
        float centre, span, result;
    } cases[] = {
        {300, 100, 277},       {-300, 100, -277},   {0, 700, 23},    {10, 100, 10},
        {12.345f, 10, 12.35f}, {-1.005f, 2, -1.0f}, {277, 100, 277},
    };
    for (const auto& c : cases) {
        float centre = c.centre;
        float span = c.span;
        core::LimitaCentroScala(centre, span);
        EXPECT_FLOAT_EQ(centre, c.result) << c.centre << " " << c.span;
        EXPECT_EQ(span, c.span);
    }
}

TEST(ScaleClamps, SpanShrinksInsideTheRange) {
    // The span is twice the distance to the nearer edge: for a centre of 300 that is 2 * 27 = 54.
    const struct {
        float centre, span, result;
    } cases[] = {
        {300, 100, 54}, {-300, 100, 54}, {0, 700, 654}, {10, 100, 100}, {326.995f, 20, 0.01f},
    };
    for (const auto& c : cases) {
        float centre = c.centre;
        float span = c.span;
        core::LimitaSpanScala(centre, span);
        EXPECT_FLOAT_EQ(span, c.result) << c.centre << " " << c.span;
        EXPECT_EQ(centre, c.centre);
    }
}

TEST(ScaleClamps, RoundingIsHalfEvenInSingles) {
    float centre = 0.125f; // exact in binary: the half goes to the even 0.12
    float span = 10;
    core::LimitaCentroScala(centre, span);
    EXPECT_FLOAT_EQ(centre, 0.12f);
    // This half lies between 0.37 and 0.38 and goes up, because 38 is the even neighbour.
    centre = 0.375f;
    core::LimitaCentroScala(centre, span);
    EXPECT_FLOAT_EQ(centre, 0.38f);
}

} // namespace
