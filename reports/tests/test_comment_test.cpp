// The test comment under a picture: the wrap rule on a room measured in characters (a blank
// break, a long word cut ten characters before the overflow, a narrow room cut and continued,
// a room of no width), every character printed once whatever the text, and the comment file
// found whatever its case and printed line by line as the picture grows.

#include "platform/picture_box.h"
#include "reports/blocks/picture_size.h"
#include "reports/blocks/test_comment.h"
#include "reports/tests/report_tools.h"
#include "reports/tests/text_lines.h"

#include <QRandomGenerator>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using namespace reports::testing;

/// The width of a text is its count of characters.
double Caratteri(const QString& t) {
    return double(t.size());
}

struct CasoSpezza {
    const char* testo;
    double spazio;
    QStringList pezzi;
};

TEST(SpezzaRigaPict, TheCasesOfTheRule) {
    const CasoSpezza casi[] = {
        // A text narrower than the room is its own line.
        {"short", 8, {"short"}},
        // The last blank before the overflow breaks; both sides lose their blanks.
        {"aaa bbb ccc", 8, {"aaa bbb", "ccc"}},
        // No blank: a word of more than ten characters gathered goes ten before the overflow.
        {"abcdefghijklmnopqrstuvwxy", 20, {"abcdefghij", "klmnopqrstuvwxy"}},
        // A room of ten or fewer: cut before the character that did not fit, and go on.
        {"abcdefghijkl", 5, {"abcd", "efgh", "ijkl"}},
        // A room of no width: a character a line, and the end.
        {"abc", 0, {"a", "b", "c"}},
        // Blanks after the last cut make no empty line.
        {"aaaa bbbb   ", 10, {"aaaa bbbb"}},
    };
    for (const CasoSpezza& c : casi)
        EXPECT_EQ(reports::SpezzaRigaSuSpazio(QString::fromLatin1(c.testo), c.spazio, Caratteri),
                  c.pezzi)
            << c.testo << " in " << c.spazio;
}

TEST(SpezzaRigaPict, FuzzEveryCharacterOnceAndEachPieceFitsOrIsOneCharacter) {
    QRandomGenerator rng(35108);
    for (int prova = 0; prova < 3000; ++prova) {
        QString testo;
        const int n = int(rng.bounded(120));
        for (int i = 0; i < n; ++i)
            testo += rng.bounded(5) == 0 ? QChar(' ') : QChar('a' + int(rng.bounded(26)));
        const double spazio = rng.bounded(30);
        const QStringList pezzi = reports::SpezzaRigaSuSpazio(testo, spazio, Caratteri);
        ASSERT_EQ(SenzaBlank(pezzi.join(QString())), SenzaBlank(testo)) << prova;
        for (const QString& p : pezzi)
            ASSERT_TRUE(p.size() < spazio || p.size() <= 1 || pezzi.size() == 1)
                << prova << " " << p.toStdString() << " in " << spazio;
    }
}

class TestComment : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        pict.resize(400, 300);
        pict.SetAutoRedraw(true);
        pict.Scale(0, 100, 100, 0);
    }

    QTemporaryDir dir;
    platform::PictureBox pict;
};

TEST_F(TestComment, AFiveThousandCharacterWordIsPrintedWholeAsThePictureGrows) {
    const QString parola(5000, QLatin1Char('w'));
    // The file's name in another case than the one asked for.
    ScriviRighe(dir.filePath("test COMMENT.txt"), {"First line", parola});
    const QStringList attesi = reports::SpezzaRigaPict(parola, pict, 10);
    ASSERT_GT(attesi.size(), 10);
    EXPECT_EQ(attesi.join(QString()), parola);

    float y = 20;
    int16_t righe = 0;
    const int altezza = pict.height();
    reports::StampaTestCommentSuPict(y, 10, pict, dir.filePath("Test Comment.TXT"), righe, 240);
    EXPECT_EQ(righe, 1 + attesi.size());
    EXPECT_EQ(pict.height(), altezza + righe * reports::PixelDaTwips(240));
    // One empty line, then a line per piece, downward on this scale.
    const double passo = pict.TextHeight(QStringLiteral(" "));
    EXPECT_NEAR(y, 20 - (righe + 1) * passo, 1e-3 * passo);
}

TEST_F(TestComment, NoFilePrintsNothingAndGrowsNothing) {
    float y = 20;
    int16_t righe = 0;
    const int altezza = pict.height();
    reports::StampaTestCommentSuPict(y, 10, pict, dir.filePath("Test Comment.TXT"), righe, 240);
    EXPECT_EQ(righe, 0);
    EXPECT_EQ(pict.height(), altezza);
}

} // namespace
