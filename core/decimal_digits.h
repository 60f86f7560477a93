#pragma once

// The decimal digits behind every number text of core/number_text: a value's p significant
// digits, rounded half to even on its exact binary value as std::to_chars writes them, and the
// digits a Format mask makes of them. The usual magnitudes are worked out in integers without
// allocation, for exports that write millions of numbers; the general way, through the text of
// std::to_chars, takes the rest and is the reference the fast way must equal.

#include <QVarLengthArray>
#include <array>

namespace core {

/// 10^0 to 10^22, the powers of ten a double holds exactly.
inline constexpr std::array<double, 23> ExactPowers10 = {
    1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
    1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

/// A finite, non-zero value as its first p significant digits (1 to 17):
/// x = d1.d2d3... x 10^exponent.
struct DecimalDigits {
    bool negative = false;
    int count = 0; ///< digits held, always p
    int exponent = 0;
    /// Room for one more digit, which a rounding carry of a mask may put in front.
    std::array<char, 18> digits{};
};

/// The p significant digits of x (finite, not zero).
DecimalDigits SignificantDigits(double x, int p);
/// The same digits read from the text of std::to_chars: the general way.
DecimalDigits SignificantDigitsByToChars(double x, int p);

/// What a digit mask writes of a number: the integer digits (at least minInt), the point when
/// the mask has one, and from minFrac to maxFrac decimals.
struct DigitShape {
    bool point = false;
    int minInt = 0;
    int minFrac = 0;
    int maxFrac = 0;
};

/// Number texts built without allocation for the usual lengths.
using NumberBytes = QVarLengthArray<char, 64>;

/// Most characters WriteShapedDigits writes.
inline constexpr int ShapedDigitsCapacity = 48;

/// Writes the digits of x (finite) under the shape into out (ShapedDigitsCapacity characters),
/// without its sign, and returns their count: x's p-digit decimal text rounded at the last
/// decimal a half away from zero, leading integer zeros and trailing decimal zeros beyond the
/// shape's minimum dropped. Worked out in 64-bit integers; -1 where they do not hold the value
/// or the shape asks for more than 20 integer or 19 decimal digits.
int WriteShapedDigits(char* out, double x, int p, const DigitShape& shape);
/// The same digits appended to out, digit by digit over SignificantDigitsByToChars: the
/// general way, for every value and shape.
void AppendShapedDigitsGeneral(NumberBytes& out, double x, int p, const DigitShape& shape);

} // namespace core
