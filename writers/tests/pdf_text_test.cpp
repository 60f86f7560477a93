/*
 * Checks the small text helpers behind PDF output: numbers, escaped strings, resource names,
 * ASCII85 data, dates and generated file names. The larger tests run a table of inputs and
 * expected texts through one helper and print the input on a mismatch. Expectations are exact, so
 * a change in rounding, padding or letter case fails here. The tests share no fixture; the process
 * locale is the one global state touched, and the test that changes it puts it back.
 */
#include "writers/ascii85.h"
#include "writers/pdf_info.h"
#include "writers/pdf_text.h"

#include <QTimeZone>
#include <clocale>
#include <gtest/gtest.h>

namespace writers {
namespace {

TEST(NumberText, ShortestTextOfThreeDecimals) {
    // Trailing zeros go only after the point: 1.9999 rounds to 2.000 and becomes "2", while 1e9
    // keeps its zeros. A negative value that rounds to zero loses its sign. 0.5625 is an exact
    // binary tie and goes to the even digit, 0.562.
    const std::pair<double, const char*> cases[] = {
        {595.2f, "595.2"},
        {842, "842"},
        {28.34646, "28.346"},
        {595.2756, "595.276"},
        {0.5, "0.5"},
        {12, "12"},
        {-12.25, "-12.25"},
        {-0.0004, "0"},
        {-0.0001f, "0"},
        {0, "0"},
        {1e9, "1000000000"},
        {0.5625, "0.562"},
        {283.46457f, "283.465"},
        {1.9999, "2"},
        {-1.9999, "-2"},
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(NumberText(value), QByteArray(text)) << value;
    EXPECT_EQ(NumberText(2.5, 0), QByteArray("2"));
    EXPECT_EQ(NumberText(3.5, 0), QByteArray("4"));
    EXPECT_EQ(NumberText(std::numeric_limits<double>::infinity()), QByteArray("0"));
}

TEST(NumberText, PointWhateverTheLocale) {
    // Copied into a string because a later setlocale call may overwrite the buffer behind the
    // returned pointer.
    const std::string before = std::setlocale(LC_ALL, nullptr);
    if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr)
        GTEST_SKIP() << "no comma locale on this machine";
    EXPECT_EQ(NumberText(28.34646), QByteArray("28.346"));
    // Reached even after a mismatch, since EXPECT_EQ does not return; an ASSERT above would leave
    // the comma locale set for later tests.
    std::setlocale(LC_ALL, before.c_str());
}

TEST(EscapeText, OnlyBackslashAndParenthesesAreEscaped) {
    const std::pair<QString, QString> cases[] = {
        {"a(b)\\c", "a\\(b\\)\\\\c"},
        {"", ""},
        {"\\(", "\\\\\\("},
        {"))", "\\)\\)"},
        {"line\rbreak\n<>/%", "line\rbreak\n<>/%"},
    };
    for (const auto& [text, escaped] : cases)
        EXPECT_EQ(EscapeText(text), escaped) << text.toStdString();
}

TEST(ResourceName, OnlyPlainLettersAndDigits) {
    EXPECT_TRUE(IsResourceName("Fnt1"));
    EXPECT_TRUE(IsResourceName("Img2"));
    for (const char* bad : {"", "F 1", "F/1", "F1 Tf (x) Tj", "F(1)", "F#20", "F\r1", "F\xe9"})
        EXPECT_FALSE(IsResourceName(bad)) << bad;
    // All letters are valid here, so length alone causes the refusal.
    EXPECT_FALSE(IsResourceName(QByteArray(128, 'a')));
}

TEST(Ascii85, GroupsOfFourInBase85) {
    // A short last group of n bytes gives n + 1 characters: "abc" becomes four, a single zero byte
    // "!!". Zero bytes need the counted constructor, as a literal would end at the first one.
    const std::pair<QByteArray, QByteArray> cases[] = {
        {"abc", "@:E^~>"},
        {QByteArray(4, '\0'), "z~>"},
        {QByteArray(1, '\0'), "!!~>"},
        {{}, "~>"},
        {"Man ", "9jqo^~>"},
        {QByteArray(8, '\0') + "a", "zz@/~>"},
        {QByteArray(4, '\xff'), "s8W-!~>"},
        // A zero group that is short is not "z".
        {QByteArray(3, '\0'), "!!!!~>"},
    };
    for (const auto& [bytes, text] : cases)
        EXPECT_EQ(ASCII85EncodeBytes(bytes), text) << bytes.toHex().toStdString();
}

TEST(CreationDate, LocalTimeWithItsOwnZone) {
    const QDate day(2026, 3, 7);
    const QTime time(7, 5, 9);
    // Offsets are seconds east of UTC; -19800 must split into 05 and 30 after the sign is taken
    // off.
    const std::pair<int, const char*> cases[] = {
        {0, "D:20260307070509Z"},
        {3600, "D:20260307070509+01'00'"},
        {-5 * 3600 - 1800, "D:20260307070509-05'30'"},
        {5 * 3600 + 45 * 60, "D:20260307070509+05'45'"},
    };
    for (const auto& [offset, text] : cases) {
        const QDateTime local(day, time, QTimeZone(offset));
        EXPECT_EQ(CreationDateText(local), QByteArray(text)) << offset;
    }
}

TEST(GeneratedFileName, HexadecimalOfDayTimeAndDigit) {
    // Day 3, 07:05:09, digit 4: the number 30705094.
    const QDateTime local(QDate(2026, 5, 3), QTime(7, 5, 9));
    EXPECT_EQ(GeneratedPdfFileName(QStringLiteral("/opt/spectrane"), local, 4),
              QStringLiteral("/opt/spectrane/~1D485C6.pdf"));
    // Largest day, time and digit: 31, 23:59:59 and 9 join to 312359599.
    const QDateTime late(QDate(2026, 5, 31), QTime(23, 59, 59));
    EXPECT_EQ(GeneratedPdfFileName(QStringLiteral("/x"), late, 9),
              QStringLiteral("/x/~") + QString::number(312359599ULL, 16).toUpper() + ".pdf");
}

} // namespace
} // namespace writers
