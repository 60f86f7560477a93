// The integer way to a number's digits gives the digits of the general way, std::to_chars,
// digit for digit, over the values where the two could part: halves, carries, powers of ten,
// the ends of the 64-bit range, and every mask shape the text exports use.

#include "core/decimal_digits.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace core {
namespace {

std::string Digits(const DecimalDigits& d) {
    return (d.negative ? "-" : "") + std::string(d.digits.data(), size_t(d.count)) + "e" +
           std::to_string(d.exponent);
}

std::string Fast(double x, int p, const DigitShape& s) {
    char buf[ShapedDigitsCapacity];
    const int n = WriteShapedDigits(buf, x, p, s);
    return n < 0 ? std::string("(general)") : std::string(buf, size_t(n));
}

std::string General(double x, int p, const DigitShape& s) {
    NumberBytes out;
    AppendShapedDigitsGeneral(out, x, p, s);
    return std::string(out.constData(), size_t(out.size()));
}

/// Edge values of singles (7 digits) and doubles (15 digits), each with its sign flipped too.
std::vector<double> EdgeValues() {
    std::vector<double> v = {
        0.0, -0.0, 1, 0.5, 2.5, 0.005, 0.015, 0.125, 1.005, 2.675, 9.995, 9.999999, 99.995, 999.995,
        0.0049999, 0.00048828125, 2.384185791015625e-07, 1e-5, 1e-4, 0.001,
        // Exact halves at the 16th digit of a double.
        100000000000000.5, 100000000000001.5, 10000000000000.25, 123456789012345.5,
        // The frequencies of an export, rounded to 8 decimals.
        10.001, 30.999999995, 1000.00000001, 150.005, 0.123456789, 9999999.99999999,
        // The highest and lowest magnitudes of 16-bit hundredths.
        327.67, 327.68, 200, 176.99, 69.99, 70, 107, 0.01, 1e15, 1e16, 1e17, 9.999999999999999e14,
        1e22, 1e23, 1e-20, 1e-30, 1e300, 5e-324, std::numeric_limits<double>::min(),
        double(std::numeric_limits<uint64_t>::max()), 18446744073709551615.0 / 1e8};
    for (const float f : {100000.25f, 100000.75f, 1000000.5f, 1000001.5f, 0.1f, 0.2f, 0.3f, 12.345f,
                          2.675f, -69.99f, 123.455f, 8388607.5f, 16777216.0f, 1e-7f,
                          std::numeric_limits<float>::max(), std::numeric_limits<float>::min()})
        v.push_back(double(f));
    const size_t n = v.size();
    for (size_t i = 0; i < n; ++i)
        v.push_back(-v[i]);
    return v;
}

/// The shapes of "0.00", "00.00", "000.00", "000", "0.########", "0", ".00", "0.0#", "#",
/// "0.000000", and the widest the integer way takes.
const DigitShape Shapes[] = {
    {true, 1, 2, 2},  {true, 2, 2, 2},  {true, 3, 2, 2},   {false, 3, 0, 0},
    {true, 1, 0, 8},  {false, 1, 0, 0}, {true, 0, 2, 2},   {true, 1, 1, 2},
    {false, 0, 0, 0}, {true, 1, 6, 6},  {true, 20, 0, 19},
};

TEST(DecimalDigits, SignificantDigitsMatchToChars) {
    for (const double x : EdgeValues()) {
        if (x == 0)
            continue;
        for (const int p : {1, 7, 15, 17})
            EXPECT_EQ(Digits(SignificantDigits(x, p)), Digits(SignificantDigitsByToChars(x, p)))
                << x << " p " << p;
    }
}

TEST(DecimalDigits, ShapedDigitsMatchTheGeneralWay) {
    for (const double x : EdgeValues())
        for (const DigitShape& s : Shapes)
            for (const int p : {7, 15}) {
                const std::string fast = Fast(x, p, s);
                if (fast != "(general)")
                    EXPECT_EQ(fast, General(x, p, s)) << x << " p " << p << " shape " << s.minInt
                                                      << "." << s.minFrac << "-" << s.maxFrac;
            }
}

TEST(DecimalDigits, RandomLevelsAndFrequenciesMatchTheGeneralWay) {
    std::mt19937_64 random(20240611);
    for (int i = 0; i < 200000; ++i) {
        // Every 16-bit level over an offset, and frequencies on steps of a kHz or an Hz.
        const auto livello = float((double(int16_t(random())) - 10700.0) / 100);
        const double mhz = std::round(double(random() % 20000000000ULL) / 10) / 1e8;
        for (const DigitShape& s : {Shapes[0], Shapes[1], Shapes[2], Shapes[4]}) {
            EXPECT_EQ(Fast(double(livello), 7, s), General(double(livello), 7, s)) << livello;
            EXPECT_EQ(Fast(mhz, 15, s), General(mhz, 15, s)) << mhz;
        }
        const double any = std::bit_cast<double>(random());
        if (std::isfinite(any) && any != 0)
            EXPECT_EQ(Digits(SignificantDigits(any, 15)),
                      Digits(SignificantDigitsByToChars(any, 15)))
                << any;
    }
}

TEST(DecimalDigits, FastWayCoversTheExportsValues) {
    // The levels and factors (7 digits) and the frequencies (15) of a text export never fall
    // back to the general way.
    for (const double dB : {-434.67, -176.99, -0.01, 0.0, -0.0, 0.004, 69.99, 327.67, 434.67})
        for (const DigitShape& s : {Shapes[0], Shapes[1], Shapes[2]})
            EXPECT_NE(Fast(double(float(dB)), 7, s), "(general)") << dB;
    for (const double mhz : {0.00000001, 0.009, 10.001, 1009.999, 9999999.99999999, 18000.5})
        EXPECT_NE(Fast(mhz, 15, Shapes[4]), "(general)") << mhz;
    for (const double posizione : {-32768.0, 0.0, 45.0, 32767.0})
        EXPECT_NE(Fast(posizione, 15, Shapes[3]), "(general)") << posizione;
}

} // namespace
} // namespace core
