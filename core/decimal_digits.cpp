#include "core/decimal_digits.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>
#include <utility>

namespace core {

namespace {

constexpr int MaxDigits = 17;
/// 5^27 is the highest power of 5 in 64 bits.
constexpr int MaxPower5 = 27;
/// 10^19 is the highest power of 10 in 64 bits.
constexpr int MaxPower10 = 19;
/// Integer digits a shape may ask for in WriteShapedDigits: with 20 of a 64-bit number, the
/// point and 19 decimals the text fits in ShapedDigitsCapacity.
constexpr int MaxFastInt = 20;
static_assert(MaxFastInt + 1 + MaxPower10 + 1 <= ShapedDigitsCapacity);

template <size_t N> constexpr std::array<uint64_t, N> Powers(uint64_t base) {
    std::array<uint64_t, N> p{};
    p[0] = 1;
    for (size_t i = 1; i < N; ++i)
        p[i] = p[i - 1] * base;
    return p;
}

constexpr auto Powers5 = Powers<MaxPower5 + 1>(5);
constexpr auto Powers10 = Powers<MaxPower10 + 1>(10);

using U128 = unsigned __int128;

/// n / 10^K and n % 10^K: a constant divisor, which the compiler turns into a multiplication.
template <int K> uint64_t DivPow10(uint64_t n, uint64_t& rest) {
    rest = n % Powers10[K];
    return n / Powers10[K];
}

template <size_t... K> constexpr auto DivPow10Table(std::index_sequence<K...>) {
    return std::array<uint64_t (*)(uint64_t, uint64_t&), sizeof...(K)>{&DivPow10<int(K)>...};
}

/// DivPow10 by the power's exponent, 0 to 19.
constexpr auto DividePow10 = DivPow10Table(std::make_index_sequence<MaxPower10 + 1>());

/// "00" to "99".
constexpr std::array<char, 200> DigitPairs = [] {
    std::array<char, 200> t{};
    for (size_t i = 0; i < 100; ++i) {
        t[2 * i] = char('0' + i / 10);
        t[2 * i + 1] = char('0' + i % 10);
    }
    return t;
}();

/// m x 2^k x 10^d rounded to a whole number, a half to even: m x 5^d is exact in 128 bits, and
/// a shift right by -(k + d) bits keeps the remainder for the rounding. Empty where d, the
/// shift or the result falls outside what that covers.
std::optional<uint64_t> ScaledRounded(uint64_t m, int k, int d) {
    if (d < 0 || d > MaxPower5)
        return std::nullopt;
    const int shift = -(k + d);
    if (shift > 127)
        return std::nullopt;
    if (shift <= 0) {
        // A whole number: nothing to round.
        uint64_t whole = 0;
        if (shift <= -64 || __builtin_mul_overflow(m, Powers5[size_t(d)], &whole) ||
            whole > (UINT64_MAX >> -shift))
            return std::nullopt;
        return whole << -shift;
    }
    // Most values have few significant bits (a single's 24): then the product holds in 64.
    uint64_t small = 0;
    if (shift < 64 && !__builtin_mul_overflow(m, Powers5[size_t(d)], &small)) {
        uint64_t q = small >> shift;
        const uint64_t rest = small - (q << shift);
        const uint64_t half = uint64_t(1) << (shift - 1);
        if (rest > half || (rest == half && (q & 1) != 0))
            ++q;
        return q;
    }
    const U128 product = U128(m) * Powers5[size_t(d)];
    U128 q = product >> shift;
    const U128 rest = product - (q << shift);
    const U128 half = U128(1) << (shift - 1);
    if (rest > half || (rest == half && (q & 1) != 0))
        ++q;
    if (q > U128(UINT64_MAX))
        return std::nullopt;
    return uint64_t(q);
}

/// The p significant digits of x as one whole number n (10^(p-1) <= n < 10^p), with
/// x ~ n x 10^(exponent - p + 1).
struct ScaledDigits {
    uint64_t n = 0;
    int exponent = 0;
};

/// Empty for subnormals, infinities, NaN and magnitudes beyond the 128-bit product.
std::optional<ScaledDigits> Scaled(double x, int p) {
    const auto bits = std::bit_cast<uint64_t>(x);
    const int biased = int((bits >> 52) & 0x7FF);
    if (biased == 0 || biased == 0x7FF || p < 1 || p > MaxDigits)
        return std::nullopt;
    uint64_t m = (bits & ((uint64_t(1) << 52) - 1)) | (uint64_t(1) << 52);
    int k = biased - 1075;
    // x = m x 2^k with m odd: the smallest product below.
    const int zeros = std::countr_zero(m);
    m >>= zeros;
    k += zeros;
    // floor(log10 2^(biased - 1023)): the decimal exponent or one less; the loop corrects what
    // the comparison with the next power, which holds exactly up to 10^22, leaves.
    int e = ((biased - 1023) * 1233) >> 12;
    if (e >= -1 && e < int(ExactPowers10.size()) - 1 &&
        std::fabs(x) >= ExactPowers10[size_t(e + 1)])
        ++e;
    for (int tries = 0; tries < 3; ++tries) {
        const std::optional<uint64_t> n = ScaledRounded(m, k, p - 1 - e);
        if (!n)
            return std::nullopt;
        if (*n >= Powers10[size_t(p)])
            ++e;
        else if (*n < Powers10[size_t(p - 1)])
            --e;
        else
            return ScaledDigits{*n, e};
    }
    return std::nullopt;
}

/// The digits of a number of units of the last decimal under the shape; returns their count.
int WriteUnits(char* out, uint64_t units, const DigitShape& shape) {
    char digits[20];
    char* const end = digits + sizeof digits;
    char* first = end;
    // Two digits a division.
    for (; units >= 10; units /= 100) {
        first -= 2;
        std::memcpy(first, &DigitPairs[size_t(units % 100) * 2], 2);
    }
    if (units != 0)
        *--first = char('0' + units);
    const int count = int(end - first);
    const int intCount = std::max(count - shape.maxFrac, 0);
    char* o = out;
    for (int k = intCount; k < shape.minInt; ++k)
        *o++ = '0';
    for (int k = 0; k < intCount; ++k)
        *o++ = first[k];
    if (shape.point)
        *o++ = '.';
    char* const frac = o;
    // Decimals beyond the number's own digits are leading zeros of the decimal part.
    for (int k = count; k < shape.maxFrac; ++k)
        *o++ = '0';
    for (int k = intCount; k < count; ++k)
        *o++ = first[k];
    while (o - frac > shape.minFrac && o[-1] == '0')
        --o;
    return int(o - out);
}

} // namespace

DecimalDigits SignificantDigitsByToChars(double x, int p) {
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::scientific, p - 1);
    DecimalDigits d;
    const char* c = buf;
    if (*c == '-') {
        d.negative = true;
        ++c;
    }
    for (; c < res.ptr && *c != 'e'; ++c)
        if (*c != '.')
            d.digits[size_t(d.count++)] = *c;
    ++c; // the 'e'
    const bool negativeExponent = *c == '-';
    ++c; // its sign, always written
    std::from_chars(c, res.ptr, d.exponent);
    if (negativeExponent)
        d.exponent = -d.exponent;
    return d;
}

DecimalDigits SignificantDigits(double x, int p) {
    const std::optional<ScaledDigits> s = Scaled(x, p);
    if (!s)
        return SignificantDigitsByToChars(x, p);
    DecimalDigits d;
    d.negative = x < 0;
    d.count = p;
    d.exponent = s->exponent;
    uint64_t rest = s->n;
    for (int i = p - 1; i >= 0; --i, rest /= 10)
        d.digits[size_t(i)] = char('0' + rest % 10);
    return d;
}

int WriteShapedDigits(char* out, double x, int p, const DigitShape& shape) {
    if (shape.maxFrac > MaxPower10 || shape.minInt > MaxFastInt)
        return -1;
    if (x == 0)
        return WriteUnits(out, 0, shape);
    const std::optional<ScaledDigits> s = Scaled(x, p);
    if (!s)
        return -1;
    // The value in units of the last decimal: the digits cut after it, a half rounded up.
    uint64_t units = 0;
    const int keep = s->exponent + 1 + shape.maxFrac;
    if (keep >= p) {
        const int scale = keep - p;
        if (scale > MaxPower10 || s->n > UINT64_MAX / Powers10[size_t(scale)])
            return -1;
        units = s->n * Powers10[size_t(scale)];
    } else if (keep >= 0) {
        const int cut = p - keep;
        uint64_t rest = 0;
        units = DividePow10[size_t(cut)](s->n, rest);
        if (rest >= Powers10[size_t(cut)] / 2)
            ++units;
    }
    return WriteUnits(out, units, shape);
}

void AppendShapedDigitsGeneral(NumberBytes& out, double x, int p, const DigitShape& shape) {
    DecimalDigits d;
    int pointPos = 0; // the point stands after pointPos of the digits
    if (x != 0) {
        d = SignificantDigitsByToChars(x, p);
        pointPos = d.exponent + 1;
        const int keep = pointPos + shape.maxFrac;
        if (keep < d.count) {
            const bool up = keep >= 0 && d.digits[size_t(keep)] >= '5';
            d.count = std::max(keep, 0);
            if (up) {
                int k = d.count - 1;
                while (k >= 0 && d.digits[size_t(k)] == '9') {
                    d.digits[size_t(k)] = '0';
                    --k;
                }
                if (k >= 0) {
                    ++d.digits[size_t(k)];
                } else {
                    std::memmove(d.digits.data() + 1, d.digits.data(), size_t(d.count));
                    d.digits[0] = '1';
                    ++d.count;
                    ++pointPos;
                }
            }
        }
    }
    auto digitAt = [&](int k) { return k >= 0 && k < d.count ? d.digits[size_t(k)] : '0'; };
    int first = 0;
    while (first < pointPos && digitAt(first) == '0')
        ++first;
    for (int k = std::max(pointPos - first, 0); k < shape.minInt; ++k)
        out.append('0');
    for (int k = first; k < pointPos; ++k)
        out.append(digitAt(k));
    if (shape.point)
        out.append('.');
    const qsizetype fracStart = out.size();
    for (int k = 0; k < shape.maxFrac; ++k)
        out.append(digitAt(pointPos + k));
    while (out.size() - fracStart > shape.minFrac && out.back() == '0')
        out.removeLast();
}

} // namespace core
