/*
 * Turns numbers into text and text into numbers without consulting a locale. The default texts go
 * through General, which lays out the significant digits of a value with no zero before the point;
 * thin wrappers then choose the precision and add a leading zero or a sign blank. Masked output
 * goes through DigitMask, which parses the mask once, shapes the digits and puts sign, prefix and
 * suffix around them, falling back to General for an empty mask or a non-finite value. Reading
 * goes through Val, which gathers the digits itself and leaves the decimal conversion to
 * std::from_chars.
 */
#include "core/number_text.h"

#include "core/decimal_digits.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>

namespace core {

namespace {

QString NonFinite(double x) {
    if (std::isnan(x)) {
        return QStringLiteral("-1.#IND");
    }
    // Only infinities get here, since NaN compares false with everything and has been returned
    // above. The positive text has no sign, so WithSignBlank puts a blank before it.
    return x < 0 ? QStringLiteral("-1.#INF") : QStringLiteral("1.#INF");
}

/// The general format of the run time's conversion with p significant digits, which is C's
/// "%.<p>G" without the zero before the point: exponent form when the decimal exponent is below
/// -4 or at least p, unless `esponente` is false.
QString General(double x, int p, bool esponente = true) {
    if (!std::isfinite(x)) {
        return NonFinite(x);
    }
    // Zero has no leading significant digit to lay out, and this exit also gives negative zero as
    // "0" without a sign.
    if (x == 0) {
        return QStringLiteral("0");
    }
    const DecimalDigits d = SignificantDigits(x, p);
    int n = d.count;
    // Trailing zeros go but one digit stays: 1200 at 7 digits comes as 1200000 with exponent 3 and
    // is cut to "12"; the layout below puts back the zeros that give the size.
    while (n > 1 && d.digits[size_t(n - 1)] == '0') {
        --n;
    }
    const std::string_view digits(d.digits.data(), size_t(n));
    std::string out = d.negative ? "-" : "";
    const int e = d.exponent;
    if (esponente && (e < -4 || e >= p)) {
        out += digits[0];
        if (n > 1) {
            out += '.';
            out.append(digits.substr(1));
        }
        const int ae = std::abs(e);
        out += e < 0 ? "E-" : "E+";
        // The exponent is padded to two digits, so 5 gives "05" while 100 stays "100".
        if (ae < 10) {
            out += '0';
        }
        out += std::to_string(ae);
    } else if (e >= 0) {
        // With e + 1 places before the point, "12" and e = 3 need two zeros and give "1200"; "125"
        // and e = 1 has digits left over and gives "12.5".
        if (n <= e + 1) {
            out += digits;
            out.append(size_t(e + 1 - n), '0');
        } else {
            out.append(digits.substr(0, size_t(e + 1)));
            out += '.';
            out.append(digits.substr(size_t(e + 1)));
        }
    } else {
        out += '.';
        // The zeros between point and first digit number -e - 1: for 0.0001, e is -4 and three
        // zeros give ".0001".
        out.append(size_t(-e - 1), '0');
        out += digits;
    }
    return QString::fromLatin1(out.data(), qsizetype(out.size()));
}

QString WithSignBlank(const QString& text) {
    return text.startsWith(u'-') ? text : QStringLiteral(" ") + text;
}

bool IsValBlank(char16_t c) {
    return c == u' ' || c == u'\t' || c == u'\n';
}

} // namespace

double RoundHalfEven(double x) {
    if (!std::isfinite(x)) {
        return x;
    }
    const double f = std::floor(x);
    const double rest = x - f; // exact: |x| below 2^52 or already whole
    if (rest < 0.5) {
        return f;
    }
    if (rest > 0.5) {
        return f + 1;
    }
    // An exact half goes to whichever of f and f + 1 is even. The floor lies below negative values
    // too: -2.5 has f = -3, which is odd, so the result is -2.
    return std::fmod(f, 2.0) == 0 ? f : f + 1;
}

// Zero or negative decimals round to a whole number. Otherwise the value is scaled, rounded and
// scaled back: 0.125 to 2 decimals becomes 12.5, then 12, then 0.12.
double RoundDecimals(double x, int decimals) {
    if (decimals <= 0) {
        return RoundHalfEven(x);
    }
    const double scale = decimals < int(ExactPowers10.size()) ? ExactPowers10[size_t(decimals)]
                                                              : std::pow(10.0, decimals);
    const double scaled = x * scale;
    if (!std::isfinite(scaled) || std::fabs(scaled) >= 4503599627370496.0) {
        return x; // no digits left to round at that place
    }
    return RoundHalfEven(scaled) / scale;
}

std::optional<int16_t> CInt(double x) {
    const double r = RoundHalfEven(x);
    // The test follows the rounding, so 32767.5 becomes 32768 and is refused, while -32768.5
    // becomes -32768 and passes. Being negated, it refuses NaN as well, and the cast below never
    // sees a value it cannot hold.
    if (!(r >= -32768.0 && r <= 32767.0)) {
        return std::nullopt;
    }
    return int16_t(r);
}

std::optional<int32_t> CLng(double x) {
    const double r = RoundHalfEven(x);
    if (!(r >= -2147483648.0 && r <= 2147483647.0)) {
        return std::nullopt;
    }
    return int32_t(r);
}

int16_t CIntOr(double x, int16_t fallback) {
    return CInt(x).value_or(fallback);
}

int32_t CLngOr(double x, int32_t fallback) {
    return CLng(x).value_or(fallback);
}

float CSng(double x) {
    return static_cast<float>(x);
}

double Val(const QString& text) {
    const qsizetype n = text.size();
    qsizetype i = 0;
    // Moves i past blanks before looking, so "1 234" reads as 1234. At the end of the text it
    // returns code 0, which no branch or loop below accepts, so each of them stops there without a
    // bounds check of its own.
    auto peek = [&]() -> char16_t {
        while (i < n && IsValBlank(text[i].unicode())) {
            ++i;
        }
        return i < n ? text[i].unicode() : u'\0';
    };

    char16_t c = peek();
    if (c == u'&') {
        ++i;
        c = peek();
        int base = 0;
        if (c == u'H' || c == u'h') {
            base = 16;
        } else if (c == u'O' || c == u'o') {
            base = 8;
        } else {
            return 0;
        }
        ++i;
        uint64_t v = 0;
        for (;;) {
            c = peek();
            int digit = -1;
            if (c >= u'0' && c <= u'9') {
                digit = c - u'0';
            } else if (base == 16 && c >= u'A' && c <= u'F') {
                digit = c - u'A' + 10;
            } else if (base == 16 && c >= u'a' && c <= u'f') {
                digit = c - u'a' + 10;
            }
            if (digit < 0 || digit >= base) {
                break;
            }
            v = v * uint64_t(base) + uint64_t(digit);
            // Checked after every digit, so v stays within 32 bits before the next multiplication
            // and the 64-bit product cannot wrap.
            if (v > 0xFFFFFFFFu) {
                return 0;
            }
            ++i;
        }
        // The width follows from the value, not from the count of digits: &H8000 gives -32768 and
        // so does &H00008000, while &H10000 gives 65536.
        if (v <= 0xFFFFu) {
            return double(int16_t(uint16_t(v)));
        }
        return double(int32_t(uint32_t(v)));
    }

    bool negative = false;
    if (c == u'+' || c == u'-') {
        negative = c == u'-';
        ++i;
    }
    std::string intDigits;
    std::string fracDigits;
    while ((c = peek()) >= u'0' && c <= u'9') {
        intDigits += char(c);
        ++i;
    }
    if (peek() == u'.') {
        ++i;
        while ((c = peek()) >= u'0' && c <= u'9') {
            fracDigits += char(c);
            ++i;
        }
    }
    // A lone sign or point is no number; one side of the point is enough, so "5." and ".5" both go
    // on.
    if (intDigits.empty() && fracDigits.empty()) {
        return 0;
    }
    long long exponent = 0;
    c = peek();
    if (c == u'E' || c == u'e' || c == u'D' || c == u'd') {
        ++i;
        bool negExp = false;
        c = peek();
        if (c == u'+' || c == u'-') {
            negExp = c == u'-';
            ++i;
        }
        while ((c = peek()) >= u'0' && c <= u'9') {
            // Further digits are read but no longer counted once the exponent reaches a million,
            // which keeps it below ten million and free of overflow. The text is out of the double
            // range long before that, unless it has a huge number of digits.
            if (exponent < 1000000) {
                exponent = exponent * 10 + (c - u'0');
            }
            ++i;
        }
        if (negExp) {
            exponent = -exponent;
        }
    }

    // find_first_not_of gives npos when there are only zeros or no digits; min turns that into the
    // size, which the next test takes as "no significant digit".
    const size_t intLead = std::min(intDigits.find_first_not_of('0'), intDigits.size());
    const size_t fracLead = std::min(fracDigits.find_first_not_of('0'), fracDigits.size());
    if (intLead == intDigits.size() && fracLead == fracDigits.size()) {
        return 0;
    }
    // The text is rebuilt without blanks, with "e" for any exponent letter and a digit before the
    // point: ".5D3" becomes "0.5e3". The sign is left out and applied at the end.
    const std::string s = (intDigits.empty() ? std::string("0") : intDigits) + "." + fracDigits +
                          "e" + std::to_string(exponent);
    double v = 0;
    const auto res = std::from_chars(s.data(), s.data() + s.size(), v);
    if (res.ec == std::errc::result_out_of_range) {
        // Order of magnitude of the first significant digit decides overflow or underflow.
        const long long order = intLead < intDigits.size()
                                    ? (long long)(intDigits.size() - intLead) + exponent
                                    : -(long long)fracLead + exponent;
        // The value is 0.ddd times ten to the order: 1E400 has order 401 and becomes infinite,
        // 1E-400 has order -399 and becomes 0.
        if (order <= 0) {
            return 0;
        }
        v = std::numeric_limits<double>::infinity();
    }
    return negative ? -v : v;
}

QString StrSng(float x) {
    return General(double(x), 7);
}

QString StrDbl(double x) {
    return General(x, 15);
}

namespace {

// Touches only texts that begin with a point, after a sign or not; "0", "1.5E-05" and the
// non-finite texts pass unchanged.
QString WithLeadingZero(QString text) {
    if (text.startsWith(u'.'))
        text.prepend(u'0');
    else if (text.startsWith(QLatin1String("-.")))
        text.insert(1, u'0');
    return text;
}

} // namespace

QString CStrSng(float x) {
    return WithLeadingZero(StrSng(x));
}

QString CStrDbl(double x) {
    return WithLeadingZero(StrDbl(x));
}

QString CStrSngDaDbl(double x) {
    // Passes x on as a double; going through CStrSng would narrow it to a single first.
    return WithLeadingZero(General(x, 7));
}

QString TestoNumeroSng(float x) {
    return WithLeadingZero(General(double(x), 7, false));
}

QString TestoNumeroDbl(double x) {
    return WithLeadingZero(General(x, 15, false));
}

double ValoreTestoSng(float x) {
    // These values have no digits to rebuild and come back as they are.
    if (!std::isfinite(x) || x == 0)
        return double(x);
    // The 7 digits as "d.dddddde<exponent>", read back.
    const DecimalDigits d = SignificantDigits(double(x), 7);
    // A sign, 7 digits, the point, "e" and a single's exponent such as -45 take 13 characters, so
    // 32 are ample.
    char testo[32];
    char* o = testo;
    if (d.negative)
        *o++ = '-';
    *o++ = d.digits[0];
    *o++ = '.';
    for (int k = 1; k < d.count; ++k)
        *o++ = d.digits[size_t(k)];
    *o++ = 'e';
    o = std::to_chars(o, testo + sizeof testo, d.exponent).ptr;
    double valore = 0;
    std::from_chars(testo, o, valore);
    return valore;
}

QString StrInt(long long x) {
    const std::string s = std::to_string(x);
    return QString::fromLatin1(s.data(), qsizetype(s.size()));
}

QString StrNumSng(float x) {
    return WithSignBlank(StrSng(x));
}

QString StrNumDbl(double x) {
    return WithSignBlank(StrDbl(x));
}

QString StrNumInt(long long x) {
    return WithSignBlank(StrInt(x));
}

QString Format(double x, const QString& mask) {
    return DigitMask(mask).Format(x);
}

QString FormatSng(float x, const QString& mask) {
    return DigitMask(mask).FormatSng(x);
}

DigitMask::DigitMask(const QString& mask) : mask_(mask) {
    qsizetype i = 0;
    const qsizetype n = mask.size();
    auto isNumberChar = [&](QChar c) {
        // A point counts only until one has been seen, so a second one ends the number part and
        // opens the suffix: "0.0.0" has the suffix ".0".
        return c == u'0' || c == u'#' || (c == u'.' && !shape_.point);
    };
    while (i < n && !isNumberChar(mask[i])) {
        ++i;
    }
    prefix_ = mask.left(i);
    int intCount = 0;
    int firstIntZero = -1;
    int fracCount = 0;
    int lastFracZero = -1;
    for (; i < n && isNumberChar(mask[i]); ++i) {
        const QChar c = mask[i];
        if (c == u'.') {
            shape_.point = true;
        } else if (!shape_.point) {
            if (c == u'0' && firstIntZero < 0) {
                firstIntZero = intCount;
            }
            ++intCount;
            digits_ = true;
        } else {
            if (c == u'0') {
                lastFracZero = fracCount;
            }
            ++fracCount;
            digits_ = true;
        }
    }
    suffix_ = mask.mid(i);
    // The first "0" before the point makes every later place compulsory, so "#00" needs 2 digits
    // and "0##" needs 3. After the point the last "0" decides: "0.0#" has minFrac 1 and maxFrac 2.
    shape_.minInt = firstIntZero < 0 ? 0 : intCount - firstIntZero;
    shape_.maxFrac = fracCount;
    shape_.minFrac = lastFracZero + 1;
    prefixLatin1_ = prefix_.toLatin1();
    suffixLatin1_ = suffix_.toLatin1();
}

QString DigitMask::Format(double x) const {
    return text(x, 15);
}

QString DigitMask::FormatSng(float x) const {
    return text(double(x), 7);
}

void DigitMask::Append(NumberBytes& out, double x) const {
    append(out, x, 15);
}

void DigitMask::AppendSng(NumberBytes& out, float x) const {
    append(out, double(x), 7);
}

// The view returned points into buf or general, so both must outlive its use; the callers keep
// them as locals beside it. A negative count from WriteShapedDigits selects the general way.
QLatin1StringView DigitMask::digits(double x, int p, char* buf, NumberBytes& general) const {
    const int n = WriteShapedDigits(buf, x, p, shape_);
    if (n >= 0) {
        return QLatin1StringView(buf, n);
    }
    AppendShapedDigitsGeneral(general, x, p, shape_);
    return QLatin1StringView(general.constData(), general.size());
}

QString DigitMask::text(double x, int p) const {
    if (mask_.isEmpty() || !std::isfinite(x)) {
        return General(x, p);
    }
    // A mask with neither placeholder nor point is all literal text and is returned as it stands,
    // without even a sign for negative values.
    if (!digits_ && !shape_.point) {
        return mask_;
    }
    char buf[ShapedDigitsCapacity];
    NumberBytes general;
    QString out;
    // The sign is written here, from x itself, and stands before the prefix: -5 under "A0" gives
    // "-A5".
    if (x < 0) {
        out += u'-';
    }
    out += prefix_;
    out += digits(x, p, buf, general);
    out += suffix_;
    return out;
}

void DigitMask::append(NumberBytes& out, double x, int p) const {
    // These are the special cases of text, which settles them; the two conditions must stay in
    // step, or Append and Format would differ.
    if (mask_.isEmpty() || !std::isfinite(x) || (!digits_ && !shape_.point)) {
        const QByteArray t = text(x, p).toLatin1();
        out.append(t.constData(), t.size());
        return;
    }
    char buf[ShapedDigitsCapacity];
    NumberBytes general;
    if (x < 0) {
        out.append('-');
    }
    if (!prefixLatin1_.isEmpty()) {
        out.append(prefixLatin1_.constData(), prefixLatin1_.size());
    }
    const QLatin1StringView d = digits(x, p, buf, general);
    out.append(d.data(), d.size());
    if (!suffixLatin1_.isEmpty()) {
        out.append(suffixLatin1_.constData(), suffixLatin1_.size());
    }
}

QString LTrim(const QString& text) {
    qsizetype b = 0;
    while (b < text.size() && text[b] == u' ') {
        ++b;
    }
    return text.mid(b);
}

QString RTrim(const QString& text) {
    qsizetype e = text.size();
    while (e > 0 && text[e - 1] == u' ') {
        --e;
    }
    return text.left(e);
}

QString Trim(const QString& text) {
    return LTrim(RTrim(text));
}

QString& NormalizzaSepDec(QString& text) {
    // Only the first comma changes: "1,234,5" becomes "1.234,5", which Val reads as 1.234.
    const qsizetype p = text.indexOf(u',');
    if (p >= 0) {
        text[p] = u'.';
    }
    return text;
}

QString NormalizzaSepDec(const QString& text) {
    QString copy = text;
    // The copy is not const, so this picks the in-place overload and does not call itself.
    return NormalizzaSepDec(copy);
}

} // namespace core
