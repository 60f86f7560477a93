// The table editor's import of points from a text file, driven through its buttons.

#include "core/globals.h"
#include "core/load_save_rec.h"
#include "platform/flex_grid.h"
#include "platform/testing/fake_dialogs.h"
#include "platform/xp_button.h"
#include "platform/xp_combo.h"
#include "tables/editor/frm_table_lim_fac_ft.h"
#include "tables/editor/import_text.h"
#include "tables/tests/editor_fixture.h"

#include <QFile>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace tables {
namespace {

using platform::MsgResult;
using platform::testing::fakeDialogs;

using Punti = std::vector<std::pair<double, int16_t>>;

// Collects the used entries in list order. Frequency 0 marks a free place, and the mast fields are
// left out because an import doesn't fill them.
Punti PuntiInLista() {
    Punti punti;
    for (const core::FreqTabMTEntry& voce : core::g::FreqTabMTRec.Voci)
        if (voce.Frequenza != 0)
            punti.emplace_back(voce.Frequenza, voce.Livello);
    return punti;
}

/// The editors open in dBµV, where shown and stored levels agree.
class EditorImport : public testing::EditorTest {
protected:
    // The editor is destroyed before the check, so a dialog it might open while closing is counted
    // too.
    void TearDown() override {
        EditorTest::TearDown();
        fakeDialogs().verifyAllConsumed();
        fakeDialogs().clear();
    }

    // Writes the bytes unchanged, with no conversion of line ends. The file is closed when the
    // function returns, so the import finds it complete.
    QString Scrivi(const QByteArray& testo, const QString& nome = QStringLiteral("points.TXT")) {
        const QString percorso = core::g::DirBase + nome;
        QFile f(percorso);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(testo);
        return percorso;
    }
    /// Clicks "Load from text", picks the file and answers the warnings that must follow.
    void Importa(const QString& percorso, const QStringList& avvisi = {}) {
        // The answers are queued before the click, because the whole import, with its dialogs,
        // runs inside it.
        fakeDialogs().expectOpenFile(percorso);
        for (const QString& avviso : avvisi)
            fakeDialogs().expectMsgBox(avviso, MsgResult::OK);
        QTest::mouseClick(editor->CMBLoadFromTXTFT, Qt::LeftButton);
    }
};

// Returns the position counted from 1, or 0 when there is no separator. The kind of separator
// decides, not which comes first: in "30;40 50" the blank at 6 wins over the semicolon at 3. The
// comma isn't one, because it serves as a decimal mark.
TEST(EditorImportSeparator, FirstSpaceThenTabThenSemicolonThenColon) {
    const struct {
        const char* riga;
        int16_t pos;
    } casi[] = {{"30 40", 3},    {"30\t40", 3}, {"30;40", 3}, {"30:40", 3},
                {"30;40 50", 6}, {"3:0\t4", 4}, {"3040", 0},  {"", 0}};
    for (const auto& c : casi)
        EXPECT_EQ(TrovaSepValueTabTXT(QString::fromLatin1(c.riga)), c.pos) << c.riga;
}

// Accepts a comma or a point as decimal mark and several blanks between the values: "30,5;41,2"
// gives 30.5 MHz and 4120 hundredths. Text after the level makes a limit line invalid. The points
// end up sorted by frequency, so 5 MHz, fourth in the file, comes first.
TEST_F(EditorImport, LimitLinesEnterFrequencyAndLevelAndReportTheInvalidOne) {
    apri(0);
    Importa(Scrivi("30 40\r\n30,5;41,2\r\n100   -1.5\r\n5  -1.5\r\n100 50 xyz\r\n", "lim.TXT"),
            {"Line File: lim.TXT\r\r5\r\rNot valid value"});

    EXPECT_EQ(PuntiInLista(), Punti({{5, -150}, {30, 4000}, {30.5, 4120}, {100, -150}}));
    const QList<platform::testing::DialogCall>& calls = fakeDialogs().calls();
    ASSERT_FALSE(calls.isEmpty());
    EXPECT_EQ(calls.first().request.title, QStringLiteral("Open from Text"));
    EXPECT_EQ(calls.first().request.filters, QStringList({"Text File (*.TXT)"}));
    EXPECT_EQ(calls.last().icon, platform::MsgIcon::Exclamation);
    // The buttons come back as a limit has them: the exports stay hidden.
    EXPECT_TRUE(editor->TabFreqTable->isVisible());
    EXPECT_TRUE(editor->CMBSaveFTAs->isVisible());
    EXPECT_TRUE(editor->CMBLoadFromTXTFT->isVisible());
    EXPECT_TRUE(editor->CMBExitFT->isVisible());
    EXPECT_TRUE(editor->CBXUMTableLim->isVisible());
    EXPECT_FALSE(editor->CMBSaveFTAsText->isVisible());
    EXPECT_FALSE(editor->CMBSaveFTAsPDF->isVisible());
    EXPECT_FALSE(editor->CMBStop->isVisible());
    EXPECT_FALSE(editor->PBFreqTable->isVisible());
    EXPECT_EQ(editor->TabFreqTable->TextMatrix(1, 1).trimmed(), QStringLiteral("5"));
}

// A limit may have two entries at one frequency, which form a step, and the third is dropped. A
// factor keeps the first of equal frequencies. A frequency table reads "150 kHz" as 150 and
// ignores the sign, so its three lines are one point.
TEST_F(EditorImport, DuplicatesAreSkippedSilentlyByTheKindsRule) {
    const struct {
        int16_t tipo;
        QByteArray righe;
        Punti attesi;
    } casi[] = {
        {0, "230 40\r\n230 50\r\n230 60\r\n", {{230, 4000}, {230, 5000}}},
        {1, "30 1\r\n30 2\r\n40 3\r\n", {{30, 100}, {40, 300}}},
        {2, "150 kHz\r\n150\r\n-150\r\n", {{150, 0}}},
    };
    for (const auto& c : casi) {
        apri(c.tipo);
        Importa(Scrivi(c.righe));
        EXPECT_EQ(PuntiInLista(), c.attesi) << c.tipo;
        // Destroys the window before the next one is built, so that two editors never exist side
        // by side.
        editor.reset();
    }
}

// Frequencies lose their sign and are held between 0.00001 and 18000. The lower bound matters
// because 0 would mark the entry as free. Levels stop at the ends of 16 bits: 400 dB would be
// 40000 hundredths and becomes 32767.
TEST_F(EditorImport, ValuesAreLimitedAsTypedOnes) {
    apri(1);
    Importa(Scrivi("25000 400\r\n-30 -400\r\n0 0,5\r\n"));
    EXPECT_EQ(PuntiInLista(), Punti({{0.00001, 50}, {30, -32768}, {18000, 32767}}));
}

TEST_F(EditorImport, BadLinesNeverStopTheImport) {
    apri(2);
    QByteArray binario;
    // Holds every byte value, NUL included, except CR and LF, which would break it into several
    // lines.
    for (int b = 0; b < 256; ++b)
        binario += char(b == '\r' || b == '\n' ? 'x' : b);
    // Lines 2, 3, 5 and 6 are invalid; a line too long for any number too.
    Importa(Scrivi("10\r\n\r\nabc\r\n20\r\n1E400\r\n" + binario + "\r\n" + QByteArray(10000, '5') +
                   "\r\n30\n40\r50"),
            {"\r\r2\r3\r5\r6\r7\r\rNot valid value"});
    // The last three numbers end in LF, in CR and in nothing, and all are read. 1E400 is beyond
    // the range of a double and counts as invalid.
    EXPECT_EQ(PuntiInLista(), Punti({{10, 0}, {20, 0}, {30, 0}, {40, 0}, {50, 0}}));
}

TEST_F(EditorImport, ReportListsFifteenLineNumbersThenTheSixteenthWithDots) {
    apri(2);
    QByteArray righe = "10\r\n";
    for (int k = 0; k < 20; ++k)
        righe += "bad\r\n";
    QString atteso = QStringLiteral("Line File: points.TXT\r\r");
    // The bad lines are 2 to 21: the first fifteen are listed, and the sixteenth, 17, gets the
    // dots in place of the rest.
    for (int riga = 2; riga <= 16; ++riga)
        atteso += QString::number(riga) + QLatin1Char('\r');
    atteso += QStringLiteral("17...\r\rNot valid value");
    Importa(Scrivi(righe), {atteso});
    ASSERT_FALSE(fakeDialogs().calls().isEmpty());
    // The expected answer may match just a part of the message, as other tests here use it, so the
    // full text is compared as well.
    EXPECT_EQ(fakeDialogs().calls().last().text, atteso);
    EXPECT_EQ(PuntiInLista().size(), 1u);
}

// Exactly 202 points pass without a warning. The 203rd brings the warning and isn't stored, and
// the points before it stay.
TEST_F(EditorImport, AtMost202PointsAreTaken) {
    for (const int righe : {202, 203}) {
        apri(2);
        QByteArray testo;
        for (int k = 1; k <= righe; ++k)
            testo += QByteArray::number(k) + "\r\n";
        Importa(Scrivi(testo), righe > 202
                                   ? QStringList{"Too many frequencies\rMax 202 frequencies"}
                                   : QStringList{});
        const Punti punti = PuntiInLista();
        ASSERT_EQ(punti.size(), 202u) << righe;
        EXPECT_EQ(punti.back().first, 202);
        fakeDialogs().verifyAllConsumed();
        editor.reset();
    }
}

// The bad first line adds no point, so the import yields for the first time after 30 MHz, and the
// click arrives there. Lines already found invalid are still reported after a cancel. The stop
// flag must be down again at the end, or the next import would end at once.
TEST_F(EditorImport, CancelStopsAfterThePointsEnteredSoFar) {
    apri(1);
    QPointer<XPButton> cancel = editor->CMBStop;
    // Runs from the message loop the import yields to after its first point.
    QTimer::singleShot(0, editor.get(), [cancel] {
        ASSERT_TRUE(cancel && cancel->isVisible());
        QTest::mouseClick(cancel, Qt::LeftButton);
    });
    Importa(Scrivi("bad\r\n30 1\r\n40 2\r\n50 3\r\n"), {"\r\r1\r\rNot valid value"});
    EXPECT_EQ(PuntiInLista(), Punti({{30, 100}}));
    EXPECT_FALSE(editor->StopImport);
    EXPECT_FALSE(editor->CMBStop->isVisible());
}

// Closing acts like a cancel: the point already entered stays and the others aren't read. The
// window is only hidden, since the fixture still owns it.
TEST_F(EditorImport, ClosingTheWindowMidwayEndsTheImport) {
    apri(2);
    QPointer<FrmTableLimFacFT> finestra = editor.get();
    QTimer::singleShot(0, editor.get(), [finestra] { finestra->close(); });
    Importa(Scrivi("10\r\n20\r\n30\r\n"));
    EXPECT_EQ(PuntiInLista(), Punti({{10, 0}}));
    EXPECT_FALSE(editor->isVisible());
}

// Neither a cancelled dialog nor a file that can't be opened may clear the list, and only the
// second brings a warning.
TEST_F(EditorImport, NoFileOrAnUnreadableOneKeepsTheList) {
    apri(0, {{30, 4000}});
    fakeDialogs().expectOpenFile(std::nullopt);
    QTest::mouseClick(editor->CMBLoadFromTXTFT, Qt::LeftButton);
    Importa(core::g::DirBase + "missing.TXT", {"Cannot open file "});
    EXPECT_EQ(PuntiInLista(), Punti({{30, 4000}}));
    EXPECT_TRUE(editor->CMBLoadFromTXTFT->isVisible());
}

// Calls the button's handler directly, so the refusal is checked in the handler itself. It must
// return before asking for a file and leave the entry's height and angle untouched.
TEST_F(EditorImport, MastTableListsAreNeverImported) {
    apri(3, {{30, 4000, 100, 45}});
    CMBLoadFromTXTFTClick(*editor);
    EXPECT_TRUE(fakeDialogs().calls().isEmpty());
    EXPECT_EQ(core::g::FreqTabMTRec.Voci[0], (core::FreqTabMTEntry{30, 4000, 100, 45}));
}

} // namespace
} // namespace tables
