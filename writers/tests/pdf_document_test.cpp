/*
 * Writes PDF documents through clsPDFCreator and compares many of them byte for byte with an
 * expected text. A test hands Document a callback that draws and, where needed, a second one with
 * settings; the date is blanked before comparing. The first two tests spell out the file and its
 * offsets by hand, and the first also holds Golden to that text, so later tests can build on it.
 * Object numbers follow the order of creation from 5 on, so an added font, template or page shifts
 * those after it.
 */
#include "golden.h"

#include <QDir>
#include <QFileInfo>
#include <cstdlib>
#include <ctime>

namespace writers {
namespace {

using namespace testing;

void NoPages(clsPDFCreator&) {}

void OneEmptyPage(clsPDFCreator& pdf) {
    pdf.BeginPage();
    pdf.EndPage();
}

TEST(PdfDocument, EmptyDocumentByteForByte) {
    const Document document(NoPages);
    // Object 4 is written before object 3, while the table lists them by number. Object 4 begins
    // at 368 and takes 47 bytes, so object 3 begins at 415.
    const QByteArray expected =
        GoldenHeader() +
        Lines({"4 0 obj", "<<\r/ProcSet [/PDF /Text ]\r>>", "endobj", "3 0 obj",
               "<<\r/Type /Pages\r/Count 0\r/MediaBox [0 0 595.2 842]\r/CropBox [0 0 595.2 842]"
               "\r\r/Kids [ ]\r/Resources 4 0 R\r>>",
               "endobj", "xref", "0 5", "0000000000 65535 f", "0000000010 00000 n",
               "0000000176 00000 n", "0000000415 00000 n", "0000000368 00000 n",
               "trailer\r<<\r/Size 5\r/Info 1 0 R\r/Root 2 0 R\r>>", "startxref\r540", "%%EOF\r"});
    EXPECT_EQ(WithoutDate(document.bytes()), expected);
    EXPECT_TRUE(document.bytes().endsWith("%%EOF\r\r\n"));
    EXPECT_EQ(Golden({}, PlainResources, {}), expected);
    document.ExpectValid();
}

TEST(PdfDocument, OneEmptyPageByteForByte) {
    const Document document(OneEmptyPage);
    // The page takes objects 5 to 7: page, content stream and length. The length is an object of
    // its own after the stream, here 0. The table has 8 entries because it counts the free entry
    // 0.
    const QByteArray expected =
        GoldenHeader() +
        Lines({"5 0 obj",
               "<<\r/Type /Page\r/Parent 3 0 R\r/Contents 6 0 R\r>>",
               "endobj",
               "6 0 obj",
               "<< /Length 7 0 R >>\rstream",
               "endstream",
               "endobj",
               "7 0 obj",
               "0",
               "endobj",
               "4 0 obj",
               "<<\r/ProcSet [/PDF /Text ]\r>>",
               "endobj",
               "3 0 obj",
               "<<\r/Type /Pages\r/Count 1\r/MediaBox [0 0 595.2 842]\r/CropBox [0 0 595.2 842]"
               "\r\r/Kids [5 0 R  ]\r/Resources 4 0 R\r>>",
               "endobj",
               "xref",
               "0 8",
               "0000000000 65535 f",
               "0000000010 00000 n",
               "0000000176 00000 n",
               "0000000557 00000 n",
               "0000000510 00000 n",
               "0000000368 00000 n",
               "0000000434 00000 n",
               "0000000490 00000 n",
               "trailer\r<<\r/Size 8\r/Info 1 0 R\r/Root 2 0 R\r>>",
               "startxref\r688",
               "%%EOF\r"});
    EXPECT_EQ(WithoutDate(document.bytes()), expected);
    ExpectOffsetsPointAtObjects(document.bytes());
    document.ExpectValid();
}

TEST(PdfDocument, PageTreeFollowsPaperUnitsMarginAndOrientation) {
    // A tree names just what differs from PageTree's defaults, an upright page of 595.2 x 842
    // without margin.
    struct Case {
        const char* what;
        std::function<void(clsPDFCreator&)> setUp;
        PageTree tree;
    };
    // Sizes come out in points, 72 to the inch, so 10 inches give 720 and 100 mm give 283.465.
    // putOrientation(1) keeps the boxes and adds a rotation, while paper size 4 swaps the sides.
    const Case cases[] = {
        {"A4 turned", [](clsPDFCreator& pdf) { pdf.putOrientation(1); }, {.rotate = "/Rotate 90"}},
        {"A4 landscape",
         [](clsPDFCreator& pdf) { pdf.putPaperSize(4); },
         {.size = "842 595.2", .crop = "0 0 842 595.2"}},
        {"A3",
         [](clsPDFCreator& pdf) { pdf.putPaperSize(1); },
         {.size = "842 1190.5", .crop = "0 0 842 1190.5"}},
        {"letter",
         [](clsPDFCreator& pdf) { pdf.putPaperSize(2); },
         {.size = "612 792", .crop = "0 0 612 792"}},
        {"612 x 864",
         [](clsPDFCreator& pdf) { pdf.putPaperSize(3); },
         {.size = "612 864", .crop = "0 0 612 864"}},
        {"unknown code keeps the size",
         [](clsPDFCreator& pdf) {
             // Letter size is set first, so a code 7 that fell back to the default size would be
             // noticed.
             pdf.putPaperSize(2);
             pdf.putPaperSize(7);
         },
         {.size = "612 792", .crop = "0 0 612 792"}},
        {"1 cm margin",
         [](clsPDFCreator& pdf) {
             // Unit 3 is centimetres: 72 / 2.54 = 28.346 points. The margin moves all four edges
             // of the crop box, the right one to 595.2 - 28.346 = 566.854, and leaves the media
             // box alone.
             pdf.putScaleMode(3);
             pdf.putMargin(1);
         },
         {.crop = "28.346 28.346 566.854 813.654"}},
        {"width in inches keeps the height",
         [](clsPDFCreator& pdf) {
             pdf.putScaleMode(1);
             pdf.putPaperSize(2);
             pdf.putPaperWidth(10);
         },
         {.size = "720 792", .crop = "0 0 720 792"}},
        {"height in millimetres",
         [](clsPDFCreator& pdf) {
             pdf.putScaleMode(2);
             pdf.putPaperHeight(100);
         },
         {.size = "595.2 283.465", .crop = "0 0 595.2 283.465"}},
        {"unknown unit gives 0",
         [](clsPDFCreator& pdf) {
             // With an unknown unit the 5 converts to 0, so the default tree is expected.
             pdf.putScaleMode(9);
             pdf.putMargin(5);
         },
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Paper and margins stand in the page tree, object 3, which is written even without pages.
        const Document document(NoPages, c.setUp);
        EXPECT_EQ(WithoutDate(document.bytes()), Golden({}, PlainResources, c.tree));
        document.ExpectValid();
    }
}

TEST(PdfDocument, TitleIsEscapedAndKeptToTheCodePage) {
    const Document document(NoPages, [](clsPDFCreator& pdf) {
        // Parentheses and the backslash get a backslash in front. In code page 1252 the accented e
        // is E9 and the euro sign 80; the L with stroke has no place there and becomes a question
        // mark.
        pdf.putTitle(QStringLiteral("a(b)\\c \u00e9\u0141 \u20ac"));
    });
    EXPECT_TRUE(document.bytes().contains("/Title (a\\(b\\)\\\\c \xe9? \x80)\r"));
    document.ExpectValid();
}

TEST(PdfDocument, PagesAreCountedAndListedWithTheirLengths) {
    const Document document([](clsPDFCreator& pdf) {
        // The font is loaded before the first page and takes object 5, so the pages start at 6
        // and, with three objects each, follow at 9 and 12.
        pdf.LoadFontStandard(QStringLiteral("F1"), QStringLiteral("Courier New"), 0);
        for (int page = 1; page <= 3; ++page) {
            EXPECT_EQ(pdf.BeginPage(), page);
            pdf.DrawText(100, 700, QStringLiteral("page %1").arg(page), QStringLiteral("F1"), 12);
            pdf.EndPage();
        }
        EXPECT_EQ(pdf.Pages(), 3);
    });
    const auto content = [](int page) {
        return Lines(
            {"BT", "/F1 12 Tf", "100 700 Td", "(page " + QByteArray::number(page) + ") Tj", "ET"});
    };
    const QByteArray expected = Golden(
        Obj(5, Lines({"<< /Type /Font /Subtype /Type1 /Name /F1 /BaseFont /CourierNew "
                      "/Encoding /WinAnsiEncoding >>"})) +
            PageObjects(6, content(1)) + PageObjects(9, content(2)) + PageObjects(12, content(3)),
        "/Font <<\r/F1 5 0 R \r>>\r" + PlainResources, {.count = 3, .kids = "6 0 R 9 0 R 12 0 R "});
    EXPECT_EQ(WithoutDate(document.bytes()), expected);
    ExpectOffsetsPointAtObjects(document.bytes());
    document.ExpectValid();
    const QString text = document.Text();
    for (int page = 1; page <= 3; ++page)
        EXPECT_TRUE(text.contains(QStringLiteral("page %1").arg(page))) << text.toStdString();
    EXPECT_EQ(text.count(u'\f'), 3); // one form feed after each page
}

TEST(PdfDocument, ShapesByteForByte) {
    struct Case {
        const char* what;
        std::function<void(clsPDFCreator&)> draw;
        QByteArray content;
    };
    // Curves put their control points at 0.55 of the radius: a corner of radius 10 from (140, 200)
    // to (150, 210) gets 140 + 5.5 and 210 - 5.5. The arc comes out as four chords between points
    // 90 degrees apart, after a second move that leaves its centre unconnected. S strokes a path,
    // B fills and strokes it.
    const Case cases[] = {
        {"rounded rectangle",
         [](clsPDFCreator& pdf) { pdf.Rectangle(100, 200, 50, 30, Paint::Stroke, 10); },
         Lines({"n", "110 200 m", "140 200 l", "145.5 200 150 204.5 150 210 c", "150 220 l",
                "150 225.5 145.5 230 140 230 c", "110 230 l", "104.5 230 100 225.5 100 220 c",
                "100 210 l", "100 204.5 104.5 200 110 200 c", "S"})},
        {"circle",
         [](clsPDFCreator& pdf) { pdf.DrawCircle(300, 400, 100, Paint::Stroke | Paint::Fill); },
         Lines({"300 300 m", "355 300 400 345 400 400 c", "400 455 355 500 300 500 c",
                "245 500 200 455 200 400 c", "200 345 245 300 300 300 c", "B"})},
        {"arc", [](clsPDFCreator& pdf) { pdf.Arc(200, 300, 50, 0, 360, 1, false, 0, 90, 1); },
         Lines({"n", "200 300 m", "250 300 m", "250 300 l", "200 350 l", "150 300 l", "200 250 l",
                "250 300 l", "S"})},
        {"colours and line style",
         [](clsPDFCreator& pdf) {
             // Red is the low byte of a colour, so 255 is pure red. The negative value comes out
             // as a grey level: 128 / 255 = 0.502.
             pdf.SetColorStroke(255);
             pdf.SetColorFill(-128);
             pdf.SetLineWidth(2);
             pdf.SetDash(3, 1);
             pdf.MoveTo(10, 10);
             pdf.LineTo(100, 10, Paint::Stroke);
         },
         Lines({"1 0 0 RG", "0.502 g", "2 w", "[3 1] 0 d", "10 10 m", "100 10 l", "S"})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Document document([&](clsPDFCreator& pdf) {
            pdf.BeginPage();
            c.draw(pdf);
            pdf.EndPage();
        });
        EXPECT_EQ(WithoutDate(document.bytes()), Golden(PageObjects(5, c.content), PlainResources,
                                                        {.count = 1, .kids = "5 0 R "}));
        document.ExpectValid();
    }
}

TEST(PdfDocument, TemplateIsDrawnAtPageStartByItsOptions) {
    const Document document(
        [](clsPDFCreator& pdf) {
            // 6 is 2 + 4, the even and the odd pages. A failing ASSERT_TRUE leaves this lambda,
            // not the test.
            ASSERT_TRUE(pdf.StartObject(QStringLiteral("Frame"), 6));
            pdf.Rectangle(1, 1, 10, 10, Paint::Stroke);
            pdf.EndObject();
            ASSERT_TRUE(pdf.StartObject(QStringLiteral("Even"), TemplatePages::Even));
            pdf.EndObject();
            for (int page = 0; page < 2; ++page) {
                pdf.BeginPage();
                pdf.DrawText(0, 0, QStringLiteral("x"), QStringLiteral("F1"), 10);
                pdf.EndPage();
            }
        },
        [](clsPDFCreator& pdf) {
            // Unit 0 is points, so the margin of 10 goes unchanged into the crop box and the box
            // of each template.
            pdf.putScaleMode(0);
            pdf.putMargin(10);
        });
    const QByteArray text = Lines({"BT", "/F1 10 Tf", "0 0 Td", "(x) Tj", "ET"});
    const QByteArray form = "<<\r/Type /XObject\r/Subtype /Form\r/FormType 1\r/Name /";
    const QByteArray box = "\r/BBox [10 10 585.2 832]\r/Matrix [1 0 0 1 0 0]\r";
    // Each template takes two objects, its stream and the length, so the pages start at 9. Page 1
    // draws Frame alone and page 2 both, in the order they were defined and ahead of the page's
    // own text.
    const QByteArray expected =
        Golden(StreamObjects(5, form + "Frame" + box, Lines({"n", "1 1 10 10 re", "S"})) +
                   StreamObjects(7, form + "Even" + box, {}) +
                   PageObjects(9, Lines({"/Frame Do"}) + text) +
                   PageObjects(12, Lines({"/Frame Do", "/Even Do"}) + text),
               PlainResources + "/XObject <<\r\r/Frame 5 0 R \r/Even 7 0 R \r>>\r",
               {.count = 2, .kids = "9 0 R 12 0 R ", .crop = "10 10 585.2 832"});
    EXPECT_EQ(WithoutDate(document.bytes()), expected);
    ExpectOffsetsPointAtObjects(document.bytes());
    document.ExpectValid();
}

TEST(PdfDocument, TemplateOptionsChooseThePages) {
    // Pages 1 to 4 that draw the template, by its options.
    const std::pair<int32_t, QList<int>> cases[] = {
        {0, {}},     {1, {}},           {2, {2, 4}},        {3, {2, 4}},
        {4, {1, 3}}, {6, {1, 2, 3, 4}}, {7, {1, 2, 3, 4}},  {8, {}},
        {12, {3}},   {14, {2, 3, 4}},   {15, {1, 2, 3, 4}}, {16 + 6, {1, 2, 3, 4}},
    };
    for (const auto& [options, pages] : cases) {
        SCOPED_TRACE(options);
        // A structured binding can't be captured by its plain name before C++20, hence the copy.
        const Document document([options = options](clsPDFCreator& pdf) {
            pdf.StartObject(QStringLiteral("T"), options);
            pdf.EndObject();
            for (int page = 0; page < 4; ++page) {
                pdf.BeginPage();
                pdf.EndPage();
            }
        });
        QList<int> drawn;
        for (int page = 1; page <= 4; ++page) {
            // The template holds objects 5 and 6, so page 1 is object 7, its stream 5 + 3 * 1 = 8
            // and the length 9.
            const QByteArray stream = "\r\n" + QByteArray::number(5 + 3 * page) +
                                      " 0 obj\r\n<< /Length " + QByteArray::number(6 + 3 * page) +
                                      " 0 R >>\rstream\r\n";
            // The stream must be found first; otherwise a shifted number would pass for a page
            // without the template.
            ASSERT_TRUE(document.bytes().contains(stream));
            if (document.bytes().contains(stream + "/T Do\r\n"))
                drawn.append(page);
        }
        EXPECT_EQ(drawn, pages);
    }
}

TEST(PdfDocument, GeneratedNameWhenNoneIsGiven) {
    clsPDFCreator pdf;
    QString name;
    // The name is passed by reference and comes back holding the path of the file created.
    ASSERT_TRUE(pdf.InitPDFFile(name));
    ASSERT_TRUE(pdf.ClosePDFFile());
    const QFileInfo file(name);
    EXPECT_TRUE(file.exists());
    EXPECT_TRUE(
        QRegularExpression(QStringLiteral("^~[0-9A-F]+\\.pdf$")).match(file.fileName()).hasMatch())
        << name.toStdString();
    QFile::remove(name);
}

TEST(PdfDocument, FileThatCannotBeCreatedIsReported) {
    clsPDFCreator pdf;
    // The folder doesn't exist, so the file can't be created, and the error must carry the path.
    QString name = QStringLiteral("/nonexistent-folder/x.pdf");
    EXPECT_FALSE(pdf.InitPDFFile(name));
    EXPECT_TRUE(pdf.ErrorText().contains(name)) << pdf.ErrorText().toStdString();
}

} // namespace
} // namespace writers
