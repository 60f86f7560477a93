#include "core/scale_clamps.h"

#include "core/number_text.h"

#include <cmath>

namespace core {

namespace {

constexpr float LivelloMaxScala = 327.0f;

/// Scaled in double, so that only a value that is a half (0.125) rounds to even, not one that a
/// single-precision product would turn into a half (12.345f is a little above 12.345).
float Round2(float x) {
    return float(RoundHalfEven(double(x) * 100.0) / 100.0);
}

} // namespace

void LimitaCentroScala(float& centre, float& span) {
    const float half = span / 2.0f;
    if (centre + half > LivelloMaxScala) {
        centre = LivelloMaxScala - half;
    }
    if (centre - half < -LivelloMaxScala) {
        centre = half - LivelloMaxScala;
    }
    centre = Round2(centre);
}

void LimitaSpanScala(float& centre, float& span) {
    if (centre + span / 2.0f > LivelloMaxScala) {
        span = 2.0f * (LivelloMaxScala - centre);
    }
    if (centre - span / 2.0f < -LivelloMaxScala) {
        span = std::fabs(2.0f * (-LivelloMaxScala - centre));
    }
    span = Round2(span);
}

} // namespace core
