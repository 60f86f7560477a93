/*
 * Checks the conversions between numbers and text: rounding to integers, reading a number from the
 * start of a text, default texts, masks and the decimal separator. The cases sit in plain
 * functions rather than in tests so that CheckAll can run them twice, first in the locale the
 * process has and then under CommaLocale. Both runs expect the same results, so a conversion that
 * leans on the locale's decimal sign fails in the second.
 */
#include "core/number_text.h"

#include "platform/testing/quoted_text.h"

#include <QLocale>
#include <clocale>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <locale>
#include <string>

namespace {

using core::Format;
using core::FormatSng;
using core::StrDbl;
using core::StrSng;
using core::Val;

constexpr double Inf = std::numeric_limits<double>::infinity();

// Halves go to the even neighbour, so 1.5 and 2.5 both give 2. The range is judged after rounding:
// 32767.5 becomes 32768 and has no value, while -32768.5 becomes -32768 and fits.
// 0.49999999999999994 must give 0; adding 0.5 and cutting would give 1, because that sum is
// rounded up to 1.0.
void CheckRounding() {
    const struct {
        double x;
        std::optional<int16_t> cint;
    } cases[] = {
        {0.5, 0},
        {1.5, 2},
        {2.5, 2},
        {-2.5, -2},
        {-0.5, 0},
        {-1.5, -2},
        {0.49999999999999994, 0},
        {3.5000001, 4},
        {32767.4, 32767},
        {32767.5, std::nullopt},
        {-32768.5, -32768},
        {-32768.6, std::nullopt},
        {std::nan(""), std::nullopt},
        {Inf, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(core::CInt(c.x), c.cint) << c.x;
    }
    EXPECT_EQ(core::CLng(2147483647.5), std::nullopt);
    // The lowest value is written as a difference because 2147483648 does not fit an int.
    EXPECT_EQ(core::CLng(-2147483648.5), -2147483647 - 1);
    EXPECT_EQ(core::CLng(100000.5), 100000);
    EXPECT_EQ(core::CIntOr(40000, -1), -1);
    EXPECT_EQ(core::RoundHalfEven(-2.5), -2.0);
    EXPECT_EQ(core::RoundDecimals(29.12345678, 7), 29.1234568);
    EXPECT_EQ(core::RoundDecimals(2.5, 0), 2.0);
    // 0.125 is the exact tie 12.5 hundredths and goes to the even 12; Format in CheckMasks turns
    // the same value into 0.13.
    EXPECT_EQ(core::RoundDecimals(0.125, 2), 0.12);
    EXPECT_EQ(core::RoundDecimals(1e300, 7), 1e300);
}

// Val reads as far as the text makes a number and gives 0 if nothing does. Blanks, tabs and line
// breaks are skipped even between digits, so "12 345 Hz" is 12345. An exponent without digits is
// ignored, as in "5e-", and a comma ends the number.
void CheckVal() {
    // Hexadecimal texts are read as signed numbers of the width they fill: &HFFFF is -1 in 16
    // bits, &H10000 is 65536, &HFFFFFFFF is -1 in 32 bits, and one digit more gives 0. In
    // "0e999999999999" the zero wins over the huge exponent.
    const struct {
        const char* text;
        double value;
    } cases[] = {
        {"12.5abc", 12.5},
        {" 1 2", 12},
        {"-.5", -0.5},
        {"1e3", 1000},
        {"1E+3x", 1000},
        {"1D2", 100},
        {"2.5e-1", 0.25},
        {"5e", 5},
        {"5e-", 5},
        {"&HFF", 255},
        {"&hff", 255},
        {"& H 1G", 1},
        {"&HFFFF", -1},
        {"&H10000", 65536},
        {"&HFFFFFFFF", -1},
        {"&H1FFFFFFFF", 0},
        {"&O17", 15},
        {"&O8", 0},
        {"&", 0},
        {"abc", 0},
        {"", 0},
        {".", 0},
        {"-", 0},
        {"1,5", 1},
        {"1.2.3", 1.2},
        {"+7", 7},
        {"- 5", -5},
        {"--5", 0},
        {"\t3\n4", 34},
        {"12 345 Hz", 12345},
        {"0.1", 0.1},
        {"150000", 150000},
        {"0003.50", 3.5},
        {"1e400", Inf},
        {"-1e400", -Inf},
        {"1e-400", 0},
        {"0e999999999999", 0},
        {"123456789012345678901234567890", 1.2345678901234568e29},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Val(QString::fromLatin1(c.text)), c.value) << c.text;
    }
}

void CheckDefaultTexts() {
    // A Single shows at most 7 digits and no zero before the point. 9999999 is still written out,
    // while 12345678 is rounded to 1.234568E+07. On the small side .0001 is plain and 1E-05 has an
    // exponent. Negative zero loses its sign.
    const struct {
        float x;
        const char* text;
    } singles[] = {
        {0.5f, ".5"},
        {-0.5f, "-.5"},
        {-0.25f, "-.25"},
        {0.0f, "0"},
        {-0.0f, "0"},
        {3e7f, "3E+07"},
        {1.5e7f, "1.5E+07"},
        {1234567.0f, "1234567"},
        {9999999.0f, "9999999"},
        {12345678.0f, "1.234568E+07"},
        {1.5e-5f, "1.5E-05"},
        {1e-5f, "1E-05"},
        {0.0001f, ".0001"},
        {0.1f, ".1"},
        {66.5f, "66.5"},
        {150000.0f, "150000"},
        {1.0f / 3.0f, ".3333333"},
        {1e38f, "1E+38"},
        {-123.25f, "-123.25"},
    };
    for (const auto& c : singles) {
        EXPECT_EQ(StrSng(c.x), QString::fromLatin1(c.text)) << c.text;
    }
    // The same rules with 15 digits, which hide the binary error of 0.1 + 0.2. The exponent starts
    // at 1E+15, so 30000000 is plain here although the Single 3e7 is not.
    const struct {
        double x;
        const char* text;
    } doubles[] = {
        {0.5, ".5"},
        {1.0 / 3.0, ".333333333333333"},
        {0.1 + 0.2, ".3"},
        {123456789012345.0, "123456789012345"},
        {1e15, "1E+15"},
        {1234567890123456.0, "1.23456789012346E+15"},
        {30000000.0, "30000000"},
        {0.0001, ".0001"},
        {0.00001, "1E-05"},
        {0.000123, ".000123"},
        {0.0000123, "1.23E-05"},
        {29.1234568, "29.1234568"},
        {1e100, "1E+100"},
        {-1.5, "-1.5"},
        {Inf, "1.#INF"},
    };
    for (const auto& c : doubles) {
        EXPECT_EQ(StrDbl(c.x), QString::fromLatin1(c.text)) << c.text;
    }
    // The CStr forms differ from the Str forms in keeping the zero before the point; the exponent
    // stays.
    EXPECT_EQ(core::CStrSng(0.5f), "0.5");
    EXPECT_EQ(core::CStrSng(-0.25f), "-0.25");
    EXPECT_EQ(core::CStrSng(3e7f), "3E+07");
    EXPECT_EQ(core::CStrDbl(0.0001), "0.0001");
    EXPECT_EQ(core::CStrDbl(12.5), "12.5");
    // The nearest Single to 999.9e6 is 999900032, so the quotient is 999900.032, which reads
    // 999900 in 7 digits. Stored in a Single first, as on the next line, it moves to 999900.0625
    // and reads 999900.1.
    EXPECT_EQ(core::CStrSngDaDbl(double(999.9e6f) / 1000.0), "999900");
    EXPECT_EQ(core::CStrSng(core::CSng(double(999.9e6f) / 1000.0)), "999900.1");
    EXPECT_EQ(core::CStrSngDaDbl(-0.5), "-0.5");
    // What the operator typed or a receiver reported, shown back as written: no exponent.
    const struct {
        // Still 7 digits, but places beyond them are filled with zeros instead of an exponent:
        // 12345678 gives 12345680.
        float x;
        const char* text;
    } writtenSingles[] = {{1e-5f, "0.00001"},    {30.1f, "30.1"},  {3e7f, "30000000"},
                          {-0.25f, "-0.25"},     {0.0f, "0"},      {12345678.0f, "12345680"},
                          {1.5e-5f, "0.000015"}, {2000.0f, "2000"}};
    for (const auto& c : writtenSingles)
        EXPECT_EQ(core::TestoNumeroSng(c.x), QString::fromLatin1(c.text)) << c.text;
    EXPECT_EQ(core::TestoNumeroDbl(0.00001), "0.00001");
    EXPECT_EQ(core::TestoNumeroDbl(0.0000123), "0.0000123");
    EXPECT_EQ(core::TestoNumeroDbl(1e15), "1000000000000000");
    EXPECT_EQ(core::TestoNumeroDbl(30.1), "30.1");
    EXPECT_EQ(core::TestoNumeroDbl(0.1 + 0.2), "0.3");
    // A Single's value as its text reads.
    EXPECT_EQ(core::ValoreTestoSng(0.1f), 0.1);
    // Widening the Single directly would carry its binary error along; the result must equal the
    // Double that its 7 digits stand for.
    EXPECT_EQ(core::ValoreTestoSng(100333.3f / 1e6f), 0.1003333);
    EXPECT_EQ(core::ValoreTestoSng(-0.5f), -0.5);
    EXPECT_EQ(core::ValoreTestoSng(1e-5f), 0.00001);
    EXPECT_EQ(core::ValoreTestoSng(3e7f), 3e7);
    EXPECT_EQ(core::ValoreTestoSng(0.0f), 0.0);
    EXPECT_EQ(core::StrInt(-5), "-5");
    // This is 2^53 + 1, which a Double cannot hold, so the text must be made from the integer
    // itself.
    EXPECT_EQ(core::StrInt(9007199254740993LL), "9007199254740993");
    // The StrNum forms keep a place for the sign: a blank when the number is not negative, the
    // minus otherwise.
    EXPECT_EQ(core::StrNumInt(5), " 5");
    EXPECT_EQ(core::StrNumInt(-5), "-5");
    EXPECT_EQ(core::StrNumDbl(0.5), " .5");
    EXPECT_EQ(core::StrNumDbl(0), " 0");
    EXPECT_EQ(core::StrNumSng(-2.0f), "-2");
}

// Unlike CInt, masks round halves away from zero: 2.5 gives 3 and -2.5 gives -3. The decimal
// digits decide, not the binary value, so 1.005 gives 1.01 although it is stored slightly below.
void CheckMasks() {
    // A 0 in the mask forces a digit and a # shows one only if needed, but the point stays, as in
    // "30.". Digits before the point are never cut: 1200 under "000" is 1200. The minus survives
    // rounding to zero, other text such as " MHz" is copied, and an empty mask gives the default
    // text.
    const struct {
        double x;
        const char* mask;
        const char* text;
    } cases[] = {
        {2.5, "0", "3"},
        {-2.5, "0", "-3"},
        {0.5, "0", "1"},
        {0.125, "0.00", "0.13"},
        {1.005, "0.00", "1.01"},
        {66.5, "0.0", "66.5"},
        {45, "000", "045"},
        {1200, "000", "1200"},
        {7, "00", "07"},
        {12.345, "00.00", "12.35"},
        {5.5, "000.00", "005.50"},
        {0.25, ".00", ".25"},
        {-0.25, ".00", "-.25"},
        {0, ".00", ".00"},
        {0.5, ".00", ".50"},
        {12.5, ".0", "12.5"},
        {1.5, "0.0#", "1.5"},
        {1.25, "0.0#", "1.25"},
        {1.234, "0.0#", "1.23"},
        {0.5, "#0.00", "0.50"},
        {5, "#0", "5"},
        {5.04, "##0.0", "5.0"},
        {2, "0.", "2."},
        {123.456, "0.000000 MHz", "123.456000 MHz"},
        {0.15, ".000000", ".150000"},
        {30, ".000000", "30.000000"},
        {30, "###.#####", "30."},
        {0.15, "###.#####", ".15"},
        {-0.001, "0.00", "-0.00"},
        {0.004, "0.0", "0.0"},
        {0.06, "0.0", "0.1"},
        {9.96, "0.0", "10.0"},
        {99.5, "0", "100"},
        {0.0004, "0.0000", "0.0004"},
        {1234.5678, "0.0000", "1234.5678"},
        {1e20, "0", "100000000000000000000"},
        {0, "0", "0"},
        {0, "#", ""},
        {12.5, "0 ", "13 "},
        {0.5, "", ".5"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Format(c.x, QString::fromLatin1(c.mask)), QString::fromLatin1(c.text))
            << c.x << " " << c.mask;
    }
    // A Single is rounded on its own 7 digits, a Double on its 15.
    EXPECT_EQ(FormatSng(2.675f, "0.00"), "2.68");
    // Widened, the Single is about 2.67499995, which 15 digits show to be below the half, while 7
    // digits read 2.675.
    EXPECT_EQ(Format(double(2.675f), "0.00"), "2.67");
}

void CheckSeparator() {
    // Only the first comma becomes a point; the second stays.
    QString text = "1,234,5";
    QString& same = core::NormalizzaSepDec(text);
    EXPECT_EQ(&same, &text);
    EXPECT_EQ(text, "1.234,5");
    QString plain = "12.5";
    EXPECT_EQ(core::NormalizzaSepDec(plain), "12.5");
    // Being const, this text cannot be changed in place: the result is a new string and the
    // original keeps its comma.
    const QString kept = "0,5";
    EXPECT_EQ(core::NormalizzaSepDec(kept), "0.5");
    EXPECT_EQ(kept, "0,5");
    EXPECT_EQ(Val(core::NormalizzaSepDec(QStringLiteral("66,5"))), 66.5);

    EXPECT_EQ(core::Trim("  a b  "), "a b");
    // Only blanks are trimmed, not tabs, although Val skips both.
    EXPECT_EQ(core::Trim("\ta\t"), "\ta\t");
    EXPECT_EQ(core::LTrim("  a "), "a ");
    EXPECT_EQ(core::RTrim("  a "), "  a");
}

// A new group of cases has to be called from here to be run under both locales.
void CheckAll() {
    CheckRounding();
    CheckVal();
    CheckDefaultTexts();
    CheckMasks();
    CheckSeparator();
}

TEST(NumberText, Cases) {
    CheckAll();
}

/// A locale whose decimal separator is "," for the C library, the C++ library and Qt, restored
/// afterwards.
class CommaLocale {
public:
    // The saved values are taken before the body changes anything. setlocale with a null name only
    // asks, and its answer is copied into a string because a later call may overwrite it.
    CommaLocale() : cLocale_(std::setlocale(LC_ALL, nullptr)), cppLocale_(), qtLocale_() {
        // Systems spell these names differently and may lack some. A failed setlocale changes
        // nothing, so the loop goes on to the first one installed.
        for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "it_IT.UTF-8", "it_IT.utf8",
                                 "fr_FR.UTF-8", "de_DE", "it_IT"}) {
            if (std::setlocale(LC_ALL, name) != nullptr) {
                cName_ = name;
                // std::locale throws for a name the C++ library does not know. That is let pass,
                // since the C library has already taken the locale.
                try {
                    std::locale::global(std::locale(name));
                } catch (const std::runtime_error&) {
                }
                break;
            }
        }
        // Qt brings its own locale data, so this works whatever the machine has installed.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    }
    ~CommaLocale() {
        std::setlocale(LC_ALL, cLocale_.c_str());
        std::locale::global(cppLocale_);
        QLocale::setDefault(qtLocale_);
    }
    /// Empty when the machine has no comma locale for the C library.
    const std::string& cName() const { return cName_; }

private:
    std::string cLocale_;
    std::locale cppLocale_;
    QLocale qtLocale_;
    std::string cName_;
};

TEST(NumberText, SameCasesUnderACommaLocale) {
    // Has to live until CheckAll is done, as its destructor puts the earlier locales back.
    CommaLocale locale;
    // These checks come first because a run without the comma in force would only repeat the test
    // above.
    ASSERT_EQ(QLocale().decimalPoint(), ",");
    ASSERT_FALSE(locale.cName().empty())
        << "no comma locale for the C library: scripts/setup generates de_DE.UTF-8";
    ASSERT_EQ(std::string(std::localeconv()->decimal_point), ",") << locale.cName();
    CheckAll();
}

} // namespace
