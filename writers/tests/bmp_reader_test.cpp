/*
 * Checks ReadBMP against bitmaps built in memory: the samples and palette it returns, the files it
 * refuses, and what it makes of damaged ones. Read wraps a byte array in a buffer, and the tests
 * look at a result that holds either an image or an error text. A refusal case is usually a good
 * file that was patched or cut. The last test feeds mutated bytes within a time limit and checks
 * sizes rather than colours.
 */
#include "bmp_files.h"

#include "writers/bmp_reader.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace writers {
namespace {

using namespace testing;

// QBuffer takes a pointer to a non-const array, so the const input is copied first. The refusal
// test looks for the name passed here in the error.
BmpReadResult Read(const QByteArray& file, bool grey = false) {
    QByteArray copy = file;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    return ReadBMP(buffer, QStringLiteral("pic.bmp"), grey);
}

TEST(BmpReader, TwentyFourBitsGiveRedGreenBlueWithoutPadding) {
    const BmpReadResult read = Read(Bmp24(3, 2));
    ASSERT_TRUE(read.image) << read.error.toStdString();
    EXPECT_EQ(read.image->Width, 3);
    EXPECT_EQ(read.image->Height, 2);
    EXPECT_EQ(read.image->BitsPerPixel, 24);
    QByteArray expected;
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            expected += Rgb(PixelColour(x, y));
    EXPECT_EQ(read.image->Pixels, expected);
    EXPECT_TRUE(read.image->Palette.isEmpty());

    const BmpReadResult grey = Read(Bmp24(3, 2), true);
    ASSERT_TRUE(grey.image);
    ASSERT_EQ(grey.image->Pixels.size(), 6);
    const QColor first = PixelColour(0, 0);
    EXPECT_EQ(uint8_t(grey.image->Pixels[0]), GreyLevel(first.red(), first.green(), first.blue()));
}

TEST(BmpReader, PaletteRowsKeepTheirPackedBytes) {
    // Width, bits, bytes kept of each row.
    const std::tuple<int, int, int> cases[] = {
        {8, 1, 1}, {33, 1, 5}, {7, 4, 4}, {5, 8, 5}, {1, 4, 1}};
    for (const auto& [width, bits, kept] : cases) {
        SCOPED_TRACE(::testing::Message() << width << " pixels of " << bits << " bits");
        const QByteArray file = BmpIndexed(width, 3, bits);
        const BmpReadResult read = Read(file);
        ASSERT_TRUE(read.image) << read.error.toStdString();
        // File rows are padded to 4 bytes, the kept ones are not: 33 pixels of 1 bit take (33 +
        // 31) / 32 * 4 = 8 bytes in the file, and 5 of them carry pixels.
        const int rowLength = (width * bits + 31) / 32 * 4;
        QByteArray expected;
        for (int y = 0; y < 3; ++y)
            expected += file.mid(54 + 4 * (1 << bits) + y * rowLength, kept);
        EXPECT_EQ(read.image->Pixels, expected);
        // The file holds four bytes a palette entry and the image three, so 4 bits mean 64 bytes
        // there and 48 here.
        ASSERT_EQ(read.image->Palette.size(), 3 * (1 << bits));
        const int last = (1 << bits) - 1;
        EXPECT_EQ(read.image->Palette.mid(3 * last, 3), Rgb(PaletteColour(last)));
        EXPECT_EQ(Read(file, true).image->Palette.size(), 1 << bits);
    }
}

TEST(BmpReader, GreyLevels) {
    // 100 of one colour shows its weight in hundredths: 33, 59 and 11. A red of 50 comes to 16.5
    // and must give 16, not 17.
    const std::tuple<int, int, int, int> cases[] = {
        {255, 255, 255, 255}, // 263 by the weights, kept to a byte
        {0, 0, 0, 0},         {100, 0, 0, 33}, {0, 100, 0, 59},
        {0, 0, 100, 11},      {50, 0, 0, 16},  {1, 1, 1, 1},
    };
    for (const auto& [red, green, blue, grey] : cases)
        EXPECT_EQ(GreyLevel(uint8_t(red), uint8_t(green), uint8_t(blue)), grey)
            << red << " " << green << " " << blue;
}

TEST(BmpReader, BadFilesAreRefusedWithTheirName) {
    const auto with = [](QByteArray file, int at, uint32_t value, int size) {
        PutLE(file, at, value, size);
        return file;
    };
    const QByteArray good = Bmp24(3, 2);
    // The offsets are those of the BMP headers: 10 pixel offset, 14 header size, 18 width, 22
    // height, 28 bits per pixel, 30 compression. In the huge case each side is just below the
    // refused 32769, but together they ask for 32768 * 32768 * 3 = 3221225472 bytes, more than a
    // signed 32-bit count holds.
    const std::pair<const char*, QByteArray> cases[] = {
        {"no signature", with(good, 0, 'X', 1)},
        {"empty", QByteArray()},
        {"headers only", good.left(20)},
        {"16 bits", with(good, 28, 16, 2)},
        {"32 bits", with(good, 28, 32, 2)},
        {"0 bits", with(good, 28, 0, 2)},
        {"compressed", with(good, 30, 1, 4)},
        {"other header", with(good, 14, 108, 4)},
        {"width 0", with(good, 18, 0, 4)},
        {"top-down", with(good, 22, uint32_t(-2), 4)},
        {"too wide", with(good, 18, 32769, 4)},
        {"too high", with(good, 22, 32769, 4)},
        {"huge", with(with(good, 18, 32768, 4), 22, 32768, 4)},
        {"offset past the end", with(good, 10, uint32_t(good.size()), 4)},
        {"offset far out", with(good, 10, 0xFFFFFFF0u, 4)},
        {"a row missing", good.left(good.size() - 12)},
    };
    for (const auto& [what, file] : cases) {
        const BmpReadResult read = Read(file);
        EXPECT_FALSE(read.image) << what;
        EXPECT_TRUE(read.error.contains(QLatin1String("pic.bmp"))) << what;
    }
    // Writing 0, no compression, with the same helper still gives an image, so the patching itself
    // isn't what gets a file refused.
    EXPECT_TRUE(Read(with(good, 30, 0, 4)).image);
}

TEST(BmpReader, ShortLastRowIsCompletedWithZeros) {
    const QByteArray good = Bmp24(3, 2);
    // The file keeps blue first, so blue is what a 5-byte cut leaves of the last pixel, and it
    // lands third in the result. Losing the whole 12-byte row is refused instead.
    const BmpReadResult read = Read(good.left(good.size() - 5));
    ASSERT_TRUE(read.image) << read.error.toStdString();
    EXPECT_EQ(read.image->Pixels.left(15), Read(good).image->Pixels.left(15));
    // The cut took the padding and the green and red of the last pixel.
    EXPECT_EQ(read.image->Pixels.mid(15), Bytes({0, 0, PixelColour(2, 1).blue()}));
}

TEST(BmpReader, MissingFileIsRefused) {
    QTemporaryDir folder;
    const BmpReadResult read = ReadBMPFile(folder.filePath(QStringLiteral("none.bmp")), false);
    EXPECT_FALSE(read.image);
    EXPECT_TRUE(read.error.contains(QLatin1String("none.bmp")));
}

/// Mutated and random files: each is refused or gives an image whose sizes fit its samples,
/// and none reads past its bytes or allocates more than its file can fill.
TEST(BmpReaderFuzz, AnyBytesGiveAnImageOrAReason) {
    QRandomGenerator rng(2219);
    const QByteArray seeds[] = {Bmp24(5, 3), BmpIndexed(9, 2, 1), BmpIndexed(7, 4, 4),
                                BmpIndexed(5, 3, 8)};
    QElapsedTimer clock;
    clock.start();
    int read = 0;
    for (int i = 0; i < 1000000 && clock.elapsed() < 3000; ++i) {
        QByteArray file = seeds[i % 4];
        if (i % 5 == 0) {
            file.resize(rng.bounded(300));
            for (char& c : file)
                c = char(rng.bounded(256));
            // i is a multiple of 10 here, so half of the random files get a valid signature and
            // can reach the header checks.
            if (i % 2 == 0)
                file.replace(0, qMin<qsizetype>(2, file.size()), "BM");
        } else {
            for (int k = rng.bounded(1, 6); k > 0; --k) {
                // Most mutations hit the headers, where the sizes are.
                const int at =
                    rng.bounded(100) < 70 ? rng.bounded(54) : rng.bounded(int(file.size()));
                file[at] = char(rng.bounded(256));
            }
            // Cutting comes after the mutations, because their positions below 54 count on whole
            // headers.
            if (rng.bounded(4) == 0)
                file.truncate(rng.bounded(int(file.size()) + 1));
        }
        const BmpReadResult result = Read(file, i % 3 == 0);
        if (!result.image) {
            ASSERT_FALSE(result.error.isEmpty());
            continue;
        }
        ++read;
        const BmpImage& image = *result.image;
        ASSERT_GE(image.Width, 1);
        ASSERT_GE(image.Height, 1);
        const int bits = image.BitsPerPixel;
        ASSERT_TRUE(bits == 1 || bits == 4 || bits == 8 || bits == 24);
        const int64_t perRow = bits == 24 ? int64_t(image.Width) * (i % 3 == 0 ? 1 : 3)
                                          : (int64_t(image.Width) * bits + 7) / 8;
        ASSERT_EQ(image.Pixels.size(), perRow * image.Height);
        ASSERT_LE(image.Pixels.size(), 3 * file.size());
        // The shift binds tighter than the conditional, so 8 bits give 3 * 256 = 768 bytes, or 256
        // in grey.
        ASSERT_EQ(image.Palette.size(), bits == 24 ? 0 : (i % 3 == 0 ? 1 : 3) << bits);
    }
    // Without one accepted file the size checks above would not have run at all.
    EXPECT_GT(read, 0);
}

} // namespace
} // namespace writers
