// Time to write a PDF report with the program's own writer against the same pages drawn with
// cairo's PDF surface: text pages (the report converter's 60 lines of Courier New a page, a
// title and a page number) for 50 to 200 pages, and one page with a 1200 x 1000 picture read
// from a 24-bit BMP file. The aim is at least twice cairo's speed and a time linear in the
// page count (the fitted complexity is printed as BigO).

#include "writers/bmp_writer.h"
#include "writers/dib_section.h"
#include "writers/pdf_creator.h"

#include <benchmark/benchmark.h>
#include <cairo-pdf.h>
#include <cairo.h>

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

namespace {

// Two pairs of timed loops do the same job, one through `clsPDFCreator` and one through cairo, and
// every iteration covers the whole life of a PDF file from creation to closing. The text pair
// shares `Line`, so both sides set identical strings at matching positions. The picture pair
// shares `PictureFile`, which is called before timing starts so that making the bitmap is not
// counted. All files live in the one directory that `Folder` holds, and each iteration reuses its
// output name.
constexpr int kLinesPerPage = 60;
constexpr int kPictureWidth = 1200;
constexpr int kPictureHeight = 1000;

// The directory is created on first use and removed with its contents when the static is destroyed
// at program exit, so paths built from it stay usable throughout the run.
QTemporaryDir& Folder() {
    static QTemporaryDir folder;
    return folder;
}

QString Line(int page, int line) {
    return QStringLiteral("%1  %2 MHz  %3 dBuV  QP  limit 56.0  margin -%4.2 dB")
        .arg(line, 3)
        .arg(30.0 + page * 0.5 + line * 0.01, 0, 'f', 4)
        .arg(40.0 + (line % 17), 0, 'f', 2)
        .arg(line % 9);
}

void WriterTextPages(benchmark::State& state) {
    const int pages = int(state.range(0));
    for (auto _ : state) {
        // A new writer per iteration keeps font loading and file set-up inside the measured time.
        writers::clsPDFCreator pdf;
        pdf.putScaleMode(3);
        pdf.putPaperSize(0);
        QString name = Folder().filePath(QStringLiteral("writer_text.pdf"));
        pdf.InitPDFFile(name);
        pdf.LoadFont(QStringLiteral("Fnt1"), QStringLiteral("Times New Roman"), 0);
        pdf.LoadFont(QStringLiteral("Fnt3"), QStringLiteral("Courier New"), 0);
        for (int page = 1; page <= pages; ++page) {
            pdf.BeginPage();
            pdf.DrawText(19, 1.5f, QStringLiteral("pag. %1").arg(page), QStringLiteral("Fnt1"), 12,
                         1);
            pdf.DrawText(2, 27.5f, QStringLiteral("Report of the sweep"), QStringLiteral("Fnt3"),
                         15);
            for (int line = 0; line < kLinesPerPage; ++line)
                pdf.DrawText(2, 26.5f - line * 0.4f, Line(page, line), QStringLiteral("Fnt3"), 9);
            pdf.EndPage();
        }
        benchmark::DoNotOptimize(pdf.ClosePDFFile());
    }
    // Gives the fit its N; without it the BigO row has no page count to relate the times to.
    state.SetComplexityN(pages);
}

void CairoTextPages(benchmark::State& state) {
    const int pages = int(state.range(0));
    const QByteArray name = Folder().filePath(QStringLiteral("cairo_text.pdf")).toLocal8Bit();
    // PDF surfaces measure in points, 72 to the inch, so one centimetre is about 28.35 units.
    constexpr double cm = 72 / 2.54;
    for (auto _ : state) {
        cairo_surface_t* surface = cairo_pdf_surface_create(name.constData(), 595.2, 842);
        cairo_t* cr = cairo_create(surface);
        for (int page = 1; page <= pages; ++page) {
            cairo_select_font_face(cr, "Liberation Serif", CAIRO_FONT_SLANT_NORMAL,
                                   CAIRO_FONT_WEIGHT_NORMAL);
            cairo_set_font_size(cr, 12);
            const QByteArray number = QStringLiteral("pag. %1").arg(page).toUtf8();
            cairo_text_extents_t extents;
            cairo_text_extents(cr, number.constData(), &extents);
            // Subtracting the advance makes the number end at 19 cm, whatever its digit count.
            cairo_move_to(cr, 19 * cm - extents.x_advance, 842 - 1.5 * cm);
            cairo_show_text(cr, number.constData());
            cairo_select_font_face(cr, "Liberation Mono", CAIRO_FONT_SLANT_NORMAL,
                                   CAIRO_FONT_WEIGHT_NORMAL);
            cairo_set_font_size(cr, 15);
            cairo_move_to(cr, 2 * cm, 842 - 27.5 * cm);
            cairo_show_text(cr, "Report of the sweep");
            cairo_set_font_size(cr, 9);
            for (int line = 0; line < kLinesPerPage; ++line) {
                const QByteArray text = Line(page, line).toUtf8();
                // Cairo's y grows downwards from the top, hence the subtraction from the page
                // height: 26.5 cm up becomes about 90.8 points down.
                cairo_move_to(cr, 2 * cm, 842 - (26.5 - line * 0.4) * cm);
                cairo_show_text(cr, text.constData());
            }
            cairo_show_page(cr);
        }
        cairo_destroy(cr);
        // Finishing completes the PDF output, so that cost falls within the iteration, as
        // `ClosePDFFile` does for the writer.
        cairo_surface_finish(surface);
        cairo_surface_destroy(surface);
    }
    state.SetComplexityN(pages);
}

/// The test picture as a BMP file, made once.
const QString& PictureFile() {
    // The lambda runs only on the first call; later calls return the stored path.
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

void WriterPicture(benchmark::State& state) {
    const QString bmp = PictureFile();
    for (auto _ : state) {
        writers::clsPDFCreator pdf;
        pdf.putScaleMode(3);
        QString name = Folder().filePath(QStringLiteral("writer_picture.pdf"));
        pdf.InitPDFFile(name);
        if (!pdf.LoadImgFromBMPFile(QStringLiteral("Img1"), bmp, false))
            state.SkipWithError("the picture was not loaded");
        pdf.BeginPage();
        pdf.DrawImg(QStringLiteral("Img1"), 1, 27, 19, 15.8f);
        pdf.EndPage();
        benchmark::DoNotOptimize(pdf.ClosePDFFile());
    }
}

void CairoPicture(benchmark::State& state) {
    const QString bmp = PictureFile();
    const QByteArray name = Folder().filePath(QStringLiteral("cairo_picture.pdf")).toLocal8Bit();
    constexpr double cm = 72 / 2.54;
    for (auto _ : state) {
        // The same work as the writer: read the file, then draw it on a page.
        QFile file(bmp);
        file.open(QIODevice::ReadOnly);
        const QByteArray bytes = file.readAll();
        cairo_surface_t* picture =
            cairo_image_surface_create(CAIRO_FORMAT_RGB24, kPictureWidth, kPictureHeight);
        cairo_surface_flush(picture);
        unsigned char* data = cairo_image_surface_get_data(picture);
        const int stride = cairo_image_surface_get_stride(picture);
        // BMP rows are padded to a multiple of 4 bytes. 1200 pixels need exactly 3600, while 1201
        // would need 3603 and take 3604.
        const int rowLength = (kPictureWidth * 3 + 3) / 4 * 4;
        for (int y = 0; y < kPictureHeight; ++y) {
            // Pixels start after 54 header bytes and the bottom row is stored first, so y = 0
            // reads file row 999.
            const auto* in = reinterpret_cast<const uint8_t*>(bytes.constData()) + 54 +
                             (kPictureHeight - 1 - y) * rowLength;
            auto* out = reinterpret_cast<uint32_t*>(data + y * stride);
            // File bytes come as blue, green, red; cairo wants red in bits 16 to 23 of a native
            // 32-bit word.
            for (int x = 0; x < kPictureWidth; ++x, in += 3)
                out[x] = uint32_t(in[2]) << 16 | uint32_t(in[1]) << 8 | in[0];
        }
        // Cairo must be told that the pixels were changed behind its back, or it may use stale
        // cached contents.
        cairo_surface_mark_dirty(picture);

        cairo_surface_t* surface = cairo_pdf_surface_create(name.constData(), 595.2, 842);
        cairo_t* cr = cairo_create(surface);
        // Translating before scaling keeps the offset in points. Each pixel then covers about 0.45
        // points both ways, filling 19 by 15.8 cm.
        cairo_translate(cr, 1 * cm, 842 - 27 * cm);
        cairo_scale(cr, 19 * cm / kPictureWidth, 15.8 * cm / kPictureHeight);
        cairo_set_source_surface(cr, picture, 0, 0);
        cairo_paint(cr);
        cairo_show_page(cr);
        cairo_destroy(cr);
        cairo_surface_finish(surface);
        cairo_surface_destroy(surface);
        cairo_surface_destroy(picture);
    }
}

// Page counts double at each step, so linear cost shows as times that roughly double too.
BENCHMARK(WriterTextPages)
    ->Arg(50)
    ->Arg(100)
    ->Arg(200)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
BENCHMARK(CairoTextPages)
    ->Arg(50)
    ->Arg(100)
    ->Arg(200)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
BENCHMARK(WriterPicture)->Unit(benchmark::kMillisecond);
BENCHMARK(CairoPicture)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
