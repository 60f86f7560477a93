// The JPEG writer: files decoded with libjpeg-turbo, their colours and sizes by quality, the
// rows' order and padding, a replaced file's times and permission bits, failures, and the BMP
// pictures read back by Qt.

#include "core/globals.h"
#include "platform/testing/fake_dialogs.h"
#include "reports/pictures/jpeg_writer.h"
#include "reports/pictures/picture_files.h"
#include "reports/tests/jpeg_errors.h"
#include "reports/tests/report_tools.h"
#include "writers/dib_section.h"

#include <QDateTime>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <gtest/gtest.h>
#include <jpeglib.h>
#include <optional>
#include <sys/stat.h>
#include <utime.h>

namespace {

using namespace reports::testing;
using platform::MsgResult;
using platform::testing::fakeDialogs;

// cinfo and out belong to the caller. longjmp runs no destructors and leaves changed locals
// undefined, so neither may be a local of the function that calls setjmp. After a failure out may
// be half filled and is not to be used.
bool DecodificaIn(const QByteArray& dati, jpeg_decompress_struct& cinfo, QImage& out) {
    ErroreLettura errore;
    cinfo.err = jpeg_std_error(&errore.base);
    // The standard handler ends the whole process on a fatal error. It is replaced after
    // jpeg_std_error, which fills in the complete table and would overwrite it.
    errore.base.error_exit = Esci;
    // setjmp returns 0 on the first pass. A fatal error in any libjpeg call below comes back here
    // with 1, and the decoder is released before the failure is reported.
    if (setjmp(errore.ritorno)) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    jpeg_create_decompress(&cinfo);
    // libjpeg reads the bytes in place, so dati must live until decoding ends.
    jpeg_mem_src(&cinfo, reinterpret_cast<const unsigned char*>(dati.constData()),
                 static_cast<unsigned long>(dati.size()));
    jpeg_read_header(&cinfo, TRUE);
    // Has to stand between the two calls: reading the header sets a default colour space, and
    // starting the decoder fixes it. RGB matches the byte order of Format_RGB888.
    cinfo.out_color_space = JCS_RGB;
    jpeg_start_decompress(&cinfo);
    // The output size is known only once decoding has started.
    out = QImage(int(cinfo.output_width), int(cinfo.output_height), QImage::Format_RGB888);
    while (cinfo.output_scanline < cinfo.output_height) {
        // Each row's address is asked for, since QImage pads rows to 4 bytes. jpeg_read_scanlines
        // moves output_scanline on, which ends the loop.
        JSAMPROW riga = out.scanLine(int(cinfo.output_scanline));
        jpeg_read_scanlines(&cinfo, &riga, 1);
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    return true;
}

/// The JPEG file decoded by libjpeg-turbo; null when it is no JPEG.
QImage Decodifica(const QString& path) {
    jpeg_decompress_struct cinfo;
    QImage out;
    // The temporary from ReadAll lives to the end of this full expression, so the decoder's source
    // stays valid.
    return DecodificaIn(ReadAll(path), cinfo, out) ? out : QImage();
}

QColor Media(const QImage& img, const QRect& r) {
    // Averages each channel over the rectangle, right and bottom edges included, and rounds by
    // adding 0.5. The rectangle must hold at least one pixel, as n divides the sums.
    double rr = 0, gg = 0, bb = 0;
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) {
            const QColor c = img.pixelColor(x, y);
            rr += c.red();
            gg += c.green();
            bb += c.blue();
            ++n;
        }
    return QColor(int(rr / n + 0.5), int(gg / n + 0.5), int(bb / n + 0.5));
}

int Distanza(const QColor& a, const QColor& b) {
    // The sum of the three channel differences: 0 for equal colours, 765 between black and white.
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) +
           std::abs(a.blue() - b.blue());
}

/// A picture of four coloured quarters, so that the rows' order and the channels show.
QImage Quarti(int w, int h) {
    QImage img(w, h, QImage::Format_RGB32);
    QPainter p(&img);
    // The right and lower quarters take the odd pixel (5 wide is 2 and 3), so the four cover the
    // whole image, which starts uninitialised.
    p.fillRect(0, 0, w / 2, h / 2, QColor(220, 30, 30));
    p.fillRect(w / 2, 0, w - w / 2, h / 2, QColor(30, 200, 40));
    p.fillRect(0, h / 2, w / 2, h - h / 2, QColor(20, 40, 210));
    p.fillRect(w / 2, h / 2, w - w / 2, h - h / 2, QColor(240, 240, 240));
    return img;
}

writers::cDIBSection Dib(const QImage& img) {
    writers::cDIBSection dib;
    dib.CreateFromPicture(img);
    return dib;
}

class JpegWriter : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        fakeDialogs().clear();
        // The writer takes its quality from this global, and one test changes it, so it is set
        // again before each.
        core::g::ParStandRec.QualitaJPG = 90;
    }
    void TearDown() override { fakeDialogs().verifyAllConsumed(); }
    QString P(const QString& n) const { return dir.filePath(n); }
    QTemporaryDir dir;
};

TEST_F(JpegWriter, TheFileDecodesWithItsColoursRowsAndSize) {
    // 5 pixels wide: 15 bytes a row padded to 16.
    for (const QSize size : {QSize(5, 4), QSize(64, 48), QSize(301, 199)}) {
        SCOPED_TRACE(size.width());
        const QImage img = Quarti(size.width(), size.height());
        ASSERT_TRUE(reports::SalvaJPG(Dib(img), P("Q.JPG")));
        const QImage letta = Decodifica(P("Q.JPG"));
        ASSERT_FALSE(letta.isNull());
        EXPECT_EQ(letta.size(), size);
        // The small picture is checked for its size only: the 4-pixel margins below would leave a
        // quarter of it a negative width.
        if (size.width() < 16)
            continue;
        const int w = size.width(), h = size.height();
        const auto quarto = [&](int qx, int qy) {
            // Keeps 4 pixels away from the quarter's edges, where JPEG blends neighbouring
            // colours. At 64 x 48 the upper right sample starts at (36, 4) and is 24 x 16.
            return Media(letta, QRect(qx * w / 2 + 4, qy * h / 2 + 4, w / 2 - 8, h / 2 - 8));
        };
        // The limit of 18 leaves room for compression loss but not for an error in layout: with
        // the rows upside down the red quarter would read blue, a distance of 390, and red and
        // blue swapped would give 380.
        EXPECT_LT(Distanza(quarto(0, 0), QColor(220, 30, 30)), 18) << "top left red";
        EXPECT_LT(Distanza(quarto(1, 0), QColor(30, 200, 40)), 18) << "top right green";
        EXPECT_LT(Distanza(quarto(0, 1), QColor(20, 40, 210)), 18) << "bottom left blue";
        EXPECT_LT(Distanza(quarto(1, 1), QColor(240, 240, 240)), 18) << "bottom right white";
    }
}

TEST_F(JpegWriter, QualityTenIsSmallerThanQualityHundred) {
    // A pattern that changes from pixel to pixel, because flat areas would compress well at either
    // quality and hide the difference.
    QImage img(320, 240, QImage::Format_RGB32);
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            img.setPixel(x, y, qRgb((x * 7) & 255, (y * 5) & 255, ((x ^ y) * 3) & 255));
    core::g::ParStandRec.QualitaJPG = 10;
    ASSERT_TRUE(reports::SalvaJPG(Dib(img), P("Q10.JPG")));
    core::g::ParStandRec.QualitaJPG = 100;
    ASSERT_TRUE(reports::SalvaJPG(Dib(img), P("Q100.JPG")));
    // The low quality file must be less than half the size of the high quality one.
    EXPECT_LT(QFileInfo(P("Q10.JPG")).size() * 2, QFileInfo(P("Q100.JPG")).size());
    EXPECT_FALSE(Decodifica(P("Q10.JPG")).isNull());
    // The mean colour stays close at either quality.
    const QColor media = Media(img.convertToFormat(QImage::Format_RGB888), img.rect());
    EXPECT_LT(Distanza(Media(Decodifica(P("Q10.JPG")), img.rect()), media), 12);
    EXPECT_LT(Distanza(Media(Decodifica(P("Q100.JPG")), img.rect()), media), 4);
}

TEST_F(JpegWriter, AReplacedFileKeepsItsPermissionBitsAndTakesANewTime) {
    ScriviByte(P("Old.JPG"), "old content");
    // 0640 is set explicitly, so the check below does not rest on the mode the system gives new
    // files.
    ASSERT_EQ(::chmod(QFile::encodeName(P("Old.JPG")).constData(), 0640), 0);
    // Access time first, then modification time, in seconds since 1970. Both lie well in the past,
    // so a file written now is certain to be newer.
    struct utimbuf tempi {
        1000000000, 1100000000
    };
    ASSERT_EQ(::utime(QFile::encodeName(P("Old.JPG")).constData(), &tempi), 0);
    ASSERT_TRUE(reports::SalvaJPG(Dib(Quarti(40, 30)), P("Old.JPG")));
    // Looked at before the file is read, which moves its access time.
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(P("Old.JPG")).constData(), &st), 0);
    // The mask removes the file type bits and leaves the permissions with the set-id and sticky
    // bits.
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    // New content is a new file: it never carries the old one's time.
    EXPECT_GT(st.st_mtime, 1100000000);
    EXPECT_FALSE(Decodifica(P("Old.JPG")).isNull());
    // Only the replaced file is in the folder, so no temporary stays behind after success either.
    EXPECT_EQ(FileIn(dir.path()), QStringList{"Old.JPG"});
}

TEST_F(JpegWriter, AFailureKeepsTheOldFileAndTellsTheOperator) {
    // A folder that is not there: nothing written, the box says what failed.
    fakeDialogs().expectMsgBox("Cannot write file " + P("none/X.JPG") + "\r" +
                                   QString::fromLocal8Bit(std::strerror(ENOENT)),
                               MsgResult::OK);
    EXPECT_FALSE(reports::SalvaJPG(Dib(Quarti(8, 8)), P("none/X.JPG")));
    // An empty bitmap: the old file stays as it was, no temporary is left.
    ScriviByte(P("Keep.JPG"), "old");
    // An empty bitmap fails for a reason of its own, so the message carries neither a file name
    // nor a system error.
    fakeDialogs().expectMsgBox("Error creating jpg image", MsgResult::OK);
    EXPECT_FALSE(reports::SalvaJPG(writers::cDIBSection(), P("Keep.JPG")));
    EXPECT_EQ(ReadAll(P("Keep.JPG")), "old");
    EXPECT_EQ(FileIn(dir.path()), QStringList{"Keep.JPG"});
}

TEST_F(JpegWriter, TheFilterAlwaysOffersJpeg) {
    EXPECT_EQ(reports::DetFiltroImmagine(), "(*.BMP)|*.BMP|JPEG (*.JPG)|*.JPG|");
}

TEST_F(JpegWriter, BmpPicturesReadBackWithQt) {
    // With 101 pixels a row is 303 bytes and is padded to 304, so a wrong row length would shift
    // the colours read back.
    const QImage img = Quarti(101, 57);
    ASSERT_TRUE(reports::SalvaImmagineBMP(img, P("P.BMP")));
    const QImage letta(P("P.BMP"));
    ASSERT_FALSE(letta.isNull());
    EXPECT_EQ(letta.size(), img.size());
    EXPECT_EQ(letta.depth(), 32) << "Qt reads 24-bit BMPs into 32-bit images";
    // One point in each quarter, compared exactly, since a 24-bit BMP loses nothing. The quarters
    // meet at x = 50 and y = 28.
    for (const QPoint p : {QPoint(5, 5), QPoint(95, 5), QPoint(5, 50), QPoint(95, 50)})
        EXPECT_EQ(letta.pixelColor(p), img.pixelColor(p)) << p.x() << "," << p.y();
    // 24 bits a pixel in the file's information header.
    const QByteArray bytes = ReadAll(P("P.BMP"));
    ASSERT_GT(bytes.size(), 30);
    EXPECT_EQ(bytes.left(2), "BM");
    // The bit count is at offset 14 of the information header, which follows the 14-byte file
    // header: byte 28. It is stored low byte first, so 24 stands in this byte.
    EXPECT_EQ(uint8_t(bytes[28]), 24);
    ASSERT_TRUE(reports::SalvaImmagineJPG(img, P("P.JPG")));
    EXPECT_EQ(Decodifica(P("P.JPG")).size(), img.size());
}

} // namespace
