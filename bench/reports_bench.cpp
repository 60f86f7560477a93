// The report converter's PDF route for reports of 12,500 to 50,000 lines with a 1200 x 1000
// picture, against the same pages drawn with cairo's PDF surface (a logo and a page number on
// every page, the picture on the first, 64 lines of Courier New a page after it): the aim is at
// least cairo's speed and a time linear in the lines (the fitted complexity is printed as BigO).
// And the JPEG writer on a 2000 x 1500 picture against libjpeg-turbo encoding the same pixels
// straight into a file: the aim is within 1.3 times.

#include "core/globals.h"
#include "reports/converter/pdf_report.h"
#include "reports/pictures/jpeg_writer.h"
#include "writers/bmp_writer.h"
#include "writers/dib_section.h"

#include <benchmark/benchmark.h>
#include <cairo-pdf.h>
#include <cairo.h>

#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QString>
#include <QTemporaryDir>
#include <cstdio>
#include <cstring>
// jpeglib.h needs FILE and size_t declared before it.
#include <jpeglib.h>

namespace {

// Both sides of each comparison take their sizes from these constants, so a change here keeps the
// pairs alike. The picture's 1200 x 1000 also matches the 18 x 15 cm box it is drawn in on the
// cairo side (ratio 0.833 in both); other proportions would be stretched there.
constexpr int kPictureWidth = 1200;
constexpr int kPictureHeight = 1000;
constexpr int kLinesPerPage = 64;
constexpr int kJpegWidth = 2000;
constexpr int kJpegHeight = 1500;
constexpr int kQuality = 75;

// One temporary folder for the whole process, made at the first call and removed at exit, so that
// the benchmarks can share their input files.
QTemporaryDir& Folder() {
    static QTemporaryDir folder;
    return folder;
}

QString Line(int line) {
    return QStringLiteral("%1 \t %2 \t %3")
        .arg(0.15 + line * 0.005, 10, 'f', 5)
        .arg(40.0 + (line % 17), 8, 'f', 2)
        .arg(56.0 - (line % 9), 8, 'f', 2);
}

/// The report text of `lines` lines, written once for each count.
QString TextFile(int lines) {
    const QString path = Folder().filePath(QStringLiteral("report%1.TPT").arg(lines));
    // The file's existence serves as the cache: the library may call a benchmark function several
    // times while it settles the iteration count, and both report benchmarks ask for the same
    // counts. The count in the name keeps the sizes apart.
    if (!QFile::exists(path)) {
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        for (int line = 0; line < lines; ++line)
            file.write(Line(line).toLatin1() + "\r\n");
    }
    return path;
}

const QString& PictureFile() {
    static const QString path = [] {
        writers::cDIBSection dib;
        dib.Create(kPictureWidth, kPictureHeight);
        dib.RandomiseBits(false);
        const QString file = Folder().filePath(QStringLiteral("picture.bmp"));
        writers::WriteBMPFile(dib, file);
        return file;
    }();
    return path;
}

QImage Logo() {
    QImage logo(120, 60, QImage::Format_RGB32);
    logo.fill(Qt::darkBlue);
    return logo;
}

void ConverterReport(benchmark::State& state) {
    const int lines = int(state.range(0));
    reports::RichiestaReportPDF request;
    request.testo = TextFile(lines);
    request.immagine = PictureFile();
    request.nome = QStringLiteral("Bench");
    // Height over width, 0.833. The cast comes before the division, since 1000 / 1200 in integers
    // would be 0.
    request.rapportoImmagine = float(kPictureHeight) / kPictureWidth;
    const QImage logo = Logo();
    const QString pdf = Folder().filePath(QStringLiteral("converter.pdf"));
    for (auto _ : state) {
        QString error;
        platform::WriteResult written;
        if (!reports::CreaReportPDF(request, pdf, logo, error, written))
            state.SkipWithError(qPrintable(error));
    }
    state.SetComplexityN(lines);
}

// The caller owns the returned surface and must destroy it. The pixels are copied, so the QImage
// need not outlive the call.
cairo_surface_t* CairoImage(const QImage& image) {
    // Format_RGB32 and CAIRO_FORMAT_RGB24 share one layout, 32 bits a pixel with the top byte
    // unused, which is what lets whole rows be copied.
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    cairo_surface_t* surface =
        cairo_image_surface_create(CAIRO_FORMAT_RGB24, rgb.width(), rgb.height());
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    // Row by row, because cairo chooses its own stride, which need not equal Qt's.
    for (int y = 0; y < rgb.height(); ++y)
        std::memcpy(data + y * stride, rgb.constScanLine(y), size_t(rgb.width()) * 4);
    // Cairo asks for a flush before its pixels are touched directly and for this call after, or it
    // may go on using stale contents.
    cairo_surface_mark_dirty(surface);
    return surface;
}

void CairoReport(benchmark::State& state) {
    const int lines = int(state.range(0));
    const QString text = TextFile(lines);
    const QByteArray name = Folder().filePath(QStringLiteral("cairo.pdf")).toLocal8Bit();
    const QImage logo = Logo();
    // PDF surfaces measure in points, so one cm is about 28.35 units; y grows downwards from the
    // top of the page.
    constexpr double cm = 72 / 2.54;
    constexpr double height = 842;
    for (auto _ : state) {
        // The same work as the converter: read the text and the picture, then draw the pages.
        QFile file(text);
        file.open(QIODevice::ReadOnly);
        const QList<QByteArray> rows = file.readAll().split('\n');
        const QImage bmp(PictureFile(), "BMP");
        cairo_surface_t* picture = CairoImage(bmp);
        cairo_surface_t* mark = CairoImage(logo);
        cairo_surface_t* surface = cairo_pdf_surface_create(name.constData(), 595.2, height);
        cairo_t* cr = cairo_create(surface);
        int page = 0;
        // Starts each page, and must run after cairo_show_page. The logo's scaling stays inside
        // save and restore, while the font is set outside them, so the 10-point mono face is still
        // selected when the rows are drawn.
        auto furniture = [&] {
            ++page;
            cairo_save(cr);
            cairo_translate(cr, 1 * cm, 0.5 * cm);
            cairo_scale(cr, 3 * cm / logo.width(), 1.5 * cm / logo.height());
            // The source is set after the scaling because cairo fixes a pattern to the matrix in
            // force at that moment.
            cairo_set_source_surface(cr, mark, 0, 0);
            cairo_paint(cr);
            cairo_restore(cr);
            cairo_select_font_face(cr, "Liberation Serif", CAIRO_FONT_SLANT_NORMAL,
                                   CAIRO_FONT_WEIGHT_NORMAL);
            cairo_set_font_size(cr, 12);
            const QByteArray number = QStringLiteral("pag. %1").arg(page).toUtf8();
            cairo_move_to(cr, 18 * cm, height - 1.5 * cm);
            cairo_show_text(cr, number.constData());
            cairo_select_font_face(cr, "Liberation Mono", CAIRO_FONT_SLANT_NORMAL,
                                   CAIRO_FONT_WEIGHT_NORMAL);
            cairo_set_font_size(cr, 10);
        };
        furniture();
        cairo_save(cr);
        cairo_translate(cr, 1.5 * cm, 3 * cm);
        cairo_scale(cr, 18 * cm / kPictureWidth, 15 * cm / kPictureHeight);
        cairo_set_source_surface(cr, picture, 0, 0);
        cairo_paint(cr);
        cairo_restore(cr);
        for (qsizetype row = 0; row < rows.size(); ++row) {
            // Row 0 also enters here, which closes the picture page before any text. The text's
            // final line break leaves one empty row after the split, so 12,500 lines make 12,501
            // rows: 196 text pages and the picture page.
            if (row % kLinesPerPage == 0) {
                cairo_show_page(cr);
                furniture();
            }
            // Trimming drops the carriage return left by the split and the leading padding;
            // cairo_show_text expects UTF-8.
            const QByteArray line = QString::fromLatin1(rows[row].trimmed()).toUtf8();
            // The 64th row's baseline lies at 2.2 + 63 * 0.4 = 27.4 cm, just above the page number
            // at about 28.2 cm.
            cairo_move_to(cr, 1.5 * cm, (2.2 + double(row % kLinesPerPage) * 0.4) * cm);
            cairo_show_text(cr, line.constData());
        }
        cairo_show_page(cr);
        cairo_destroy(cr);
        // Finishing completes the PDF file, so its writing counts in the iteration's time.
        cairo_surface_finish(surface);
        cairo_surface_destroy(surface);
        cairo_surface_destroy(mark);
        cairo_surface_destroy(picture);
    }
    state.SetComplexityN(lines);
}

const writers::cDIBSection& JpegPicture() {
    static const writers::cDIBSection dib = [] {
        writers::cDIBSection d;
        d.Create(kJpegWidth, kJpegHeight);
        d.RandomiseBits(false);
        return d;
    }();
    return dib;
}

void WriterJpeg(benchmark::State& state) {
    // The writer is given no quality argument; this setting is meant to match the one
    // LibjpegDirect passes to the library.
    core::g::ParStandRec.QualitaJPG = kQuality;
    const QString path = Folder().filePath(QStringLiteral("writer.jpg"));
    for (auto _ : state)
        if (!reports::SalvaJPG(JpegPicture(), path))
            state.SkipWithError("the JPEG was not written");
}

void LibjpegDirect(benchmark::State& state) {
    const writers::cDIBSection& dib = JpegPicture();
    const QByteArray path = Folder().filePath(QStringLiteral("direct.jpg")).toLocal8Bit();
    for (auto _ : state) {
        std::FILE* file = std::fopen(path.constData(), "wb");
        jpeg_compress_struct cinfo;
        jpeg_error_mgr error;
        // The error handler has to be in place before jpeg_create_compress, which may already
        // report through it.
        cinfo.err = jpeg_std_error(&error);
        jpeg_create_compress(&cinfo);
        jpeg_stdio_dest(&cinfo, file);
        cinfo.image_width = JDIMENSION(dib.Width());
        cinfo.image_height = JDIMENSION(dib.Height());
        cinfo.input_components = 3;
        // A libjpeg-turbo extension that takes blue-first pixels as they lie, sparing a swapping
        // pass.
        cinfo.in_color_space = JCS_EXT_BGR;
        // The defaults depend on in_color_space, so it is set first; they also reset the quality,
        // so jpeg_set_quality follows.
        jpeg_set_defaults(&cinfo);
        jpeg_set_quality(&cinfo, kQuality, TRUE);
        jpeg_start_compress(&cinfo, TRUE);
        const uint8_t* bits = dib.DIBSectionBitsPtr();
        // jpeg_write_scanlines advances next_scanline itself, which is what ends the loop.
        while (cinfo.next_scanline < cinfo.image_height) {
            auto* row = const_cast<JSAMPROW>(bits + std::ptrdiff_t(cinfo.next_scanline) *
                                                        dib.BytesPerScanLine());
            jpeg_write_scanlines(&cinfo, &row, 1);
        }
        // This flushes the library's last buffered bytes into the file, so it must precede fclose.
        jpeg_finish_compress(&cinfo);
        jpeg_destroy_compress(&cinfo);
        std::fclose(file);
    }
}

BENCHMARK(ConverterReport)
    ->Arg(12500)
    ->Arg(25000)
    ->Arg(50000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
// The same three sizes as the converter, so that times and fitted slopes compare pair by pair.
BENCHMARK(CairoReport)
    ->Arg(12500)
    ->Arg(25000)
    ->Arg(50000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
BENCHMARK(WriterJpeg)->Unit(benchmark::kMillisecond);
BENCHMARK(LibjpegDirect)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
