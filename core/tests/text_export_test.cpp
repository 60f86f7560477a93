// The column separator, aligned frequency texts and the report header copy of text exports.

#include "core/globals.h"
#include "core/number_text.h"
#include "core/text_export.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <random>
#include <vector>

namespace core {
namespace {

// Options 0, 1 and 2 are the defined ones; 3 and -1 stand for damaged settings on either side of
// that range and must fall back to TAB. DetSeparatoreTXT reads the global record at each call, so
// changing the option inside the loop is enough.
TEST(TextExport, SeparatorFollowsTheExportOption) {
    const struct {
        int16_t opzione;
        const char* separatore;
    } casi[] = {{0, "\t"}, {1, ","}, {2, ";"}, {3, "\t"}, {-1, "\t"}};
    for (const auto& c : casi) {
        g::ParStandRec.SeparatoreTXT = c.opzione;
        EXPECT_EQ(DetSeparatoreTXT(), QString::fromLatin1(c.separatore)) << c.opzione;
    }
    // The option lives in a global record shared by the whole test program, so it goes back to TAB
    // for whatever runs next.
    g::ParStandRec.SeparatoreTXT = 0;
}

// Reference 1000 has four integer digits, so 30 gets 4 - 2 = 2 blanks and 0.12345679 gets 3. The
// blanks are counted after rounding: 30.999999999 becomes 31 and is padded as a two-digit number.
// References 9999999 and 10000000 lie on either side of the last width, 7, after which no padding
// is asked for; a negative reference counts as one digit.
TEST(TextExport, FrequencyIsPaddedToTheReferenceIntegerWidth) {
    const struct {
        float riferimento;
        double frequenza;
        const char* testo;
    } casi[] = {
        {1000, 30, "  30"},
        {1000, 999.5, " 999.5"},
        {9.5f, 3.25, "3.25"},
        {1000, 150.005, " 150.005"},
        {1000, 0.123456789, "   0.12345679"},
        {18000, 0.00001, "    0.00001"},
        {9999999, 1, "      1"},
        {10000000, 30, "30"},
        {-5, 3, "3"},
        {9, 150, "150"},
        {1000, 30.999999999, "  31"},
    };
    for (const auto& c : casi)
        EXPECT_EQ(AllineaFreqTXT(c.riferimento, c.frequenza), QString::fromLatin1(c.testo))
            << c.riferimento << " " << c.frequenza;
}

// AggiungiFreqTXT has a digit-by-digit path for values from 0 to below 10^7 and a mask path for
// the rest. Both must give the text of the plain definition, so a change to the fast path is
// checked here against an independent calculation.
TEST(TextExport, FrequencyIsTheFormatOfItsValueRoundedToEightDecimals) {
    // The definition: Format of the value rounded to 8 decimals, without a trailing point; a
    // reference below 10 asks for no blanks. Halves at the 8th and 9th decimal, carries,
    // values near 10^7 MHz where the digits run out, and random steps of an export.
    const auto definizione = [](double f) {
        // The mask keeps its point when no decimals follow, so 30 comes out as "30." and the last
        // character has to go.
        QString t = Format(RoundDecimals(f, 8), QStringLiteral("0.########"));
        if (t.endsWith(QLatin1Char('.')))
            t.chop(1);
        return t;
    };
    // Negative values and those from 10^7 up leave the fast path, while -0.0 stays in it because
    // it compares equal to 0. Values just under 10^7 test the carry across the limit between the
    // two paths.
    std::vector<double> valori = {0,
                                  -0.0,
                                  1e-9,
                                  5e-9,
                                  0.000000005,
                                  0.000000015,
                                  0.000000025,
                                  0.1,
                                  0.3,
                                  10.001,
                                  30.999999995,
                                  30.999999985,
                                  99.999999995,
                                  1000.00000001,
                                  9999999.99999999,
                                  9999999.999999995,
                                  10000000,
                                  10000000.00000001,
                                  123456789.125,
                                  1e15,
                                  -3.25,
                                  -0.000000004};
    // The fixed seed makes every run test the same values, so a failure can be repeated. Starts
    // lie below 10000 MHz on whole kHz, and start + step x index brings in the binary rounding
    // errors of a computed sweep.
    std::mt19937_64 random(7);
    for (int i = 0; i < 100000; ++i) {
        const double start = double(random() % 10000000) / 1000;
        const double step = double(random() % 1000000) / 1e9;
        valori.push_back(start + step * double(random() % 1000000));
    }
    // ASSERT stops at the first mismatch; with over 100000 values, EXPECT could flood the log.
    for (const double f : valori)
        ASSERT_EQ(AllineaFreqTXT(5, f), definizione(f)) << f;
}

// The floor test is offset / 100 + level + 107 <= -70. With offset -10700 the first and last terms
// cancel and the level itself is compared with -70; with offset 0 the limit becomes -177. The
// pairs -70 / -69.99 and -177 / -176.99 check that the limit itself is floored and the next
// hundredth is not.
TEST(TextExport, LevelHasTheBlanksOfItsMagnitudeOrTheFloorMark) {
    constexpr float DbuV = -10700; // offset of dBµV to dBm
    const struct {
        float livello;
        float offset;
        bool noThreshold;
        const char* testo;
    } casi[] = {
        {-123.45f, 0, false, "-123.45"},
        {-100, 0, false, "-100.00"},
        {-12.34f, 0, false, " -12.34"},
        {-10, 0, false, " -10.00"},
        {-1.23f, 0, false, "  -1.23"},
        {0, 0, false, "   0.00"},
        {1.23f, 0, false, "   1.23"},
        {10, 0, false, "  10.00"},
        {12.34f, 0, false, "  12.34"},
        {100, 0, false, " 100.00"},
        {123.45f, 0, false, " 123.45"},
        // -70 dBµV is the floor, in whatever unit the offset names.
        {-70, DbuV, false, "---"},
        {-69.99f, DbuV, false, " -69.99"},
        {-177, 0, false, "---"},
        {-176.99f, 0, false, "-176.99"},
        // A value that is no level, and the switch, are never floored.
        {-500, -1000, false, "-500.00"},
        {-177, 0, true, "-177.00"},
        // A Single keeps its own decimals: 2.675 is not 2.67499995.
        {2.675f, 0, false, "   2.68"},
    };
    for (const auto& c : casi)
        EXPECT_EQ(AllineaLivTXT(c.livello, c.offset, c.noThreshold).toStdString(), c.testo)
            << c.livello << " offset " << c.offset;
}

TEST(TextExport, FixedFieldIsTrimmedThenCutAtItsFirstNul) {
    const QChar nul(0);
    const struct {
        QString campo;
        QString testo;
    } casi[] = {
        {QStringLiteral("  Rel. SW 2.49   "), QStringLiteral("Rel. SW 2.49")},
        {QString(10, nul), QString()},
        {QStringLiteral("AB") + QString(8, nul), QStringLiteral("AB")},
        // Blanks before the NUL stay: the trim comes first.
        {QStringLiteral(" AB ") + nul + QStringLiteral("x "), QStringLiteral("AB ")},
        {QString(), QString()},
    };
    for (const auto& c : casi)
        EXPECT_EQ(TagliaAlChr0(c.campo), c.testo) << c.campo.toStdString();
}

// The mask sets a minimum, not a fixed width: 45 is filled up to "045" while 1200 keeps its four
// digits. The three blanks do not shrink, so a four-digit position makes the text one character
// longer.
TEST(TextExport, PositionsHaveThreeBlanksAndAtLeastThreeDigits) {
    EXPECT_EQ(FormattaPosMTTXT(45), QStringLiteral("   045"));
    EXPECT_EQ(FormattaPosMTTXT(1200), QStringLiteral("   1200"));
    EXPECT_EQ(FormattaPosMTTXT(0), QStringLiteral("   000"));
}

// Gives each test its own empty temporary folder as DirBase, so a header written by one test is
// not found by the next. The folder is deleted with the fixture.
class HeaderCopy : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        // The program joins DirBase and file names directly, so the slash has to be part of it.
        g::DirBase = dir.path() + "/";
    }
    // Opening with WriteOnly truncates, so a later call replaces the earlier header completely.
    // The file is closed when f goes out of scope, which puts the bytes on disk before copy()
    // reads them.
    void writeHeader(const QString& name, const QByteArray& bytes) {
        QFile f(g::DirBase + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    /// What the copy appends after a text already in the file.
    QByteArray copy() {
        // These eight bytes stand for report text already written; Append makes the copy start
        // behind them, and mid(8) removes them again.
        QByteArray bytes = "before\r\n";
        QBuffer out(&bytes);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Append));
        CopiaHeaderTXT(out);
        return bytes.mid(8);
    }
    QTemporaryDir dir;
};

// Both cases return before anything is written, so not even the separating line appears.
TEST_F(HeaderCopy, MissingOrEmptyHeaderWritesNothing) {
    EXPECT_EQ(copy(), QByteArray());
    writeHeader("Header.TXT", "");
    EXPECT_EQ(copy(), QByteArray());
}

// The first two cases show that a missing final line end makes no difference. An empty last line
// already sets the header apart, so the third case gets no extra line. A lone CR ends a line but a
// lone LF does not, and byte B5 passes through without any code page conversion.
TEST_F(HeaderCopy, LinesEndInCrLfAndANonEmptyLastLineIsSetApart) {
    const struct {
        QByteArray header;
        QByteArray copia;
    } casi[] = {
        {"Lab\r\nRoom 2", "Lab\r\nRoom 2\r\n\r\r\n"},
        {"Lab\r\nRoom 2\r\n", "Lab\r\nRoom 2\r\n\r\r\n"},
        {"Lab\r\n\r\n", "Lab\r\n\r\n"},
        {"Lab\rA\nB\r\n", "Lab\r\nA\nB\r\n\r\r\n"},
        {"\xb5V\r\n", "\xb5V\r\n\r\r\n"},
    };
    for (const auto& c : casi) {
        writeHeader("Header.TXT", c.header);
        EXPECT_EQ(copy(), c.copia) << c.header.toStdString();
    }
}

// On a file system that tells case apart, opening "Header.TXT" directly would miss this file; the
// copy has to search the folder for the name.
TEST_F(HeaderCopy, HeaderIsFoundWhateverTheCaseOfItsName) {
    writeHeader("HEADER.txt", "Lab");
    EXPECT_EQ(copy(), QByteArray("Lab\r\n\r\r\n"));
}

} // namespace
} // namespace core
