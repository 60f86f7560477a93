#pragma once

// The one place where a number becomes text or a text becomes a number, with the rules of the
// Basic run time the files, commands and grids were made with. Nothing here depends on the C or
// the Qt locale: the decimal separator is always ".".

#include "core/decimal_digits.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <optional>

namespace core {

/// x rounded to a whole number, a half going to the even neighbour (0.5 -> 0, 1.5 -> 2,
/// -2.5 -> -2): the rounding of CInt and CLng.
double RoundHalfEven(double x);

/// Basic's Round(x, decimals): x rounded to that many decimals, a half to the even neighbour
/// of the scaled value.
double RoundDecimals(double x, int decimals);

/// CInt: rounded half to even; empty when the result lies outside -32768..32767 or x is not a
/// number (where the run time raised its overflow error).
std::optional<int16_t> CInt(double x);
/// CLng: as CInt, for -2147483648..2147483647.
std::optional<int32_t> CLng(double x);
/// CInt, or fallback where CInt overflows.
int16_t CIntOr(double x, int16_t fallback);
int32_t CLngOr(double x, int32_t fallback);

/// CSng: x rounded to the nearest single; beyond the single range the result is an infinity.
float CSng(double x);

/// Basic's Val: the number at the start of the text. Blanks, tabs and line feeds are skipped
/// wherever they stand; then an optional sign, digits, one ".", and an exponent "E" or "D" with
/// optional sign; or "&H" (hexadecimal) or "&O" (octal) digits, read as an Integer when they
/// fit in 16 bits (&HFFFF is -1) and as a Long when they fit in 32. Reading stops at the first
/// character that does not fit; a text without a number gives 0. A decimal number beyond the
/// double range gives an infinity of its sign (the run time raised overflow), a hexadecimal or
/// octal one beyond 32 bits gives 0.
double Val(const QString& text);

/// The default text of a Single (CStr): at most 7 significant digits, trailing zeros dropped,
/// no digit before the point below 1 (".5", "-.25"), exponent form with a sign and at least two
/// exponent digits when the decimal exponent is 7 or more or below -4 ("3E+07",
/// "1.234568E+07", "1.5E-05"; but "1234567" and ".0001").
QString StrSng(float x);
/// The default text of a Double: as StrSng with 15 significant digits; exponent form from
/// 1E+15 up and below 1E-04 (the general format of the conversion routine of the run time).
QString StrDbl(double x);
/// The same texts with a digit before a leading point ("0.5", "-0.25"), as CStr writes them
/// under the usual regional settings; receiver commands take this form.
QString CStrSng(float x);
QString CStrDbl(double x);
/// CStrSng's 7 significant digits of a value worked out in double, so that the quotient of a
/// single is not rounded to a single a second time (999900032 / 1000 gives "999900").
QString CStrSngDaDbl(double x);
/// A number as it was written, for values the operator typed or a receiver reported when a text
/// shows them back: the digits of StrSng (7 significant) or StrDbl (15), never in exponent form,
/// with a digit before the point ("0.00001", "30.1", "30000000", "-0.25").
QString TestoNumeroSng(float x);
QString TestoNumeroDbl(double x);
/// The value a Single stands for as its text reads (Val of its 7 digits): a step of 0.1 MHz that
/// a receiver reported as a Single counts as exactly 0.1, so that frequencies worked out from it
/// carry no noise of the binary Single (1.40000001 for 1.4).
double ValoreTestoSng(float x);
/// A whole number in decimal, "-" when negative.
QString StrInt(long long x);

/// Str$: the default text with a leading blank in place of the sign for values of 0 or more
/// (" 5", "-5", " .5").
QString StrNumSng(float x);
QString StrNumDbl(double x);
QString StrNumInt(long long x);

/// Basic's Format(x, mask) for digit masks: an optional literal prefix, digit placeholders "0"
/// (always a digit) and "#" (a digit only when significant), at most one ".", and a literal
/// suffix ("0.000000 MHz"). Integer digits beyond the placeholders are all written ("000" of
/// 1200 is "1200"); a mask without "0" before the point writes no digit there below 1 (".00"
/// of 0.25 is ".25"); decimals marked "#" are dropped when they are trailing zeros ("0.0#" of
/// 1.5 is "1.5"); the point is written whenever the mask has one ("0." of 2 is "2.").
/// The value is taken as its 15-digit decimal text and rounded there, a half away from zero
/// (2.5 -> "3", 1.005 -> "1.01"), as Format does. A negative value keeps its sign even when it
/// rounds to zero (-0.001 with "0.00" is "-0.00"), as Format does. An empty mask gives StrDbl.
/// The point is always ".", whatever the locale. For a Single field use FormatSng.
QString Format(double x, const QString& mask);
/// Format of a Single: the value is taken as its 7-digit decimal text (2.675 stays 2.675).
QString FormatSng(float x, const QString& mask);

/// A mask of Format parsed once, for writers that format many values with the same mask.
class DigitMask {
public:
    explicit DigitMask(const QString& mask);
    /// Format(x, mask) and FormatSng(x, mask).
    QString Format(double x) const;
    QString FormatSng(float x) const;
    /// The same texts appended to out as Latin-1 bytes, without a QString in between; a
    /// character of the mask's literal text beyond Latin-1 becomes "?".
    void Append(NumberBytes& out, double x) const;
    void AppendSng(NumberBytes& out, float x) const;

private:
    /// The digits of x under the mask, written into buf (ShapedDigitsCapacity characters) or,
    /// where the fast way does not hold them, into general.
    QLatin1StringView digits(double x, int p, char* buf, NumberBytes& general) const;
    QString text(double x, int p) const;
    void append(NumberBytes& out, double x, int p) const;

    QString mask_;
    QString prefix_;
    QString suffix_;
    QByteArray prefixLatin1_;
    QByteArray suffixLatin1_;
    DigitShape shape_;
    bool digits_ = false;
};

/// Basic's Trim, LTrim and RTrim: only blanks (code 32) go, not tabs or line breaks.
QString Trim(const QString& text);
QString LTrim(const QString& text);
QString RTrim(const QString& text);

/// Replaces the first "," by "." in place and returns the text: applied to every text before it
/// is read as a number, and to number texts made with the locale's separator.
QString& NormalizzaSepDec(QString& text);
/// The same on a copy, for texts that must stay as they are.
QString NormalizzaSepDec(const QString& text);

} // namespace core
