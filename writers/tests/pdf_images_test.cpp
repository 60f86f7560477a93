/*
 * Checks the way BMP files and raw samples become image objects and how those are drawn. Two tests
 * compare the written file byte for byte, one makes sure that refused input leaves no trace, and
 * the last renders pages and compares them with the source colours. The pictures come from Bmp24
 * and BmpIndexed, and the expected colours from PixelColour and PaletteColour. Settings such as
 * ASCII85 and the paper size go through Document's second function, which runs before InitPDFFile.
 */
#include "bmp_files.h"
#include "golden.h"

#include "writers/ascii85.h"
#include "writers/bmp_reader.h"

#include <QImage>
#include <cstdlib>
#include <ctime>

namespace writers {
namespace {

using namespace testing;

// The path is returned even if the file could not be opened; the failure is reported by the
// expectation. Leaving the function closes the file, so a reader finds the bytes complete.
QString WriteFile(const QString& folder, const QString& name, const QByteArray& bytes) {
    const QString path = folder + u'/' + name;
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
}

// A document with a picture names the three image procedure sets whatever the kind of picture,
// grey or colour.
const QByteArray ImageResources = "/ProcSet [/PDF /Text /ImageB /ImageC /ImageI ]\r";

// The part that the kinds of picture share. The filter is named just for encoded data, and the
// caller adds the colour space and the length.
QByteArray ImageStart(const QByteArray& name, int width, int height, bool ascii85) {
    return "<<\r/Type /XObject\r/Subtype /Image\r/Name /" + name + "\r/Width " +
           QByteArray::number(width) + "\r/Height " + QByteArray::number(height) +
           (ascii85 ? "\r/Filter /ASCII85Decode" : "") + "\r\n";
}

// Closes the dictionary that ImageStart opened. The CR before endstream is not part of the data
// and is not counted in the length.
QByteArray StreamBlock(const QByteArray& data) {
    return ">>\rstream\r\n" + data + "\rendstream\r\n";
}

TEST(PdfImages, TwentyFourAndEightBitPicturesByteForByte) {
    QTemporaryDir folder;
    const QString colour = WriteFile(folder.path(), QStringLiteral("c.bmp"), Bmp24(3, 2));
    const QString indexed = WriteFile(folder.path(), QStringLiteral("i.bmp"), BmpIndexed(2, 2, 8));
    const Document document([&](clsPDFCreator& pdf) {
        ASSERT_TRUE(pdf.LoadImgFromBMPFile(QStringLiteral("Img1"), colour, false));
        ASSERT_TRUE(pdf.LoadImgFromBMPFile(QStringLiteral("Img2"), indexed, false));
        pdf.BeginPage();
        pdf.DrawImg(QStringLiteral("Img1"), 100, 700, 300, 200);
        pdf.DrawImg(QStringLiteral("Img2"), 10.5f, 100, 20, 20);
        pdf.EndPage();
    });
    // Rows stay in the order of the BMP file, bottom row first. DrawImg makes up for it with a
    // negative height: 300 0 0 -200 100 700 puts the first row at the bottom, and the picture
    // reaches from 700 down to 500.
    QByteArray samples;
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            samples += Rgb(PixelColour(x, y));
    // 256 colours of three bytes give the 768 of the palette's length.
    QByteArray palette;
    for (int i = 0; i < 256; ++i)
        palette += Rgb(PaletteColour(i));
    // A BMP file pads its rows to four bytes; the PDF stream does not. Two rows of two indices
    // make 4 bytes, and two rows of three RGB pixels make 18.
    const QByteArray indices = Bytes({0, 1, 3, 4});
    // A picture is followed by an object with its length, and an indexed one also by its palette:
    // 5 and 6, then 7 to 9, so the page is 10.
    const QByteArray objects =
        Obj(5, ImageStart("Img1", 3, 2, false) +
                   Lines({"/BitsPerComponent 8\r/ColorSpace /DeviceRGB\r/Length 6 0 R"}) +
                   StreamBlock(samples)) +
        Obj(6, Lines({"18"})) +
        Obj(7, ImageStart("Img2", 2, 2, false) +
                   Lines({"/BitsPerComponent 8\r/ColorSpace [/Indexed /DeviceRGB 255 9 0 R]\r"
                          "/Length 8 0 R"}) +
                   StreamBlock(indices)) +
        Obj(8, Lines({"4"})) +
        Obj(9, Lines({"<</Length 768 >>\rstream\r\n" + palette + "\rendstream"})) +
        PageObjects(10, Lines({"q\r300  0 0 -200 100 700 cm\r/Img1 Do\rQ",
                               "q\r20  0 0 -20 10.5 100 cm\r/Img2 Do\rQ"}));
    // The XObject dictionary has one CR more before its end than the font dictionary has.
    EXPECT_EQ(WithoutDate(document.bytes()),
              Golden(objects, ImageResources + "/XObject <<\r/Img1 5 0 R \r/Img2 7 0 R \r\r>>\r",
                     {.count = 1, .kids = "10 0 R "}));
    ExpectOffsetsPointAtObjects(document.bytes());
    document.ExpectValid();
}

TEST(PdfImages, Ascii85StreamsAndGreyPalettes) {
    QTemporaryDir folder;
    const QString indexed = WriteFile(folder.path(), QStringLiteral("i.bmp"), BmpIndexed(9, 2, 1));
    const Document document(
        [&](clsPDFCreator& pdf) {
            ASSERT_TRUE(pdf.LoadImgFromBMPFile(QStringLiteral("Img1"), indexed, true));
        },
        [](clsPDFCreator& pdf) { pdf.putEncodeASCII85(true); });
    // Rows of 9 one-bit pixels keep 2 bytes each; the grey palette has one byte per entry.
    const BmpReadResult read = ReadBMPFile(indexed, true);
    ASSERT_TRUE(read.image);
    // The expected data are what the reader delivers, encoded, so this test pins the dictionary
    // and the encoding; the pixel values are left to the rendering test.
    const QByteArray data = ASCII85EncodeBytes(read.image->Pixels);
    const QByteArray palette = ASCII85EncodeBytes(read.image->Palette);
    ASSERT_EQ(read.image->Pixels.size(), 4);
    ASSERT_EQ(read.image->Palette.size(), 2);
    // The lengths count the encoded bytes, not the samples. The palette stream is encoded as well
    // and names its own filter.
    const QByteArray objects =
        Obj(5, ImageStart("Img1", 9, 2, true) +
                   Lines({"/BitsPerComponent 1\r/ColorSpace [/Indexed /DeviceGray 1 7 0 R]\r"
                          "/Length 6 0 R"}) +
                   StreamBlock(data)) +
        Obj(6, Lines({QByteArray::number(data.size())})) +
        Obj(7, Lines({"<</Filter /ASCII85Decode\r/Length " + QByteArray::number(palette.size()) +
                      " >>\rstream\r\n" + palette + "\rendstream"}));
    EXPECT_EQ(WithoutDate(document.bytes()),
              Golden(objects, ImageResources + "/XObject <<\r/Img1 5 0 R \r\r>>\r", {}));
    document.ExpectValid();
}

TEST(PdfImages, FileThatIsNoPictureWritesNothing) {
    QTemporaryDir folder;
    const QString text = WriteFile(folder.path(), QStringLiteral("t.bmp"), "not a bitmap");
    const Document document([&](clsPDFCreator& pdf) {
        EXPECT_FALSE(pdf.LoadImgFromBMPFile(QStringLiteral("Img1"), text, false));
        EXPECT_TRUE(pdf.ErrorText().contains(QLatin1String("t.bmp")));
        EXPECT_FALSE(
            pdf.LoadImgFromBMPFile(QStringLiteral("Img1"), folder.filePath("none.bmp"), false));
        EXPECT_FALSE(pdf.LoadImgFromBMPFile(QStringLiteral("Img 1"), text, false));
        // Samples that do not fit the size would leave a stream of the wrong length.
        EXPECT_FALSE(pdf.LoadImgFromArray(QStringLiteral("Img1"), "abc", {}, 2, 1, 24, false));
        // Six bytes would be right for two pixels of 24 bits, but not for 16.
        EXPECT_FALSE(pdf.LoadImgFromArray(QStringLiteral("Img1"), "abcdef", {}, 2, 1, 16, false));
        // One byte does hold two pixels of one bit. Here the palette is too short: three bytes are
        // one RGB colour, and one bit can name two.
        EXPECT_FALSE(pdf.LoadImgFromArray(QStringLiteral("Img1"), "a", "abc", 2, 1, 1, false));
    });
    // The file must equal that of a document without any load call: no object used up, and the
    // plain resources.
    EXPECT_EQ(WithoutDate(document.bytes()), Golden({}, PlainResources, {}));
    // A failed load must not create the file it looked for.
    EXPECT_FALSE(QFile::exists(folder.filePath("none.bmp")));
}

/// The page rendered at 72 dpi: one device pixel per point.
QImage Render(const Document& document) {
    // With -singlefile pdftoppm adds .ppm to the prefix and no page number, which makes the name
    // of the result predictable.
    const QString prefix = document.folder() + QStringLiteral("/page");
    const ToolRun run = RunTool(QStringLiteral("pdftoppm"),
                                {QStringLiteral("-r"), QStringLiteral("72"),
                                 QStringLiteral("-singlefile"), document.path(), prefix});
    EXPECT_EQ(run.exitCode, 0) << run.output.toStdString();
    return QImage(prefix + QStringLiteral(".ppm"));
}

TEST(PdfImages, RenderedPicturesHaveTheSourcePixels) {
    // Ten device pixels for a source pixel let the test read in the middle of a square, away from
    // edges that may be blended.
    constexpr int Scale = 10; // points per source pixel
    struct Case {
        const char* what;
        QByteArray file;
        int width, height, bits;
        bool grey, ascii85;
    };
    const Case cases[] = {
        {"24 bits", Bmp24(5, 3), 5, 3, 24, false, false},
        {"24 bits ASCII85", Bmp24(5, 3), 5, 3, 24, false, true},
        {"24 bits grey", Bmp24(5, 3), 5, 3, 24, true, false},
        {"8 bits", BmpIndexed(5, 3, 8), 5, 3, 8, false, false},
        {"8 bits grey ASCII85", BmpIndexed(5, 3, 8), 5, 3, 8, true, true},
        {"4 bits", BmpIndexed(7, 2, 4), 7, 2, 4, false, false},
        {"1 bit", BmpIndexed(9, 2, 1), 9, 2, 1, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir folder;
        const QString bmp = WriteFile(folder.path(), QStringLiteral("p.bmp"), c.file);
        const Document document(
            [&](clsPDFCreator& pdf) {
                ASSERT_TRUE(pdf.LoadImgFromBMPFile(QStringLiteral("Img1"), bmp, c.grey));
                pdf.BeginPage();
                // DrawImg takes the upper edge and draws downwards, so y is the full height and
                // the picture exactly covers the page.
                pdf.DrawImg(QStringLiteral("Img1"), 0, float(c.height * Scale),
                            float(c.width * Scale), float(c.height * Scale));
                pdf.EndPage();
            },
            [&](clsPDFCreator& pdf) {
                pdf.putPaperWidth(float(c.width * Scale));
                pdf.putPaperHeight(float(c.height * Scale));
                pdf.putEncodeASCII85(c.ascii85);
            });
        document.ExpectValid();
        const QImage page = Render(document);
        // Without this stop a missing or wrongly sized page would be read outside its pixels in
        // the loops below.
        ASSERT_EQ(page.size(), QSize(c.width * Scale, c.height * Scale));
        for (int y = 0; y < c.height; ++y) {
            for (int x = 0; x < c.width; ++x) {
                QColor want =
                    c.bits == 24 ? PixelColour(x, y) : PaletteColour(IndexAt(x, y, c.bits));
                // The grey flag converts colours on loading, so the expectation goes through
                // GreyLevel, with the level in the three channels.
                if (c.grey) {
                    const int level = GreyLevel(want.red(), want.green(), want.blue());
                    want = QColor(level, level, level);
                }
                // Row y of the file is the y-th from the bottom of the picture.
                const QColor got =
                    page.pixelColor(x * Scale + Scale / 2, (c.height - 1 - y) * Scale + Scale / 2);
                // In a picture of 5 by 3, pixel 0, 0 is read at 5, 25 of the rendered page.
                EXPECT_EQ(got.rgb(), want.rgb()) << "pixel " << x << ", " << y;
            }
        }
    }
}

} // namespace
} // namespace writers
