/*
 * Checks the font side of clsPDFCreator: the objects that loading a font writes, the width tables
 * behind them, and the text lengths measured from those tables. Expected bytes are put together by
 * WidthRows and TrueTypeObjects and compared with a whole file, or with the slice that FontObjects
 * cuts out of one. WidthRows takes its numbers from the FontMetrics tables themselves, so the byte
 * comparison pins the layout, while the literal widths in the table test pin the values. Object
 * numbers are counted by hand from 5 in the order of the load calls, so reordering the calls
 * changes the expected text too.
 */
#include "golden.h"

#include "writers/font_metrics.h"
#include "writers/pdf_text.h"

#include <cstdlib>
#include <ctime>

namespace writers {
namespace {

using namespace testing;

/// The widths of first..255 as the dictionary lists them: each followed by a blank, sixteen
/// to a line.
QByteArray WidthRows(const FontMetrics& metrics) {
    // A table that starts at 32 gives 224 widths, fourteen full rows; one that starts at 30 gives
    // 226 and ends in a short row of two.
    QByteArray rows;
    int inRow = 0;
    for (int code = metrics.FirstChar; code <= 255; ++code) {
        // Widths has no entry for code 0: code 1 is at index 0, so code 32 reads Widths[31].
        rows += QByteArray::number(metrics.Widths[code - 1]) + ' ';
        // The test for 255 ends a short last row. When 255 also fills a row of sixteen, the joined
        // condition still writes a single line end.
        if (++inRow == 16 || code == 255) {
            rows += "\r\n";
            inRow = 0;
        }
    }
    return rows;
}

// Builds two objects: the font dictionary under number and the descriptor it refers to under
// number + 1. The next font in an expected file therefore starts at number + 2.
QByteArray TrueTypeObjects(int number, const QByteArray& name, const QByteArray& base, int first,
                           const QByteArray& widthRows, const QByteArray& descriptor) {
    // The bracket of the width array is opened and closed by separate Lines calls, because
    // widthRows already carries its own CR LF after each row. The bare CRs between the keys are
    // part of the expected bytes.
    return Obj(number, Lines({"<< /Type /Font \r/Subtype /TrueType\r/Name /" + name +
                              "\r/BaseFont /" + base + "\r/FirstChar " + QByteArray::number(first) +
                              "\r/LastChar 255\r/FontDescriptor " + QByteArray::number(number + 1) +
                              " 0 R\r/Encoding /WinAnsiEncoding\r/Widths ["}) +
                           widthRows + Lines({"] >>"})) +
           Obj(number + 1, Lines({"<<\r/Type /FontDescriptor\r/FontName /" + base + '\r' +
                                  descriptor + "\r>>"}));
}

// The operators of a left-aligned, unturned DrawText at 12 points. The text goes in unescaped, so
// it must hold no parenthesis or backslash.
QByteArray Text(float x, float y, const QByteArray& font, const QByteArray& text) {
    return Lines({"BT", '/' + font + " 12 Tf", NumberText(x) + ' ' + NumberText(y) + " Td",
                  '(' + text + ") Tj", "ET"});
}

TEST(PdfFonts, PageWithTextInEachFamilyByteForByte) {
    const Document document([](clsPDFCreator& pdf) {
        // A failed ASSERT_TRUE leaves just this lambda. Document still closes the file, and the
        // checks after it run on the incomplete result.
        ASSERT_TRUE(pdf.LoadFont(QStringLiteral("Fnt1"), QStringLiteral("Times New Roman"), 0));
        ASSERT_TRUE(pdf.LoadFont(QStringLiteral("Fnt2"), QStringLiteral("Arial"), 2));
        ASSERT_TRUE(pdf.LoadFont(QStringLiteral("Fnt3"), QStringLiteral("Courier New"), 0));
        ASSERT_TRUE(pdf.LoadFont(QStringLiteral("Fnt5"), QStringLiteral("Symbol"), 0));
        // Fnt4 is loaded after Fnt5 on purpose of the numbering below: the resource list follows
        // the order of loading, not the names.
        ASSERT_TRUE(pdf.LoadFontStandard(QStringLiteral("Fnt4"), QStringLiteral("Courier New"), 3));
        pdf.BeginPage();
        pdf.DrawText(50, 800, QStringLiteral("Times regular"), QStringLiteral("Fnt1"), 12);
        pdf.DrawText(50, 780, QStringLiteral("Arial italic"), QStringLiteral("Fnt2"), 12);
        pdf.DrawText(50, 760, QStringLiteral("Courier regular"), QStringLiteral("Fnt3"), 12);
        pdf.DrawText(50, 740, QStringLiteral("Courier bold italic"), QStringLiteral("Fnt4"), 12);
        pdf.DrawText(50, 720, QStringLiteral("abg"), QStringLiteral("Fnt5"), 12);
        pdf.EndPage();
    });
    // Courier's rows are spelled out instead of read from its table: 14 rows of 16 widths cover
    // the 224 codes from 32 to 255.
    const QByteArray courierRows = QByteArray("600 ").repeated(16).append("\r\n").repeated(14);
    // The four TrueType fonts take two numbers each, 5 to 12; the standard font has no descriptor
    // and takes just 13, which leaves 14 for the page. Arial italic is expected with the style 0
    // widths, since the two styles share their advances.
    const QByteArray objects =
        TrueTypeObjects(5, "Fnt1", "TimesNewRoman", 32, WidthRows(*TimesNewRomanMetrics(0)),
                        "/Flags 34 /FontBBox [-250 -216 1200 1000] /MissingWidth 333 /StemV 73 "
                        "/StemH 73 /ItalicAngle 0 /CapHeight 891 /XHeight 446 /Ascent 891 "
                        "/Descent -216 /Leading 149 /MaxWidth 1000 /AvgWidth 401") +
        TrueTypeObjects(7, "Fnt2", "Arial,Italic", 32, WidthRows(*ArialMetrics(0)),
                        "/Flags 96 /FontBBox [-250 -212 1134 1000] /MissingWidth 259 /StemV 80 "
                        "/StemH 80 /ItalicAngle -11 /CapHeight 905 /XHeight 453 /Ascent 905 "
                        "/Descent -212 /Leading 150 /MaxWidth 945 /AvgWidth 441") +
        TrueTypeObjects(9, "Fnt3", "CourierNew", 32, courierRows,
                        "/Flags 34 /FontBBox [-250 -300 720 1000] /MissingWidth 600 /StemV 109 "
                        "/StemH 109 /ItalicAngle 0 /CapHeight 833 /XHeight 417 /Ascent 833 "
                        "/Descent -300 /Leading 133 /MaxWidth 600 /AvgWidth 600") +
        TrueTypeObjects(11, "Fnt5", "Symbol", 30, WidthRows(*SymbolMetrics(0)),
                        "/Flags 6 /FontBBox [-250 -220 1246 1005] /MissingWidth 332 /StemV 109 "
                        "/StemH 109 /ItalicAngle 0 /CapHeight 1005 /XHeight 503 /Ascent 1005 "
                        "/Descent -220 /Leading 225 /MaxWidth 1038 /AvgWidth 601") +
        Obj(13, Lines({"<< /Type /Font /Subtype /Type1 /Name /Fnt4 /BaseFont "
                       "/CourierNew,BoldItalic /Encoding /WinAnsiEncoding >>"})) +
        PageObjects(
            14, Text(50, 800, "Fnt1", "Times regular") + Text(50, 780, "Fnt2", "Arial italic") +
                    Text(50, 760, "Fnt3", "Courier regular") +
                    Text(50, 740, "Fnt4", "Courier bold italic") + Text(50, 720, "Fnt5", "abg"));
    const QByteArray resources = "/Font <<\r/Fnt1 5 0 R \r/Fnt2 7 0 R \r/Fnt3 9 0 R \r"
                                 "/Fnt5 11 0 R \r/Fnt4 13 0 R \r>>\r" +
                                 PlainResources;
    // The creation date differs from run to run. Its 14 digits are replaced by 14 zeros, so the
    // length of the file and the offsets in it stay as they were.
    EXPECT_EQ(WithoutDate(document.bytes()),
              Golden(objects, resources, {.count = 1, .kids = "14 0 R "}));
    ExpectOffsetsPointAtObjects(document.bytes());
    document.ExpectValid();

    // Reading the text back shows that the fonts and their encoding work for another program. The
    // line in Symbol is not among those looked for.
    const QString text = document.Text();
    for (const char* line :
         {"Times regular", "Arial italic", "Courier regular", "Courier bold italic"})
        EXPECT_TRUE(text.contains(QLatin1String(line))) << line << " in " << text.toStdString();
}

TEST(PdfFonts, WidthTablesGiveTheTellingWidths) {
    // Code, then Arial, Arial bold, Times, Times bold, Times italic, Times bold italic.
    const std::array<int, 7> rows[] = {
        {32, 278, 278, 250, 250, 250, 250},  {33, 278, 333, 333, 333, 333, 389},
        {48, 556, 556, 500, 500, 500, 500},  {65, 667, 722, 722, 722, 611, 667},
        {87, 944, 944, 944, 1000, 833, 889}, {97, 556, 556, 444, 500, 500, 500},
        {105, 222, 278, 278, 278, 278, 278}, {109, 833, 889, 778, 833, 722, 778},
        {128, 556, 556, 500, 500, 500, 500}, {151, 1000, 1000, 1000, 1000, 889, 1000},
        {181, 576, 576, 576, 576, 576, 576}, {233, 556, 556, 444, 444, 444, 444},
        {129, 750, 750, 778, 778, 778, 778},
    };
    // The order must match the columns of rows, because the loop below pairs them by index.
    const FontMetrics fonts[] = {*ArialMetrics(0),         *ArialMetrics(1),
                                 *TimesNewRomanMetrics(0), *TimesNewRomanMetrics(1),
                                 *TimesNewRomanMetrics(2), *TimesNewRomanMetrics(3)};
    for (const auto& row : rows) {
        // Column 0 is the code, hence font + 1. For code 87, font 3 is Times bold and row[4] is
        // 1000.
        for (int font = 0; font < 6; ++font)
            EXPECT_EQ(fonts[font].Width(uint8_t(row[0])), row[font + 1]) << row[0] << " " << font;
        for (int style = 0; style < 4; ++style)
            EXPECT_EQ(CourierNewMetrics(style)->Width(uint8_t(row[0])), 600);
    }
    // Windows-1252 gives no character to 141, 143, 144 and 157. Such codes still need a width: 750
    // in Arial and 778 in Times New Roman, as for 129 above.
    for (int code : {127, 141, 143, 144, 157}) {
        EXPECT_EQ(ArialMetrics(3)->Width(uint8_t(code)), 750);
        EXPECT_EQ(TimesNewRomanMetrics(2)->Width(uint8_t(code)), 778);
    }
    // The italic Arial styles advance as the upright ones.
    EXPECT_EQ(ArialMetrics(2)->Widths, ArialMetrics(0)->Widths);
    EXPECT_EQ(ArialMetrics(3)->Widths, ArialMetrics(1)->Widths);
    // Symbol starts at code 30, so 29 falls outside the table and gives 332, the MissingWidth of
    // its descriptor.
    const std::pair<int, int> symbol[] = {{30, 600},  {32, 250},  {33, 333},  {34, 713},
                                          {65, 722},  {97, 631},  {160, 600}, {161, 620},
                                          {241, 329}, {254, 494}, {255, 600}, {29, 332}};
    for (int style = 0; style < 4; ++style)
        for (const auto& [code, width] : symbol)
            EXPECT_EQ(SymbolMetrics(style)->Width(uint8_t(code)), width) << code;
    // Styles run from 0 to 3; a number on either side yields no metrics, so a caller has to test
    // the result before using it.
    EXPECT_FALSE(ArialMetrics(4));
    EXPECT_FALSE(SymbolMetrics(-1));
}

/// The objects LoadFont or LoadFontStandard writes, as the file holds them.
QByteArray FontObjects(const std::function<void(clsPDFCreator&)>& load) {
    // The document gets no page, so nothing but the fonts is numbered from 5 upwards.
    const Document document(load);
    const QByteArray& bytes = document.bytes();
    // The leading CR LF ties the match to the start of a line, so that 15 0 obj would not count. A
    // refused load leaves no object 5, and the result is empty.
    if (!bytes.contains("\r\n5 0 obj\r\n"))
        return {};
    // Object 4 comes after the fonts in the file, so its start ends the slice. Adding 2 steps over
    // the CR LF found with the match: the slice starts at the 5 and keeps the line end of the last
    // font object.
    const qsizetype start = bytes.indexOf("\r\n5 0 obj\r\n") + 2;
    return bytes.mid(start, bytes.indexOf("\r\n4 0 obj\r\n") + 2 - start);
}

TEST(PdfFonts, FamiliesStylesAndNames) {
    // The family is found without regard to case, and the file gets the table's spelling, not the
    // caller's.
    const QByteArray courierBold = FontObjects([](clsPDFCreator& pdf) {
        EXPECT_TRUE(pdf.LoadFont(QStringLiteral("F9"), QStringLiteral("courier new"), 1));
    });
    EXPECT_TRUE(courierBold.contains("/BaseFont /CourierNew,Bold\r"));
    // Bold adds 16384 to the 34 that regular Courier New has in the page test.
    EXPECT_TRUE(courierBold.contains("/Flags 16418 "));
    EXPECT_TRUE(courierBold.contains("/StemV 191 /StemH 191 "));

    // A family without a table falls back to Arial, in name as well as in widths, and the load
    // still succeeds.
    const QByteArray verdana = FontObjects([](clsPDFCreator& pdf) {
        EXPECT_TRUE(pdf.LoadFont(QStringLiteral("F1"), QStringLiteral("Verdana"), 0));
    });
    EXPECT_TRUE(verdana.contains("/BaseFont /Arial\r"));
    EXPECT_TRUE(verdana.contains(WidthRows(*ArialMetrics(0))));

    const QByteArray symbol = FontObjects([](clsPDFCreator& pdf) {
        EXPECT_TRUE(pdf.LoadFont(QStringLiteral("F1"), QStringLiteral("Symbol"), 3));
    });
    // The style shows in the base font name, while the widths stay those of the one Symbol table.
    EXPECT_TRUE(symbol.contains("/BaseFont /Symbol,BoldItalic\r/FirstChar 30\r"));
    EXPECT_TRUE(symbol.contains("\r\n494 600 \r\n] >>\r\n")); // fourteen rows of 16, one of 2

    // LoadFontStandard needs no width table, so style 7 is accepted and simply adds no suffix,
    // where LoadFont refuses style 4.
    EXPECT_EQ(FontObjects([](clsPDFCreator& pdf) {
                  EXPECT_TRUE(pdf.LoadFontStandard(QStringLiteral("F2"),
                                                   QStringLiteral("Times New Roman"), 7));
              }),
              Obj(5, Lines({"<< /Type /Font /Subtype /Type1 /Name /F2 /BaseFont /TimesNewRoman "
                            "/Encoding /WinAnsiEncoding >>"})));
    // A style the tables lack, or a name that is not plain, writes nothing.
    EXPECT_EQ(FontObjects([](clsPDFCreator& pdf) {
                  // The three refused loads share one document, so the empty result holds for them
                  // together.
                  EXPECT_FALSE(pdf.LoadFont(QStringLiteral("F1"), QStringLiteral("Arial"), 4));
                  EXPECT_FALSE(pdf.LoadFont(QStringLiteral("F 1"), QStringLiteral("Arial"), 0));
                  EXPECT_FALSE(
                      pdf.LoadFontStandard(QStringLiteral("F1"), QStringLiteral("Arial/Bold"), 0));
              }),
              QByteArray());
}

TEST(PdfFonts, LengthOfTexts) {
    // The creator is used directly because the measured lengths matter here, not the file. It must
    // still be open, as loading a font writes objects.
    clsPDFCreator pdf;
    QTemporaryDir folder;
    QString name = folder.filePath(QStringLiteral("length.pdf"));
    ASSERT_TRUE(pdf.InitPDFFile(name));
    pdf.LoadFont(QStringLiteral("Fnt1"), QStringLiteral("Times New Roman"), 0);
    pdf.LoadFont(QStringLiteral("Fnt3"), QStringLiteral("Courier New"), 0);
    // Font names are compared without case, so this is a second Fnt1. If it replaced the first,
    // the AB case below would be measured in Arial and miss 13.89.
    pdf.LoadFont(QStringLiteral("FNT1"), QStringLiteral("Arial"), 0); // the first one counts
    pdf.LoadFont(QStringLiteral("Sym"), QStringLiteral("Symbol"), 0);
    pdf.LoadFontStandard(QStringLiteral("Fnt4"), QStringLiteral("Courier New"), 3);

    // A length is the sum of the widths times size / 1000: AB in Times is (722 + 667) * 10 / 1000
    // = 13.89. At size 1000 the result is the sum itself. A standard font and an unknown name have
    // no widths and give 0.
    const std::tuple<QString, const char*, float, float> cases[] = {
        {QStringLiteral("AB"), "fnt1", 10, 13.89f},
        {QStringLiteral(""), "Fnt1", 10, 0},
        {QStringLiteral("abc"), "Fnt4", 10, 0},
        {QStringLiteral("abc"), "Nope", 10, 0},
        {QString::fromLatin1("\t\0x", 3), "Fnt1", 1000, 333 + 333 + 500}, // below 32: MissingWidth
        {QStringLiteral("\u20ac\u00b5"), "Fnt1", 1000, 500 + 576}, // by their code page codes
        {QStringLiteral("\x1e\x1d"), "Sym", 1000, 600 + 332},
        {QString(200, u'x'), "Fnt3", 10, 1200},
    };
    for (const auto& [text, font, size, width] : cases)
        EXPECT_NEAR(pdf.Length(text, QString::fromLatin1(font), size), width, 1e-3)
            << text.toStdString() << " in " << font;

    pdf.BeginPage();
    pdf.SetWordSpacing(2);
    pdf.SetCharSpacing(1);
    // One blank of 600 at size 10 is 6 points, plus 2 for the word spacing and 1 for the character
    // spacing.
    EXPECT_NEAR(pdf.Length(QStringLiteral(" "), QStringLiteral("Fnt3"), 10), 9, 1e-5);
    pdf.SetTextHorizontalScaling(50);
    // Three characters of 6 points, one blank and three character spacings make 23. The scaling of
    // 50 percent applies to the spacings as well as to the glyphs.
    EXPECT_NEAR(pdf.Length(QStringLiteral("a b"), QStringLiteral("Fnt3"), 10), (18 + 2 + 3) * 0.5,
                1e-5);
    pdf.EndPage();
    // A new page starts with the default text state again.
    pdf.BeginPage();
    EXPECT_NEAR(pdf.Length(QStringLiteral("a b"), QStringLiteral("Fnt3"), 10), 18, 1e-5);
    pdf.EndPage();
    pdf.putScaleMode(3);
    // Unit 3 is the centimetre: 13.89 points * 2.54 / 72 is 0.49.
    EXPECT_NEAR(pdf.Length(QStringLiteral("AB"), QStringLiteral("Fnt1"), 10), 0.49, 1e-3);
    EXPECT_TRUE(pdf.ClosePDFFile());
}

} // namespace
} // namespace writers
