#include "platform/win1252.h"

#include <gtest/gtest.h>

using platform::FromAnsi;
using platform::ToAnsi;

TEST(Win1252, EveryByteSurvivesTheRoundTrip) {
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(static_cast<char>(b));
    const QString text = FromAnsi(all);
    ASSERT_EQ(text.size(), 256);
    EXPECT_EQ(ToAnsi(text), all);
}

TEST(Win1252, MapsTheCodePage) {
    struct Case {
        unsigned char byte;
        char16_t unicode;
    };
    const Case cases[] = {
        {0x41, u'A'},
        {0x80, u'\u20AC'},
        {0x8A, u'\u0160'},
        {0x9F, u'\u0178'},
        {0xB0, u'\u00B0'},
        {0xB5, u'\u00B5'},
        {0xFF, u'\u00FF'},
        // Unassigned codes keep their value as C1 controls.
        {0x81, u'\u0081'},
        {0x8D, u'\u008D'},
        {0x8F, u'\u008F'},
        {0x90, u'\u0090'},
        {0x9D, u'\u009D'},
    };
    for (const Case& c : cases) {
        const QByteArray byte(1, static_cast<char>(c.byte));
        EXPECT_EQ(FromAnsi(byte), QString(QChar(c.unicode))) << int(c.byte);
        EXPECT_EQ(ToAnsi(QString(QChar(c.unicode))), byte) << int(c.byte);
    }
}

TEST(Win1252, CharactersOutsideThePageBecomeQuestionMarks) {
    // U+0080 is not the euro's byte: 0x80 is taken by the euro sign itself.
    EXPECT_EQ(ToAnsi(QString::fromUtf16(u"a\u0080b\u4E2Dc")), QByteArray("a?b?c"));
    // A character beyond the basic plane is one character, so one '?'.
    EXPECT_EQ(ToAnsi(QString::fromUtf16(u"x\U0001F600y")), QByteArray("x?y"));
    EXPECT_EQ(ToAnsi(QString::fromUtf16(u"dB(\u00B5V) \u20AC5")), QByteArray("dB(\xB5V) \x80"
                                                                             "5"));
}
