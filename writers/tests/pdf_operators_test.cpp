/*
 * Checks which operators the drawing calls of clsPDFCreator put into a page. Each test hands its
 * calls to Content, which writes a document of one page and returns the bytes of the page's
 * stream, to be compared with literal lines. A call that must be refused shows by adding nothing
 * to them. Coordinates are points unless a test passes another unit.
 */
#include "pdf_files.h"

namespace writers {
namespace {

using testing::Document;
using testing::Lines;

/// What the calls write into the content stream of a page of a document with the given unit
/// and the fonts of the report converter.
QByteArray Content(const std::function<void(clsPDFCreator&)>& draw, int32_t unit = 0) {
    // The unit is set in the second function, before InitPDFFile, so it holds from the start of
    // the document.
    const Document document(
        [&](clsPDFCreator& pdf) {
            // Fnt1 has a width table and Fnt4 has none, which the alignment tests depend on.
            pdf.LoadFont(QStringLiteral("Fnt1"), QStringLiteral("Times New Roman"), 0);
            pdf.LoadFontStandard(QStringLiteral("Fnt4"), QStringLiteral("Courier New"), 3);
            pdf.BeginPage();
            draw(pdf);
            pdf.EndPage();
        },
        [unit](clsPDFCreator& pdf) { pdf.putScaleMode(unit); });
    const QByteArray& bytes = document.bytes();
    // The CR after /Page keeps /Pages from matching. From there the first stream is the page's
    // own, and 11 is the length of the marker that is skipped.
    const qsizetype start = bytes.indexOf(">>\rstream\r\n", bytes.indexOf("/Type /Page\r")) + 11;
    // The slice runs up to endstream and keeps the CR LF of the last operator, so a page without
    // operators gives an empty array.
    return bytes.mid(start, bytes.indexOf("endstream\r\n", start) - start);
}

TEST(PdfOperators, Colours) {
    // Zero and above is a colour with red in the lowest byte: 0x7F123456 has red 0x56, and 86 /
    // 255 is 0.337. From -1 to -255 it is a grey level: -128 gives 128 / 255, or 0.502.
    const std::tuple<int32_t, QByteArray, QByteArray> cases[] = {
        {0, "0 G", "0 g"},
        {-255, "1 G", "1 g"},
        {-128, "0.502 G", "0.502 g"},
        {255, "1 0 0 RG", "1 0 0 rg"},
        {32768, "0 0.502 0 RG", "0 0.502 0 rg"},
        {0x00FF0000, "0 0 1 RG", "0 0 1 rg"},
        {0x7F123456, "0.337 0.204 0.071 RG", "0.337 0.204 0.071 rg"}, // the top byte is ignored
    };
    for (const auto& [colour, stroke, fill] : cases) {
        EXPECT_EQ(Content([colour = colour](clsPDFCreator& pdf) {
                      EXPECT_TRUE(pdf.SetColorStroke(colour));
                      EXPECT_TRUE(pdf.SetColorFill(colour));
                  }),
                  Lines({stroke, fill}))
            << colour;
    }
    // -256 is one step past white. The smallest int32 has no positive counterpart, so negating it
    // would overflow; it has to be refused as well.
    EXPECT_EQ(Content([](clsPDFCreator& pdf) {
                  EXPECT_FALSE(pdf.SetColorStroke(-256));
                  EXPECT_FALSE(pdf.SetColorFill(std::numeric_limits<int32_t>::min()));
              }),
              QByteArray());
}

TEST(PdfOperators, PaintCodes) {
    // Bit 1 strokes, 2 closes and 4 fills; higher bits are ignored, so 9 acts as 1. Code 6 writes
    // no h, because filling closes the path by itself, while 7 has its own operator b. Code 0
    // leaves the path open for further calls.
    const std::pair<uint8_t, QByteArray> cases[] = {
        {0, ""},      {1, "S\r\n"}, {2, "h\r\n"}, {3, "h\r\nS\r\n"}, {4, "f\r\n"},
        {5, "B\r\n"}, {6, "f\r\n"}, {7, "b\r\n"}, {9, "S\r\n"},      {0xFF, "b\r\n"},
    };
    for (const auto& [paint, lines] : cases) {
        EXPECT_EQ(Content([paint = paint](clsPDFCreator& pdf) { pdf.LineTo(1, 2, paint); }),
                  "1 2 l\r\n" + lines)
            << int(paint);
    }
}

TEST(PdfOperators, LineStyleAndTextState) {
    EXPECT_EQ(Content([](clsPDFCreator& pdf) {
                  // Two zeros mean a solid line and give an empty array; a single zero is kept as
                  // a gap.
                  pdf.SetDash(0, 0);
                  pdf.SetDash(3, 0);
                  pdf.SetLineWidth(0.5f);
                  // PDF knows the styles 0 to 2, so -1 and 3 on either side write nothing.
                  for (int16_t v : {-1, 0, 1, 2, 3}) {
                      pdf.SetLineCap(v);
                      pdf.SetLineJoin(v);
                  }
                  // The lowest miter limit accepted is 1; a smaller one is dropped, not raised.
                  pdf.SetMiterLimit(0.99f);
                  pdf.SetMiterLimit(1);
                  // The mode comes as a float but must be a whole number: 2.5 is refused, not
                  // rounded.
                  for (float mode : {-1.f, 0.f, 2.f, 2.5f})
                      pdf.SetTextRenderingMode(mode);
                  pdf.SetWordSpacing(2);
                  pdf.SetCharSpacing(-0.25f);
                  pdf.SetTextHorizontalScaling(80);
              }),
              Lines({"[ ] 0 d", "[3 0] 0 d", "0.5 w", "0 J", "0 j", "1 J", "1 j", "2 J", "2 j",
                     "1 M", "0 Tr", "2 Tr", "2 Tw", "-0.25 Tc", "80 Tz"}));
}

TEST(PdfOperators, LengthsAreConvertedFromTheUserUnit) {
    // In unit 3 a length is multiplied by 72 / 2.54, so 1 becomes 28.346. Dashes and line widths
    // are converted too.
    EXPECT_EQ(Content(
                  [](clsPDFCreator& pdf) {
                      pdf.SetDash(1, 0.5f);
                      pdf.SetLineWidth(0.1f);
                      pdf.MoveTo(1, 2);
                      pdf.Rectangle(1, 1, 2, 3, Paint::Fill);
                      // 2.54 becomes 72, but the font size of 10 is in points and stays as it is.
                      pdf.DrawText(2.54f, 1, QStringLiteral("x"), QStringLiteral("Fnt4"), 10);
                  },
                  3),
              Lines({"[28.346 14.173] 0 d", "2.835 w", "28.346 56.693 m", "n",
                     "28.346 28.346 56.693 85.039 re", "f", "BT", "/Fnt4 10 Tf", "72 28.346 Td",
                     "(x) Tj", "ET"}));
}

TEST(PdfOperators, DrawTextEscapesAlignsAndTurns) {
    // "pag. 1" in Times New Roman at 12 points is 29.328 points wide.
    EXPECT_EQ(Content([](clsPDFCreator& pdf) {
                  pdf.DrawText(100, 700, QStringLiteral("a(b)\\c"), QStringLiteral("Fnt1"), 12);
                  // Alignment 1 ends the text at x: 500 - 29.328 is 470.672.
                  pdf.DrawText(500, 30, QStringLiteral("pag. 1"), QStringLiteral("Fnt1"), 12, 1);
                  // Alignment 2 centres it: 500 - 14.664 is 485.336. The widths are found under
                  // fnt1 without regard to case, while the name is written as the caller gave it.
                  pdf.DrawText(500, 30, QStringLiteral("pag. 1"), QStringLiteral("fnt1"), 12, 2);
                  pdf.DrawText(100, 700, QStringLiteral("x"), QStringLiteral("Fnt1"), 12, 0, 90);
                  // A turn of 360 degrees still takes the matrix form, with clean ones and zeros;
                  // the plain Td belongs to angle 0.
                  pdf.DrawText(100, 700, QStringLiteral("x"), QStringLiteral("Fnt1"), 12, 0, 360);
              }),
              Lines({"BT",
                     "/Fnt1 12 Tf",
                     "100 700 Td",
                     "(a\\(b\\)\\\\c) Tj",
                     "ET",
                     "BT",
                     "/Fnt1 12 Tf",
                     "470.672 30 Td",
                     "(pag. 1) Tj",
                     "ET",
                     "BT",
                     "/fnt1 12 Tf",
                     "485.336 30 Td",
                     "(pag. 1) Tj",
                     "ET",
                     "BT",
                     "/Fnt1 12 Tf",
                     "0 1 -1 0 100 700 Tm",
                     "(x) Tj",
                     "ET",
                     "BT",
                     "/Fnt1 12 Tf",
                     "1 0 0 1 100 700 Tm",
                     "(x) Tj",
                     "ET"}));
}

// Without widths the length is 0, so both alignments leave x at 500. A plain but unknown font name
// is still written.
TEST(PdfOperators, TextInAFontWithoutWidthsIsNotShifted) {
    const QByteArray left = Lines({"BT", "/Fnt4 12 Tf", "500 30 Td", "(abc) Tj", "ET"});
    const QByteArray unknown = Lines({"BT", "/Nope 12 Tf", "500 30 Td", "(abc) Tj", "ET"});
    EXPECT_EQ(Content([](clsPDFCreator& pdf) {
                  pdf.DrawText(500, 30, QStringLiteral("abc"), QStringLiteral("Fnt4"), 12, 1);
                  pdf.DrawText(500, 30, QStringLiteral("abc"), QStringLiteral("Nope"), 12, 2);
              }),
              left + unknown);
}

TEST(PdfOperators, NoCallerTextBecomesAnOperator) {
    // A font name that is not a plain name would end the name and start operators of its own.
    EXPECT_EQ(Content([](clsPDFCreator& pdf) {
                  pdf.DrawText(0, 0, QStringLiteral("x"), QStringLiteral("F1 1 Tf (y) Tj"), 12);
                  pdf.DrawText(0, 0, QStringLiteral("x"), QStringLiteral(""), 12);
                  // Written unchecked, this name would give /T Do /U Do, two objects drawn instead
                  // of one.
                  pdf.DrawObject(QStringLiteral("T Do /U"));
                  pdf.DrawImg(QStringLiteral("I(1)"), 0, 0, 1, 1);
              }),
              QByteArray());
}

// The leading n drops a path left open before. In the rounded case the corner from 30 0 to 40 10
// has its control points at 35.5 0 and 40 4.5, 5.5 from the ends of the curve.
TEST(PdfOperators, Rectangles) {
    EXPECT_EQ(Content([](clsPDFCreator& pdf) { pdf.Rectangle(10, 20, 30, 40, Paint::Stroke, 0); }),
              Lines({"n", "10 20 30 40 re", "S"}));
    // A negative radius counts as none and gives square corners.
    EXPECT_EQ(Content([](clsPDFCreator& pdf) { pdf.Rectangle(10, 20, 30, 40, Paint::Stroke, -2); }),
              Lines({"n", "10 20 30 40 re", "S"}));
    // The radius is lowered to half the narrower side: 10, so k = 5.5.
    EXPECT_EQ(Content([](clsPDFCreator& pdf) { pdf.Rectangle(0, 0, 40, 20, Paint::Fill, 50); }),
              Lines({"n", "10 0 m", "30 0 l", "35.5 0 40 4.5 40 10 c", "40 10 l",
                     "40 15.5 35.5 20 30 20 c", "10 20 l", "4.5 20 0 15.5 0 10 c", "0 10 l",
                     "0 4.5 4.5 0 10 0 c", "f"}));
}

// An arc is a chain of straight lines between points one step apart. Height ratio and turn apply
// before the centre is added: at 90 degrees, radius 10 and ratio 0.5 give 0 5, the turn by 90
// makes it -5 0, and centre 5 5 puts it at 0 5.
TEST(PdfOperators, Arcs) {
    EXPECT_EQ(
        Content([](clsPDFCreator& pdf) { pdf.Arc(0, 0, 10, 0, 360, 1, false, 0, 90, 1); }),
        Lines({"n", "0 0 m", "10 0 m", "10 0 l", "0 10 l", "-10 0 l", "0 -10 l", "10 0 l", "S"}));
    // A pie (asked for, or forced by the fill bit) starts and ends at the centre.
    const QByteArray pie = Lines({"n", "0 0 m", "10 0 l", "0 10 l", "0 0 l"});
    EXPECT_EQ(Content([](clsPDFCreator& pdf) { pdf.Arc(0, 0, 10, 0, 90, 1, true, 0, 90, 1); }),
              pie + "S\r\n");
    // Paint 5 is stroke and fill, so the path matches the pie above although the flag is false.
    EXPECT_EQ(Content([](clsPDFCreator& pdf) { pdf.Arc(0, 0, 10, 0, 90, 1, false, 0, 90, 5); }),
              pie + "B\r\n");
    // Backwards, half as high, turned by 90 degrees.
    EXPECT_EQ(
        Content([](clsPDFCreator& pdf) { pdf.Arc(5, 5, 10, 90, 0, 0.5f, false, 90, -90, 1); }),
        Lines({"n", "5 5 m", "0 5 m", "0 5 l", "5 15 l", "S"}));
    // A negative step that cannot reach the end draws no vertex.
    EXPECT_EQ(Content([](clsPDFCreator& pdf) { pdf.Arc(0, 0, 10, 0, 90, 1, false, 0, -10, 1); }),
              Lines({"n", "0 0 m", "S"}));
    // A pie without points still draws its closing line to the centre, and the paint operator
    // follows.
    EXPECT_EQ(Content([](clsPDFCreator& pdf) { pdf.Arc(0, 0, 10, 0, 90, 1, true, 0, -10, 1); }),
              Lines({"n", "0 0 m", "0 0 l", "S"}));
    // Step 0 would never end: nothing is drawn.
    EXPECT_EQ(Content([](clsPDFCreator& pdf) { pdf.Arc(0, 0, 10, 0, 90, 1, false, 0, 0, 1); }),
              QByteArray());
}

} // namespace
} // namespace writers
