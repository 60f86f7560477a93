// The report converter's pure parts: the header line splitter, the PDF page layout (recorded,
// against values worked out by hand from the layout table), the page formats, the reading of
// report and header texts, and a bounded fuzz of the splitter and the text reader.

#include "reports/converter/line_split.h"
#include "reports/converter/page_format.h"
#include "reports/converter/pdf_layout.h"
#include "reports/converter/report_files.h"
#include "reports/tests/text_lines.h"

#include <QRandomGenerator>
#include <QString>
#include <QStringList>
#include <cmath>
#include <gtest/gtest.h>
#include <optional>
#include <vector>

namespace {

using reports::ContenutoReportPDF;
using reports::SpezzaRiga;
using reports::testing::Righe;
using reports::testing::SenzaBlank;

// --- SpezzaRiga -------------------------------------------------------------------------------

TEST(SpezzaRiga, AShortLineIsItsOwnPiece) {
    // An empty line still yields one empty piece, so a blank header line keeps its place. The
    // width itself is allowed: 90 characters at width 90 stay whole.
    EXPECT_EQ(SpezzaRiga("", 90), QStringList{""});
    EXPECT_EQ(SpezzaRiga(QString(90, 'a'), 90), QStringList{QString(90, 'a')});
    // A line that fits is not trimmed; blanks are dropped only around a cut.
    EXPECT_EQ(SpezzaRiga("  padded  ", 90), QStringList{"  padded  "});
}

TEST(SpezzaRiga, TwoWordsAtWidthFive) {
    // Seven characters do not fit in 5. The first six, "abc de", have their last blank at index 3,
    // so "abc" is cut off there, the blank goes, and "def" fits as it is.
    EXPECT_EQ(SpezzaRiga("abc def", 5), QStringList({"abc", "def"}));
}

TEST(SpezzaRiga, AWordWithoutBlanksGoesInPiecesOfWidthLessFour) {
    const QString parola = QString(200, 'x');
    // With no blank to break at, each cut takes 90 - 4 = 86 characters while the rest is over 90:
    // 200 leaves 114, 114 leaves 28, and 28 fits whole.
    const QStringList pezzi = SpezzaRiga(parola, 90);
    ASSERT_EQ(pezzi.size(), 3);
    EXPECT_EQ(pezzi[0].size(), 86);
    EXPECT_EQ(pezzi[1].size(), 86);
    EXPECT_EQ(pezzi[2].size(), 28);
}

TEST(SpezzaRiga, ABlankInTheFirstPlaceIsNoBreak) {
    // Eight characters at width 5: the only blank is the first, so the word is cut at 1.
    const QStringList pezzi = SpezzaRiga(" abcdefg", 5);
    // Only a lower bound on the count is asked here, because what matters is the first piece.
    // Breaking at a blank in place 0 would give an empty piece, so the blank is kept as a
    // character of its own.
    ASSERT_GE(pezzi.size(), 2);
    EXPECT_EQ(pezzi[0], " ");
    EXPECT_EQ(pezzi.join(QString()), " abcdefg");
}

TEST(SpezzaRiga, TheBreakIsTheLastBlankOfTheFirstWidthPlusOneCharacters) {
    // The blank right after the 10th character still counts at width 10.
    EXPECT_EQ(SpezzaRiga("aaaa bbbbb ccc", 10), QStringList({"aaaa bbbbb", "ccc"}));
    // The first nine characters are "aa bb cc " with the last blank at index 8, so the first piece
    // is a full 8 long. The remaining "dd ee ff" is exactly 8 and is not cut again.
    EXPECT_EQ(SpezzaRiga("aa bb cc dd ee ff", 8), QStringList({"aa bb cc", "dd ee ff"}));
    // Runs of blanks at a cut go; blanks inside a piece stay.
    EXPECT_EQ(SpezzaRiga("aa   bb      cc dd", 8), QStringList({"aa   bb", "cc dd"}));
}

TEST(SpezzaRiga, NarrowWidthsStillMoveOn) {
    // A width under 5 would cut nothing with width - 4: each cut keeps one character.
    for (int larghezza = 1; larghezza <= 5; ++larghezza) {
        // At widths 1 to 4, width - 4 is zero or negative and the remaining text would never get
        // shorter; at 5 it is just 1. The test ends only if each cut consumes something.
        const QStringList pezzi = SpezzaRiga("abcdefghij", larghezza);
        // The text has no blanks, so nothing may be dropped and the joined pieces must equal it
        // exactly.
        EXPECT_EQ(pezzi.join(QString()), "abcdefghij") << larghezza;
    }
}

/// Every character of the text but the blanks, in order, across the pieces.
TEST(SpezzaRiga, FuzzEveryCharacterOnceAndNoPieceTooLong) {
    // The fixed seed makes every run draw the same texts, so a failing round number can be
    // reproduced.
    QRandomGenerator rng(35101);
    // Three of the nine characters are spaces, so about a third of the draws are and runs of them
    // at a cut are common. The tab and the accented letter check characters that are neither plain
    // letters nor spaces.
    const QString alfabeto = QStringLiteral("ab cd\t\u00e9  ");
    for (int prova = 0; prova < 3000; ++prova) {
        const int lunghezza = int(rng.bounded(400));
        QString testo;
        for (int i = 0; i < lunghezza; ++i)
            testo += alfabeto[int(rng.bounded(alfabeto.size()))];
        // Widths run from 1 to 100 and lengths from 0 to 399, so both the narrow widths and texts
        // shorter than the width come up.
        const int larghezza = 1 + int(rng.bounded(100));
        const QStringList pezzi = SpezzaRiga(testo, larghezza);
        ASSERT_FALSE(pezzi.isEmpty());
        // Both sides are compared without blanks because a cut may drop them; a lost, doubled or
        // moved character still shows.
        EXPECT_EQ(SenzaBlank(pezzi.join(QString())), SenzaBlank(testo)) << prova;
        // The non-blank characters stay in order and none is doubled; the pieces keep the
        // blanks between words of one piece.
        for (qsizetype i = 0; i + 1 < pezzi.size(); ++i)
            EXPECT_LE(pezzi[i].size(), larghezza) << prova;
        // Bounds the number of pieces: at worst one per character, plus one for the empty text,
        // which has a single empty piece.
        EXPECT_LE(pezzi.size(), testo.size() + 1) << prova;
    }
}

// --- The PDF layout --------------------------------------------------------------------------

struct Elemento {
    // Counted from 1. For a picture, testo holds its name, font is empty and punti is 0; for a
    // text, w and h are 0.
    int pagina;
    QString cosa; ///< "T" text, "I" picture
    float x, y, w, h;
    QString testo;
    QString font;
    float punti;
};

// Stands in for the PDF page writer: the layout draws into it and each call becomes one record, so
// positions can be compared without reading a PDF. It also checks that pages are opened and closed
// in turn, never nested.
class Registro : public reports::PaginaReport {
public:
    void InizioPagina() override {
        ++pagine;
        EXPECT_FALSE(aperta);
        aperta = true;
    }
    void FinePagina() override {
        EXPECT_TRUE(aperta);
        aperta = false;
    }
    // The last argument is not recorded, so no test here can see it.
    void Testo(float x, float y, const QString& testo, const QString& font, float punti,
               int32_t) override {
        elementi.push_back({pagine, "T", x, y, 0, 0, testo, font, punti});
    }
    void Immagine(const QString& nome, float x, float y, float w, float h) override {
        elementi.push_back({pagine, "I", x, y, w, h, nome, {}, 0});
    }
    /// The lines of the report text (font Fnt3 at the body size), in order.
    std::vector<Elemento> righe(const QString& prefisso) const {
        // The selection goes by the prefix alone, not by the font. A test's lines therefore need a
        // prefix that neither the page number "pag. " nor the title begins with.
        std::vector<Elemento> r;
        for (const Elemento& e : elementi)
            if (e.cosa == "T" && e.testo.startsWith(prefisso))
                r.push_back(e);
        return r;
    }
    // Gives the first picture of that name, or null when none was drawn. The pointer leads into
    // elementi, so it is valid only while this object lives and nothing more is recorded.
    const Elemento* immagine(const QString& nome) const {
        for (const Elemento& e : elementi)
            if (e.cosa == "I" && e.testo == nome)
                return &e;
        return nullptr;
    }
    int pagine = 0;
    bool aperta = false;
    std::vector<Elemento> elementi;
};

// Lays out the content into a fresh record and checks that the last page was closed too.
Registro Impagina(const ContenutoReportPDF& c) {
    Registro r;
    reports::ImpaginaReportPDF(c, r);
    EXPECT_FALSE(r.aperta);
    return r;
}

/// The report picture of the laid-out content, copied out of its record.
std::optional<Elemento> ImmagineDi(const ContenutoReportPDF& c) {
    // The record is local, so a pointer from immagine() would dangle after the return; hence the
    // copy.
    const Registro r = Impagina(c);
    if (const Elemento* e = r.immagine("Img1"))
        return *e;
    return std::nullopt;
}

// Coordinates are floats reached by repeated steps of 0.4, so they are compared with a tolerance
// far below one step.
constexpr float Tol = 1e-4F;

TEST(PdfLayout, FurnitureOnEveryPageTitleOnTheFirst) {
    ContenutoReportPDF c;
    c.nome = "Run 7";
    // A hundred lines are more than the 64 that page one takes, which gives a second page to check
    // the repeated furniture on.
    c.testo = Righe("L", 100);
    const Registro r = Impagina(c);
    ASSERT_EQ(r.pagine, 2);
    int numeri = 0, loghi = 0, titoli = 0;
    for (const Elemento& e : r.elementi) {
        if (e.testo.startsWith("pag. ")) {
            ++numeri;
            EXPECT_EQ(e.testo, "pag. " + QString::number(e.pagina));
            EXPECT_NEAR(e.x, 20.5, Tol);
            EXPECT_NEAR(e.y, 1.2, Tol);
            EXPECT_EQ(e.font, "Fnt1");
            EXPECT_EQ(e.punti, 12);
        }
        if (e.cosa == "I" && e.testo == "Img2") {
            ++loghi;
            EXPECT_NEAR(e.x, 18.0, Tol);
            EXPECT_NEAR(e.y, 29.0, Tol);
            EXPECT_NEAR(e.w, 2.0, Tol);
            EXPECT_NEAR(e.h, 1.0, Tol);
        }
        if (e.testo.startsWith("ZORVIK VESKOR REPORT: ")) {
            ++titoli;
            EXPECT_EQ(e.testo, "ZORVIK VESKOR REPORT: Run 7");
            EXPECT_EQ(e.pagina, 1);
            EXPECT_NEAR(e.x, 1.0, Tol);
            EXPECT_NEAR(e.y, 29.0, Tol);
            EXPECT_EQ(e.punti, 15);
        }
    }
    // Page number and logo appear once on each of the two pages, the title once in all.
    EXPECT_EQ(numeri, 2);
    EXPECT_EQ(loghi, 2);
    EXPECT_EQ(titoli, 1);
    EXPECT_EQ(r.immagine("Img1"), nullptr);

    c.titolo = false;
    EXPECT_TRUE(Impagina(c).righe("ZORVIK").empty());
}

TEST(PdfLayout, TextOnlyPortraitSixtyFourLinesThenSixtyFive) {
    ContenutoReportPDF c;
    // Fills page one with 64 lines and page two with 65, and leaves one line for page three.
    c.testo = Righe("L", 64 + 65 + 1);
    const Registro r = Impagina(c);
    const std::vector<Elemento> righe = r.righe("L");
    ASSERT_EQ(righe.size(), 130u);
    EXPECT_EQ(righe[0].pagina, 1);
    // y is measured upwards and falls by 0.4 a line. Line k of page one lies at 27.5 - 0.4 * k
    // counting from 1: the first at 27.1, the 64th at 27.5 - 25.6 = 1.9.
    EXPECT_NEAR(righe[0].y, 27.1, Tol);
    EXPECT_NEAR(righe[1].y, 26.7, Tol);
    EXPECT_EQ(righe[63].pagina, 1);
    EXPECT_NEAR(righe[63].y, 1.9, Tol);
    // The 65th would lie at 1.5: it opens page 2 at the start y itself.
    EXPECT_EQ(righe[64].pagina, 2);
    // An overflow page uses 27.5 for its first line, so it holds one line more than page one, and
    // its 65th line again lies at 1.9.
    EXPECT_NEAR(righe[64].y, 27.5, Tol);
    EXPECT_EQ(righe[64 + 64].pagina, 2);
    EXPECT_NEAR(righe[64 + 64].y, 1.9, Tol);
    EXPECT_EQ(righe[129].pagina, 3);
    for (const Elemento& e : righe) {
        EXPECT_NEAR(e.x, 1.0, Tol);
        EXPECT_EQ(e.font, "Fnt3");
        EXPECT_EQ(e.punti, 10);
    }
}

TEST(PdfLayout, LandscapeTextFrom18Point6FortyThreeLines) {
    ContenutoReportPDF c;
    // Format 4 gives the landscape page.
    c.carta = 4;
    c.dimensione = 8;
    c.testo = Righe("L", 44);
    const Registro r = Impagina(c);
    const std::vector<Elemento> righe = r.righe("L");
    ASSERT_EQ(righe.size(), 44u);
    EXPECT_NEAR(righe[0].y, 18.6, Tol);
    EXPECT_NEAR(righe[0].x, 1.2, Tol);
    EXPECT_EQ(righe[0].punti, 8);
    // From 19.0 in steps of 0.4, the 43rd line lies at 19.0 - 17.2 = 1.8. The 44th would be at 1.4
    // and opens page two at 19.0.
    EXPECT_EQ(righe[42].pagina, 1);
    EXPECT_EQ(righe[43].pagina, 2);
    EXPECT_NEAR(righe[43].y, 19.0, Tol);
    // The landscape furniture.
    const Elemento* logo = r.immagine("Img2");
    ASSERT_NE(logo, nullptr);
    EXPECT_NEAR(logo->x, 26.5, Tol);
    EXPECT_NEAR(logo->y, 20.5, Tol);
}

TEST(PdfLayout, HeaderAndPictureOnPageOneTextFromPageTwo) {
    ContenutoReportPDF c;
    c.header = Righe("H", 3);
    c.immagine = true;
    c.rapportoImmagine = 0.5F;
    c.testo = Righe("L", 2);
    const Registro r = Impagina(c);
    const std::vector<Elemento> header = r.righe("H");
    ASSERT_EQ(header.size(), 3u);
    EXPECT_NEAR(header[0].y, 27.1, Tol);
    EXPECT_NEAR(header[2].y, 26.3, Tol);
    // One empty line under the last header line: k = 3, c = 4, k = 5.
    const Elemento* img = r.immagine("Img1");
    ASSERT_NE(img, nullptr);
    EXPECT_EQ(img->pagina, 1);
    EXPECT_NEAR(img->x, 1.0, Tol);
    // The picture's y is its top edge: 27.5 - 5 * 0.4 = 25.5. The ratio is height over width, so
    // 18 wide at 0.5 is 9 high.
    EXPECT_NEAR(img->y, 25.5, Tol);
    EXPECT_NEAR(img->w, 18.0, Tol);
    EXPECT_NEAR(img->h, 9.0, Tol);
    const std::vector<Elemento> testo = r.righe("L");
    ASSERT_EQ(testo.size(), 2u);
    EXPECT_EQ(testo[0].pagina, 2);
    // The break after header and picture is not an overflow: the text starts one step down at
    // 27.1, as on page one, and not at 27.5.
    EXPECT_NEAR(testo[0].y, 27.1, Tol);
}

TEST(PdfLayout, AHeaderLineOfTwoHundredCharactersGoesInThreePieces) {
    ContenutoReportPDF c;
    c.header = {QString(200, 'x')};
    const Registro r = Impagina(c);
    const std::vector<Elemento> pezzi = r.righe("x");
    ASSERT_EQ(pezzi.size(), 3u);
    EXPECT_EQ(pezzi[0].testo.size(), 86);
    EXPECT_EQ(pezzi[2].testo.size(), 28);
    // Each piece of a split header line takes a line of its own: the third lies at 27.5 - 3 * 0.4
    // = 26.3.
    EXPECT_NEAR(pezzi[2].y, 26.3, Tol);
    // Without the title flag the header is left out, and so is the page break after it.
    c.titolo = false;
    c.testo = {"L1"};
    const Registro senza = Impagina(c);
    EXPECT_TRUE(senza.righe("x").empty());
    ASSERT_EQ(senza.righe("L").size(), 1u);
    EXPECT_EQ(senza.righe("L")[0].pagina, 1);
}

TEST(PdfLayout, AFortyOneLineHeaderSendsThePictureToPageTwo) {
    ContenutoReportPDF c;
    // Under 41 lines the picture's top would be at 27.5 - 43 * 0.4 = 10.3. It goes to page two
    // instead, at 27.5 - 2 * 0.4 = 26.7, and the text follows on page three. Under the 30 lines of
    // a later test it stays on page one and is scaled.
    c.header = Righe("H", 41);
    c.immagine = true;
    c.rapportoImmagine = 0.5F;
    c.testo = {"L1"};
    const Registro r = Impagina(c);
    const Elemento* img = r.immagine("Img1");
    ASSERT_NE(img, nullptr);
    EXPECT_EQ(img->pagina, 2);
    EXPECT_NEAR(img->y, 26.7, Tol);
    ASSERT_EQ(r.righe("L").size(), 1u);
    EXPECT_EQ(r.righe("L")[0].pagina, 3);
    EXPECT_EQ(r.pagine, 3);
}

TEST(PdfLayout, RatioOneIsEighteenByEighteenAndTallPicturesUseTheHeightRule) {
    ContenutoReportPDF c;
    c.immagine = true;
    c.rapportoImmagine = 1;
    const Registro r = Impagina(c);
    const Elemento* img = r.immagine("Img1");
    ASSERT_NE(img, nullptr);
    EXPECT_NEAR(img->y, 26.7, Tol);
    EXPECT_NEAR(img->w, 18.0, Tol);
    EXPECT_NEAR(img->h, 18.0, Tol);

    // Above ratio 1 the height is fixed at 15.5 and the width follows: 15.5 / 1.25 = 12.4.
    c.rapportoImmagine = 1.25F;
    const std::optional<Elemento> alta = ImmagineDi(c);
    ASSERT_TRUE(alta.has_value());
    EXPECT_NEAR(alta->h, 15.5, Tol);
    EXPECT_NEAR(alta->w, 15.5 / 1.25, Tol);
}

TEST(PdfLayout, APictureThatWouldRunOffThePageIsScaledIntoTheRoomRatioKept) {
    // Landscape from r 0.72: 26.5 wide gives 19.08 high, but the top is at 19.2 and the room
    // ends at 1.5.
    ContenutoReportPDF c;
    c.carta = 4;
    c.immagine = true;
    c.rapportoImmagine = 0.9F;
    const std::optional<Elemento> img = ImmagineDi(c);
    ASSERT_TRUE(img.has_value());
    EXPECT_NEAR(img->y, 19.2, Tol);
    // At 0.9 the full width of 26.5 would need 23.85 in height. The room is 19.2 - 1.5 = 17.7, so
    // the height becomes 17.7 and the width shrinks with it to about 19.67.
    EXPECT_NEAR(img->h, 19.2 - 1.5, 1e-3);
    EXPECT_NEAR(img->h / img->w, 0.9, 1e-3);
    EXPECT_GE(img->y - img->h, 1.5 - Tol);

    // Portrait under a long header: 30 lines leave the top at 27.5 - 32 * 0.4 = 14.7.
    ContenutoReportPDF p;
    p.header = Righe("H", 30);
    p.immagine = true;
    // The width rule gives 18 * 0.75 = 13.5 and a bottom edge at 1.2. Scaled into the room, the
    // picture is 13.2 high and 17.6 wide.
    p.rapportoImmagine = 0.75F;
    const std::optional<Elemento> sotto = ImmagineDi(p);
    ASSERT_TRUE(sotto.has_value());
    EXPECT_EQ(sotto->pagina, 1);
    EXPECT_NEAR(sotto->y, 14.7, 1e-3);
    EXPECT_NEAR(sotto->y - sotto->h, 1.5, 1e-3);
    EXPECT_NEAR(sotto->h / sotto->w, 0.75, 1e-3);

    // Where the width rule fits, nothing changes: landscape r 0.5 is 26.5 x 13.25.
    c.rapportoImmagine = 0.5F;
    const std::optional<Elemento> giusta = ImmagineDi(c);
    ASSERT_TRUE(giusta.has_value());
    EXPECT_NEAR(giusta->w, 26.5, Tol);
    EXPECT_NEAR(giusta->h, 13.25, Tol);
}

TEST(PdfLayout, TheClickReportWithoutHeaderStartsOnPageOne) {
    ContenutoReportPDF c;
    c.testo = {"L1"};
    const Registro r = Impagina(c);
    EXPECT_EQ(r.pagine, 1);
    EXPECT_EQ(r.righe("L")[0].pagina, 1);
    // One header line is enough to bring the page break before the text.
    c.header = {"H1"};
    EXPECT_EQ(Impagina(c).righe("L")[0].pagina, 2);
}

// --- Page formats ----------------------------------------------------------------------------

TEST(PageFormat, RtfSizesByColumns) {
    EXPECT_EQ(reports::DetDimCaratRTF(7), 10.0F);
    EXPECT_EQ(reports::DetDimCaratRTF(8), 7.0F);
    EXPECT_EQ(reports::DetDimCaratRTF(9), 4.5F);
}

TEST(PageFormat, ReportAndMeasureFormats) {
    // The first flag alone turns the page to landscape. Either flag brings the size down to 8;
    // only with both off is it 10.
    EXPECT_EQ(reports::DetDimCaratEOrientReport(true, true).carta, 4);
    EXPECT_EQ(reports::DetDimCaratEOrientReport(true, false).dimensione, 8.0F);
    EXPECT_EQ(reports::DetDimCaratEOrientReport(false, true).carta, 0);
    EXPECT_EQ(reports::DetDimCaratEOrientReport(false, true).dimensione, 8.0F);
    EXPECT_EQ(reports::DetDimCaratEOrientReport(false, false).dimensione, 10.0F);
    // The values are the edges of the ranges: 1 and 6 print at size 10, 7 and 8 at size 8 still
    // upright, and 9 turns the page.
    for (int16_t n : {1, 6}) {
        EXPECT_EQ(reports::DetDimCaratEOrientMeasurePDF(n).dimensione, 10.0F) << n;
        EXPECT_EQ(reports::DetDimCaratEOrientMeasurePDF(n).carta, 0) << n;
    }
    for (int16_t n : {7, 8}) {
        EXPECT_EQ(reports::DetDimCaratEOrientMeasurePDF(n).dimensione, 8.0F) << n;
        EXPECT_EQ(reports::DetDimCaratEOrientMeasurePDF(n).carta, 0) << n;
    }
    EXPECT_EQ(reports::DetDimCaratEOrientMeasurePDF(9).carta, 4);
}

// --- Reading the texts -----------------------------------------------------------------------

TEST(ReportFiles, LinesEndAtCrOrCrLfAndAreWindows1252) {
    EXPECT_EQ(reports::RigheTesto("a\r\nb\rc"), QStringList({"a", "b", "c"}));
    // A line end closes a line and opens none: one at the very end adds no empty line, two add a
    // single one. Empty input has no lines at all, unlike SpezzaRiga, which returns one empty
    // piece.
    EXPECT_EQ(reports::RigheTesto("a\r\n"), QStringList({"a"}));
    EXPECT_EQ(reports::RigheTesto("a\r\n\r\n"), QStringList({"a", ""}));
    // A line feed without a carriage return before it is an ordinary character of the line.
    EXPECT_EQ(reports::RigheTesto("a\nb"), QStringList({"a\nb"}));
    EXPECT_EQ(reports::RigheTesto(""), QStringList());
    // Byte 0x80 is what tells the code page from Latin-1: in Windows-1252 it is the euro sign,
    // while 0xb5 is the micro sign in both.
    EXPECT_EQ(reports::RigheTesto("dB\xb5V \x80"),
              QStringList({QStringLiteral("dB\u00b5V \u20ac")}));
}

TEST(ReportFiles, FuzzEveryByteIsACharacterOnce) {
    QRandomGenerator rng(35107);
    for (int prova = 0; prova < 2000; ++prova) {
        // The bytes start uninitialised because the loop below sets each one. A quarter of them
        // are forced to carriage returns, so empty lines and CR LF pairs are frequent.
        QByteArray bytes(int(rng.bounded(600)), Qt::Uninitialized);
        for (char& b : bytes)
            b = char(rng.bounded(4) == 0 ? '\r' : rng.bounded(256));
        const QStringList righe = reports::RigheTesto(bytes);
        qsizetype caratteri = 0;
        for (const QString& r : righe) {
            EXPECT_FALSE(r.contains(QChar('\r')));
            caratteri += r.size();
        }
        // Counts the bytes that must survive: all but the carriage returns and a line feed
        // directly after one. "a\r\nb\n" gives 3: a, b and the last line feed.
        qsizetype attesi = 0;
        for (qsizetype i = 0; i < bytes.size(); ++i)
            if (bytes[i] != '\r' && !(bytes[i] == '\n' && i > 0 && bytes[i - 1] == '\r'))
                ++attesi;
        EXPECT_EQ(caratteri, attesi) << prova;
    }
}

} // namespace
