/*
 * Exercises a 24-bit bitmap from creation to file: copying pictures in and out, resampling, random
 * filling, the clipboard and writing. Pixels are checked directly in memory, where rows run bottom
 * first and colours blue, green, red, or through a QImage made from the bitmap. A written file is
 * read back by Qt and by ReadBMPFile, which holds writer and reader to the same layout. ClearUp
 * serves to show what an operation does once the pixels are gone.
 */
#include "writers/bmp_reader.h"
#include "writers/bmp_writer.h"
#include "writers/dib_section.h"

#include "platform/testing/fake_dialogs.h"

#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace writers {
namespace {

/// Blue, green, red of pixel (x, memory row) of the bitmap.
std::array<int, 3> At(const cDIBSection& dib, int x, int row) {
    // Rows are BytesPerScanLine() apart, padding included; stepping by 3 * width would drift by
    // one byte a row at width 5.
    const uint8_t* p = dib.DIBSectionBitsPtr() + row * dib.BytesPerScanLine() + 3 * x;
    return {p[0], p[1], p[2]};
}

void Set(cDIBSection& dib, int x, int row, std::array<int, 3> bgr) {
    uint8_t* p = dib.DIBSectionBitsPtr() + row * dib.BytesPerScanLine() + 3 * x;
    for (int i = 0; i < 3; ++i)
        p[i] = uint8_t(bgr[i]);
}

// Each channel depends differently on x and y, so a flip or a channel swap changes the picture.
// Red and green stay within 0 to 255 up to x = 12 and y = 6; a larger picture would get invalid
// colours.
QImage TestPicture(int width, int height) {
    QImage picture(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture.setPixelColor(x, y, QColor(10 + 20 * x, 200 - 30 * y, (x * 7 + y * 11) % 256));
    return picture;
}

TEST(DibSection, BytesPerScanLine) {
    // Three bytes a pixel, rounded up to a multiple of 4: 5 pixels need 15 and take 16, while 4
    // need exactly 12.
    const std::pair<int, int> cases[] = {{1, 4}, {2, 8}, {3, 12}, {4, 12}, {5, 16}, {32768, 98304}};
    for (const auto& [width, bytes] : cases) {
        cDIBSection dib;
        ASSERT_TRUE(dib.Create(width, 1));
        EXPECT_EQ(dib.BytesPerScanLine(), bytes) << width;
    }
    cDIBSection dib;
    EXPECT_FALSE(dib.Create(0, 5));
    EXPECT_FALSE(dib.Create(5, 32769));
    EXPECT_EQ(dib.DIBSectionBitsPtr(), nullptr);
}

TEST(DibSection, PictureCopiedInBottomRowFirstAndBack) {
    const QImage picture = TestPicture(5, 3);
    cDIBSection dib;
    dib.CreateFromPicture(picture);
    ASSERT_NE(dib.DIBSectionBitsPtr(), nullptr);
    EXPECT_EQ(dib.Width(), 5);
    EXPECT_EQ(dib.Height(), 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x) {
            const QColor c = picture.pixelColor(x, y);
            // Picture row 0 is the last row in memory, hence 2 - y.
            EXPECT_EQ(At(dib, x, 2 - y), (std::array<int, 3>{c.blue(), c.green(), c.red()}));
        }
    // The padding of each row stays 0.
    EXPECT_EQ(dib.DIBSectionBitsPtr()[15], 0);
    EXPECT_EQ(dib.Picture().convertToFormat(QImage::Format_RGB32), picture);

    // ClearUp drops the pixels but keeps the size, so a width above 0 doesn't prove that there are
    // pixels.
    dib.ClearUp();
    EXPECT_EQ(dib.DIBSectionBitsPtr(), nullptr);
    EXPECT_EQ(dib.Width(), 5);
    EXPECT_EQ(dib.Height(), 3);
    EXPECT_TRUE(dib.Picture().isNull());
}

TEST(DibSection, BltAndPaintCopyRectangles) {
    const QImage picture = TestPicture(4, 4);
    cDIBSection dib;
    ASSERT_TRUE(dib.Create(3, 3));
    dib.LoadPictureBlt(picture, 1, 1, 2, 2);
    const QImage copy = dib.Picture().convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(copy.pixel(x, y),
                      x < 2 && y < 2 ? picture.pixel(x + 1, y + 1) : qRgb(0, 0, 0))
                << x << "," << y;

    QImage target(4, 4, QImage::Format_RGB32);
    target.fill(Qt::white);
    // Painting starts at (2, 2), so 2 x 2 of the bitmap's 3 x 3 pixels fit on the target. Target
    // pixel (3, 3) is the bitmap's (1, 1), which came from (2, 2) of the picture.
    dib.PaintPicture(target, 2, 2, -1, -1, 0, 0);
    EXPECT_EQ(target.pixel(1, 1), qRgb(255, 255, 255));
    EXPECT_EQ(target.pixel(2, 2), picture.pixel(1, 1));
    EXPECT_EQ(target.pixel(3, 3), picture.pixel(2, 2));
}

TEST(DibSection, ResampleSameSizeIsAnExactCopy) {
    cDIBSection dib;
    dib.CreateFromPicture(TestPicture(7, 5));
    // Resample takes the height first, the reverse of Create.
    const auto copy = dib.Resample(5, 7);
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->Picture(), dib.Picture());
    EXPECT_FALSE(dib.Resample(0, 7));
    cDIBSection empty;
    EXPECT_FALSE(empty.Resample(5, 7));
}

TEST(DibSection, ResampleBilinear) {
    // Blue grows by 30 a column, green by 60 a row (rows in memory order).
    cDIBSection source;
    ASSERT_TRUE(source.Create(3, 3));
    for (int row = 0; row < 3; ++row)
        for (int x = 0; x < 3; ++x)
            Set(source, x, row, {30 * x, 60 * row, 100});
    // The factor is (3 - 1) / 6, so the last column falls at 5/3 and short of source column 2:
    // blue ends at 30 * 5/3 = 50, not 60.
    const auto big = source.Resample(6, 6);
    ASSERT_TRUE(big);
    EXPECT_EQ(big->Width(), 6);
    EXPECT_EQ(big->Height(), 6);
    // Scale factors 1/3: column 5 takes fx = 5/3, x0 = 1, tx = 2/3.
    const std::tuple<int, int, std::array<int, 3>> cases[] = {
        {0, 0, {0, 0, 100}},    {5, 0, {50, 0, 100}},  {0, 5, {0, 100, 100}},
        {5, 5, {50, 100, 100}}, {3, 2, {30, 40, 100}}, {1, 4, {10, 80, 100}},
    };
    for (const auto& [x, row, bgr] : cases)
        EXPECT_EQ(At(*big, x, row), bgr) << x << "," << row;

    // Halves round to even: 0.5 of (0, 1) is 0, 0.5 of (2, 3) is 2.
    cDIBSection halves;
    ASSERT_TRUE(halves.Create(2, 2));
    for (int row = 0; row < 2; ++row) {
        Set(halves, 0, row, {0, 2, 0});
        Set(halves, 1, row, {1, 3, 255});
    }
    // The factor is (2 - 1) / 4, so the columns fall at 0, 0.25, 0.5 and 0.75. Red is 63.75, 127.5
    // and 191.25 at the last three, rounded to 64, 128 and 191. Both source rows are alike, so the
    // vertical step doesn't matter.
    const auto wide = halves.Resample(1, 4);
    ASSERT_TRUE(wide);
    const std::array<int, 3> expected[] = {{0, 2, 0}, {0, 2, 64}, {0, 2, 128}, {1, 3, 191}};
    for (int x = 0; x < 4; ++x)
        EXPECT_EQ(At(*wide, x, 0), expected[x]) << x;

    // A source one pixel wide repeats its column.
    cDIBSection narrow;
    ASSERT_TRUE(narrow.Create(1, 2));
    Set(narrow, 0, 0, {9, 9, 9});
    Set(narrow, 0, 1, {9, 9, 9});
    // The factor (1 - 1) / 3 is 0, so each column falls on column 0, which has no right neighbour
    // to blend with.
    const auto stretched = narrow.Resample(2, 3);
    ASSERT_TRUE(stretched);
    for (int x = 0; x < 3; ++x)
        EXPECT_EQ(At(*stretched, x, 1), (std::array<int, 3>{9, 9, 9}));
}

TEST(DibSection, RandomBitsKeepThePadding) {
    cDIBSection dib;
    ASSERT_TRUE(dib.Create(5, 40));
    dib.RandomiseBits(true);
    bool varied = false;
    for (int row = 0; row < 40; ++row) {
        EXPECT_EQ(dib.DIBSectionBitsPtr()[row * 16 + 15], 0);
        for (int x = 0; x < 5; ++x) {
            const auto [b, g, r] = At(dib, x, row);
            EXPECT_TRUE(b == g && g == r);
            varied = varied || b != At(dib, 0, 0)[0];
        }
    }
    EXPECT_TRUE(varied);
    // Without the grey flag the blue byte, index 0 of At, must be 0 in each pixel.
    dib.RandomiseBits(false);
    for (int row = 0; row < 40; ++row)
        for (int x = 0; x < 5; ++x)
            EXPECT_EQ(At(dib, x, row)[0], 0);
}

TEST(DibSection, ClipboardTakesABitmapButNoDib) {
    cDIBSection dib;
    dib.CreateFromPicture(TestPicture(6, 4));
    QClipboard* clipboard = QGuiApplication::clipboard();
    // Text placed beforehand shows that the refused copy leaves the clipboard as it was.
    clipboard->setText(QStringLiteral("before"));

    auto& dialogs = platform::testing::fakeDialogs();
    dialogs.expectMsgBox(QStringLiteral("I don't know how to put a DIB on the clipboard! Copy as "
                                        "bitmap instead!!!"),
                         platform::MsgResult::OK);
    EXPECT_FALSE(dib.CopyToClipboard(true));
    dialogs.verifyAllConsumed();
    EXPECT_EQ(clipboard->text(), QStringLiteral("before"));

    EXPECT_TRUE(dib.CopyToClipboard(false));
    EXPECT_EQ(clipboard->image().convertToFormat(QImage::Format_RGB32), TestPicture(6, 4));
    dib.ClearUp();
    EXPECT_FALSE(dib.CopyToClipboard(false));
}

TEST(BmpWriter, WrittenFileReadsBack) {
    cDIBSection dib;
    const QImage picture = TestPicture(5, 3);
    dib.CreateFromPicture(picture);
    const QByteArray bytes = BMPFileBytes(dib);
    // 54 header bytes, then 3 rows of 15 colour bytes and 1 of padding.
    ASSERT_EQ(bytes.size(), 54 + 16 * 3);
    EXPECT_TRUE(bytes.startsWith("BM"));
    // Qt's decoder is independent of this code, so a mistake shared by writer and reader would
    // still show.
    EXPECT_EQ(QImage::fromData(bytes, "BMP").convertToFormat(QImage::Format_RGB32), picture);

    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("out.bmp"));
    ASSERT_TRUE(WriteBMPFile(dib, path));
    const BmpReadResult read = ReadBMPFile(path, false);
    ASSERT_TRUE(read.image) << read.error.toStdString();
    EXPECT_EQ(read.image->Width, 5);
    EXPECT_EQ(read.image->Height, 3);
    EXPECT_EQ(read.image->BitsPerPixel, 24);
    // Bottom row first, red, green, blue.
    const QColor bottomLeft = picture.pixelColor(0, 2);
    EXPECT_EQ(uint8_t(read.image->Pixels[0]), bottomLeft.red());
    EXPECT_EQ(uint8_t(read.image->Pixels[2]), bottomLeft.blue());

    const QString unreachable = folder.filePath(QStringLiteral("no/such/folder.bmp"));
    // The error tells failures apart: a missing folder gives ENOENT, a bitmap without pixels
    // EINVAL.
    EXPECT_EQ(WriteBMPFile(dib, unreachable).error, ENOENT);
    dib.ClearUp();
    EXPECT_EQ(WriteBMPFile(dib, path).error, EINVAL);
    // The file written before is still whole.
    EXPECT_EQ(ReadBMPFile(path, false).image->Pixels, read.image->Pixels);
}

} // namespace
} // namespace writers
