/*
 * Checks the helpers behind the text boxes: numeric bounds, caret restoring, frequency texts, the
 * degree and micro signs, and the keypad that fills a box. Several helpers change what they are
 * given as well as returning a result, so the tests look at the argument afterwards too. The
 * keypad tests install a scripted keypad, call ApriKeyboardTB on a box and then read the box and
 * the globals that hold the outcome.
 */
#include "core/text_entry.h"

#include "core/globals.h"
#include "core/keypad.h"
#include "platform/testing/quoted_text.h"

#include <QLineEdit>
#include <QLocale>
#include <QStringDecoder>
#include <QStringEncoder>
#include <gtest/gtest.h>

namespace {

using namespace core;

TEST(Clamps, TiesGoToTheDocumentedArgument) {
    EXPECT_EQ(MaxInt(-1, -1), -1);
    EXPECT_EQ(MaxInt(3, 7), 7);
    EXPECT_EQ(MinInt(3, 7), 3);
    EXPECT_EQ(MaxSng(2.5f, 1.0f), 2.5f);
    // Equal singles: b comes back; +0 and -0 compare equal, which shows which one it is.
    EXPECT_TRUE(std::signbit(MaxSng(0.0f, -0.0f)));
    // On a tie MaxVar and MinVar give back their first argument, whereas MaxSng gives back its
    // second.
    EXPECT_TRUE(std::signbit(MaxVar(-0.0, 0.0)));
    EXPECT_TRUE(std::signbit(MinVar(-0.0, 0.0)));
    EXPECT_EQ(MinVar(2, 5), 2);
    EXPECT_EQ(MaxVar(int16_t(2), 4.5), 4.5);
    // A bound applied as the program does it.
    EXPECT_EQ(MaxVar(MinVar(12, 10), 0), 10);
    EXPECT_EQ(MaxVar(MinVar(-3, 10), 0), 0);
    // Two 16-bit arguments give a 16-bit result, without the usual promotion to int.
    static_assert(std::is_same_v<decltype(MaxVar(int16_t(1), int16_t(2))), int16_t>);
}

// The position is held between 0 and the text length and written back to the caller: with "abcd",
// -1 becomes 0 and 10 becomes 4.
TEST(CaretRestore, ClampsAndStoresBack) {
    QLineEdit box;
    box.setText("abcd");
    int16_t pos = -1;
    RipristinaSelStartTB(box, pos);
    EXPECT_EQ(pos, 0);
    EXPECT_EQ(box.cursorPosition(), 0);
    pos = 10;
    RipristinaSelStartTB(box, pos);
    EXPECT_EQ(pos, 4);
    EXPECT_EQ(box.cursorPosition(), 4);
    pos = 2;
    RipristinaSelStartTB(box, pos);
    EXPECT_EQ(box.cursorPosition(), 2);
}

// The frequency is in MHz and is passed by reference, because the rounded value replaces it. Below
// 1 the text is in kHz: 0.00012345678 MHz is 0.12345678 kHz, shown as .1235 without a leading zero
// and stored as 0.0001235.
TEST(FrequencyText, RoundsStoresBackAndPicksTheUnit) {
    const struct {
        double f;
        const char* text;
        double stored;
    } cases[] = {
        {0.15, "150 kHz", 0.15},
        {1, "1 MHz", 1},
        {0.999, "999 kHz", 0.999},
        {0.009, "9 kHz", 0.009},
        {30, "30 MHz", 30},
        {1.5, "1.5 MHz", 1.5},
        {29.12345678, "29.1234568 MHz", 29.1234568},
        {1000.1234567, "1000.123457 MHz", 1000.123457},
        {0.00012345678, ".1235 kHz", 0.0001235},
        {-0.5, "-500 kHz", -0.5},
    };
    for (const auto& c : cases) {
        double f = c.f;
        EXPECT_EQ(FormattaFreqMHzkHz(f), c.text) << c.f;
        EXPECT_DOUBLE_EQ(f, c.stored) << c.f;
    }
    float fs = 29.12345678f;
    EXPECT_EQ(FormattaFreqMHzkHz(fs), "29.123457 MHz");
    EXPECT_EQ(fs, 29.123457f);
    // The single nearest to 0.15 is not exactly 0.15; rounding keeps the stray digits out of the
    // text.
    float small = 0.15f;
    EXPECT_EQ(FormattaFreqMHzkHz(small), "150 kHz");
}

TEST(FrequencyText, SameUnderACommaLocale) {
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
    double f = 1.5;
    const QString mhz = FormattaFreqMHzkHz(f);
    double k = 0.0125;
    const QString khz = FormattaFreqMHzkHz(k);
    // The default locale belongs to the whole process, so it is put back for the other tests.
    QLocale::setDefault(before);
    EXPECT_EQ(mhz, "1.5 MHz");
    EXPECT_EQ(khz, "12.5 kHz");
}

TEST(Signs, Windows1252HasBoth) {
    EXPECT_EQ(DetSimboloGradi(), QString::fromUtf8("°"));
    EXPECT_EQ(DetSimboloMicro(), QString::fromUtf8("µ"));
}

// A double-byte code page, where 129 is a lead byte that does not survive a round trip alone.
QByteArray ToShiftJis(const QString& t) {
    return QStringEncoder("Shift_JIS").encode(t);
}
QString FromShiftJis(const QByteArray& b) {
    return QStringDecoder("Shift_JIS").decode(b);
}
// A single-byte page without the signs.
QByteArray ToAscii(const QString& t) {
    return t.toLatin1();
}
// A lone byte from 128 up decodes to a question mark, so neither sign can come back from its code
// on this page.
QString FromAscii(const QByteArray& b) {
    return b.size() == 1 && uchar(b[0]) >= 128 ? QStringLiteral("?") : QString::fromLatin1(b);
}

// In Shift_JIS the bytes 181 and 176 are half-width Japanese characters, so they do not decode to
// the signs and the caller's replacement is returned. The encoder is checked first because a Qt
// build may lack it, and the fallback would then prove nothing.
TEST(Signs, FallBackOnOtherCodePages) {
    ASSERT_TRUE(QStringEncoder("Shift_JIS").isValid());
    EXPECT_EQ(SignForCodePage(181, u'\u00B5', "u", ToShiftJis, FromShiftJis), "u");
    EXPECT_EQ(SignForCodePage(176, u'\u00B0', QString(QChar(7)), ToShiftJis, FromShiftJis),
              QString(QChar(7)));
    EXPECT_EQ(SignForCodePage(181, u'\u00B5', "u", ToAscii, FromAscii), "u");
}

/// Answers the keypad with a scripted entry and notes what it was asked.
class FakeKeypad : public Keypad {
public:
    // The first member of the answer is true when the keypad is left without a value; the second
    // is the number entered.
    explicit FakeKeypad(KeypadEntry answer) : answer_(answer) {}
    KeypadEntry Show(int16_t layoutCode, QWidget* parent) override {
        ++shown;
        layout = layoutCode;
        this->parent = parent;
        return answer_;
    }
    int shown = 0;
    int16_t layout = -99;
    QWidget* parent = nullptr;

private:
    KeypadEntry answer_;
};

class KeypadCall : public ::testing::Test {
protected:
    // The keypads are locals of the test bodies and are already gone here, so the registered
    // pointer must be cleared.
    void TearDown() override { setKeypad(nullptr); }
    QLineEdit box;
};

TEST_F(KeypadCall, WritesTheValueAsTextAndRaisesTheChange) {
    FakeKeypad pad({false, 0.5f});
    setKeypad(&pad);
    box.setText("12");
    int changes = 0;
    // Counts the writes to the box: the value has to arrive in a single change.
    QObject::connect(&box, &QLineEdit::textChanged, [&] { ++changes; });
    EXPECT_TRUE(ApriKeyboardTB(box, 2));
    EXPECT_EQ(pad.shown, 1);
    EXPECT_EQ(pad.layout, 2);
    EXPECT_EQ(pad.parent, &box);
    EXPECT_EQ(TipoTastiera, 2);
    EXPECT_EQ(ValoreTastiera, 0.5f);
    EXPECT_EQ(UscitaSenzaValore, False);
    EXPECT_EQ(box.text(), "0.5");
    EXPECT_EQ(changes, 1);

    FakeKeypad big({false, 3e7f});
    setKeypad(&big);
    ApriKeyboardTB(box, 0);
    EXPECT_EQ(box.text(), "3E+07");
}

// -1 is also what ValoreTastiera holds after a cancelled keypad, so UscitaSenzaValore, and not the
// number, tells the two apart.
TEST_F(KeypadCall, AnEnteredMinusOneIsWrittenLikeAnyValue) {
    FakeKeypad pad({false, -1.0f});
    setKeypad(&pad);
    box.setText("12.5");
    EXPECT_TRUE(ApriKeyboardTB(box, 3));
    EXPECT_EQ(UscitaSenzaValore, False);
    EXPECT_EQ(box.text(), "-1");
}

// Both ways of getting no value return false and keep the text. The scripted 42 must not reach
// ValoreTastiera, and with no keypad installed the requested layout, 7, is still stored.
TEST_F(KeypadCall, NoValueOrNoKeypadLeavesTheBox) {
    box.setText("12.5");
    FakeKeypad pad({true, 42.0f});
    setKeypad(&pad);
    EXPECT_FALSE(ApriKeyboardTB(box, 1));
    EXPECT_EQ(pad.shown, 1);
    EXPECT_EQ(UscitaSenzaValore, True);
    EXPECT_EQ(ValoreTastiera, -1.0f) << "the value of a cancelled keypad is never used";
    EXPECT_EQ(box.text(), "12.5");

    setKeypad(nullptr);
    EXPECT_FALSE(ApriKeyboardTB(box, 7));
    EXPECT_EQ(TipoTastiera, 7);
    EXPECT_EQ(UscitaSenzaValore, True);
    EXPECT_EQ(box.text(), "12.5");
}

} // namespace
