// The commit of the table editor's edit box to its cell and entry: the reading of the typed
// text, the limits of frequencies and levels, the duplicate refusals, the row a new frequency
// lands in and the removal of rows, on the real window with text typed into the box.

#include "core/globals.h"
#include "core/load_save_rec.h"
#include "platform/flex_grid.h"
#include "platform/testing/fake_dialogs.h"
#include "platform/xp_controls.h"
#include "tables/editor/cell_commit.h"
#include "tables/editor/frm_table_lim_fac_ft.h"
#include "tables/editor/value_reading.h"
#include "tables/tests/editor_fixture.h"

#include <QTest>
#include <gtest/gtest.h>
#include <vector>

namespace tables {
namespace {

using platform::testing::fakeDialogs;
using testing::Punto;

class CellCommitTest : public testing::EditorTest {
protected:
    /// The cell current and the text typed into the box over it, as the operator does.
    void scrivi(int riga, int colonna, const QString& testo) {
        grid().SetRow(riga);
        grid().SetCol(colonna);
        // The box is emptied first because typing an empty text sends no keys: the cases with ""
        // then commit an empty box, not the old text.
        box().selectAll();
        box().del();
        QTest::keyClicks(&box(), testo);
    }
};

TEST_F(CellCommitTest, FrequencyTextIsReadLimitedAndWrittenBack) {
    // A commit returns 2 when the frequency differs from the stored one and 1 when it is the same,
    // as "50" over 50 shows. An empty text is stored as frequency 0 with an empty cell.
    struct Caso {
        const char* digitato;
        int16_t risultato;
        double frequenza;
        const char* cella;
    };
    // Commas count as points and reading stops at the first character that no longer fits:
    // "1,000,5" is read as 1.000 and gives 1. Blanks inside the number are skipped, &H starts a
    // hexadecimal number and D an exponent, so "1D2" is 100. The sign is dropped, then the value
    // is held between 0.00001 and 18000; "abc" reads as 0 and ends at the lower limit.
    const Caso casi[] = {
        {"1,5", 2, 1.5, "1.5 "},
        {"1,000,5", 2, 1, "1 "},
        {"abc", 2, 0.00001, "0.00001 "},
        {"0", 2, 0.00001, "0.00001 "},
        {"-0", 2, 0.00001, "0.00001 "},
        {"25000", 2, 18000, "18000 "},
        {"-150", 2, 150, "150 "},
        {" 3 0.0 05MHz", 2, 30.005, "30.005 "},
        {"&H10", 2, 16, "16 "},
        {"1D2", 2, 100, "100 "},
        {"50", 1, 50, "50 "},
        {"", 2, 0, ""},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.digitato);
        apri(1, {{50}});
        scrivi(1, 1, QString::fromLatin1(caso.digitato));
        EXPECT_EQ(MemorizzaCellaTabFreq(*editor), caso.risultato);
        EXPECT_EQ(voce(0).Frequenza, caso.frequenza);
        EXPECT_EQ(grid().TextMatrix(1, 1), QString::fromLatin1(caso.cella));
        EXPECT_EQ(box().text(), QString::fromLatin1(caso.cella).trimmed());
        // Called by hand so that each case ends before the next apri. The test framework calls it
        // once more after the loop, so it has to bear running twice.
        TearDown();
    }
}

TEST_F(CellCommitTest, NumberBeyondTheDoubleRangeStoresNothingAndRestoresTheBox) {
    // Both numbers exceed the largest double, about 1.8E308. They are refused with result 0, not
    // cut to the limit as 25000 is.
    for (const char* digitato : {"1E400", "-1e400"}) {
        SCOPED_TRACE(digitato);
        apri(1, {{50, 1234}});
        const QString prima = grid().TextMatrix(1, 1);
        scrivi(1, 1, QString::fromLatin1(digitato));
        EXPECT_EQ(MemorizzaCellaTabFreq(*editor), 0);
        EXPECT_EQ(voce(0).Frequenza, 50);
        EXPECT_EQ(grid().TextMatrix(1, 1), prima);
        // A refusal puts the cell's text back with its closing blank, while a successful commit
        // leaves the box trimmed.
        EXPECT_EQ(box().text(), QStringLiteral("50 "));

        scrivi(1, 2, QString::fromLatin1(digitato));
        EXPECT_EQ(MemorizzaCellaTabFreq(*editor), 0);
        EXPECT_EQ(voce(0).Livello, 1234);
        EXPECT_EQ(box().text(), QStringLiteral("12.34 "));
        TearDown();
    }
}

TEST_F(CellCommitTest, LevelsAreLimitedToTheStoredRangeInTheTableUnit) {
    struct Caso {
        int16_t tipo;
        int16_t unita;
        const char* digitato;
        const char* box;
        int16_t livello;
        const char* cella;
    };
    // Levels are hundredths of a dB in 16 bits, so they end at 327.67 and -327.68. In dBm, -67 is
    // stored as (-67 + 107) * 100 = 4000. The limit applies to the stored value: 300 dBm would be
    // 407 dBuV, is cut to 327.67 and shows as 327.67 - 107 = 220.67. An empty text counts as 0 in
    // the table's unit, hence 10700 in dBm, but the cell stays empty. 1E300 still fits a double,
    // so it is limited and not refused.
    const Caso casi[] = {
        // Factors: dB as typed, within the 16-bit hundredths.
        {1, 1, "0,5", "0.5", 50, ".50 "},
        {1, 1, "-0.25", "-0.25", -25, "-.25 "},
        {1, 1, "400", "327.67", 32767, "327.67 "},
        {1, 1, "-400", "-327.68", -32768, "-327.68 "},
        {1, 1, "1E300", "327.67", 32767, "327.67 "},
        {1, 1, "", "", 0, ""},
        // Limits in dBm are held in dBuV: 107 dB apart.
        {0, 0, "-67", "-67", 4000, "-67.00 "},
        {0, 0, "300", "220.67", 32767, "220.67 "},
        {0, 0, "-500", "-434.68", -32768, "-434.68 "},
        {0, 0, "", "", 10700, ""},
        {0, 1, "60", "60", 6000, "60.00 "},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(::testing::Message()
                     << caso.tipo << " " << caso.unita << " " << caso.digitato);
        apri(caso.tipo, {{50, 777}}, caso.unita);
        scrivi(1, 2, QString::fromLatin1(caso.digitato));
        // A level commit returns 1 even though the stored 777 changes; the 2 of a changed
        // frequency does not occur here.
        EXPECT_EQ(MemorizzaCellaTabFreq(*editor), 1);
        EXPECT_EQ(box().text(), QString::fromLatin1(caso.box));
        EXPECT_EQ(voce(0).Livello, caso.livello);
        EXPECT_EQ(voce(0).Frequenza, 50);
        EXPECT_EQ(grid().TextMatrix(1, 2), QString::fromLatin1(caso.cella));
        TearDown();
    }
}

TEST_F(CellCommitTest, DuplicateFrequenciesAreRefusedWithTheirMessage) {
    struct Caso {
        int16_t tipo;
        std::vector<Punto> punti;
        int riga;
        const char* messaggio; ///< empty: accepted
        const char* box;       ///< after a refusal
    };
    // Kinds 1, 2 and 3 refuse a second equal frequency, kind 0 accepts a pair and refuses the
    // third. Row 3 over two entries is the new-entry row, whose restored text is a single blank.
    const Caso casi[] = {
        {1, {{30}, {40}}, 2, "Frequency already present", "40 "},
        {1, {{30}, {40}}, 3, "Frequency already present", " "},
        {2, {{30}, {40}}, 2, "Frequency already present", "40 "},
        {3, {{30}, {40}}, 3, "Frequency already present", " "},
        {0, {{30}, {30}, {40}}, 3, "No more then two frequencies allowed", "40 "},
        {0, {{30}, {40}}, 3, "", ""},
        // The row's own entry is no duplicate.
        {1, {{30}, {40}}, 1, "", ""},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(::testing::Message() << caso.tipo << " row " << caso.riga);
        apri(caso.tipo, caso.punti);
        // A copy of the whole record, so that a refusal is shown to leave every entry alone and
        // not just the edited one.
        const core::FreqTabMTRec prima = core::g::FreqTabMTRec;
        const QString cellaPrima = grid().TextMatrix(caso.riga, 1);
        const bool rifiuto = *caso.messaggio != 0;
        // The answer has to be queued before the commit, which opens the message box while it
        // runs.
        if (rifiuto)
            fakeDialogs().expectMsgBox(QString::fromLatin1(caso.messaggio),
                                       platform::MsgResult::OK);
        scrivi(caso.riga, 1, QStringLiteral("30"));
        const int16_t risultato = MemorizzaCellaTabFreq(*editor);
        fakeDialogs().verifyAllConsumed();
        if (rifiuto) {
            EXPECT_EQ(risultato, 0);
            EXPECT_EQ(core::g::FreqTabMTRec, prima);
            EXPECT_EQ(grid().TextMatrix(caso.riga, 1), cellaPrima);
            EXPECT_EQ(box().text(), QString::fromLatin1(caso.box));
            ASSERT_EQ(fakeDialogs().calls().size(), 1);
            const auto& chiamata = fakeDialogs().calls().front();
            EXPECT_EQ(chiamata.text, QString::fromLatin1(caso.messaggio));
            EXPECT_EQ(chiamata.buttons, platform::MsgButtons::OK);
            EXPECT_EQ(chiamata.icon, platform::MsgIcon::None);
            EXPECT_EQ(chiamata.title, QStringLiteral("Spectrane"));
        } else {
            // Either success value will do: 30 typed over the row's own 30 changes nothing, while
            // 30 in the new-entry row does.
            EXPECT_NE(risultato, 0);
            // The commit writes to the entry of the edited row and does not sort: 30 typed in row
            // 3 under 30 and 40 stays in entry 2.
            EXPECT_EQ(voce(caso.riga - 1).Frequenza, 30);
            EXPECT_TRUE(fakeDialogs().calls().isEmpty());
        }
        // The recorded calls are dropped, so the count of one call holds for each case by itself.
        fakeDialogs().clear();
        TearDown();
    }
}

TEST_F(CellCommitTest, NewFrequencyRowIsTheLastOfItsEqualGroup) {
    apri(0, {{10}, {20}, {20}, {30}});
    // Among 10, 20, 20, 30 the value 20 gives row 3, the last of its equals. A value not in the
    // list gets the row of the first larger entry, 25 row 4, or the row after the last, 40 row 5.
    // The sign is ignored, so -30 finds the 30 in row 4. A zero, or a column other than the
    // frequency, gives -1.
    const struct {
        const char* digitato;
        int16_t colonna;
        int16_t riga;
    } casi[] = {
        {"20", 1, 3},  {"25", 1, 4}, {"5", 1, 1},   {"40", 1, 5},
        {"-30", 1, 4}, {"0", 1, -1}, {"20", 2, -1},
    };
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.digitato);
        box().setText(QString::fromLatin1(caso.digitato));
        // Starts at a value no case expects, so the -1 cases show that the function writes its
        // result.
        int16_t riga = 99;
        TrovaIDNewRow(box(), caso.colonna, riga);
        EXPECT_EQ(riga, caso.riga);
    }
}

TEST_F(CellCommitTest, IncompleteRowsLoseTheirEntry) {
    // An all-empty new-entry row under entries stays.
    apri(1, {{10, 100}, {20, 200}});
    // Two entries fill rows 1 and 2; row 3 is the new-entry row, with both cells empty.
    grid().SetRow(3);
    grid().SetCol(1);
    ContCompRowFreqTab(*editor);
    EXPECT_EQ(voce(1).Frequenza, 20);
    EXPECT_EQ(grid().Rows(), 4);
    EXPECT_EQ(grid().Row(), 3);

    // A data row without its level goes; the row and column stay where they were.
    grid().SetTextMatrix(1, 2, QString());
    grid().SetRow(1);
    grid().SetCol(2);
    // Entry 0 is removed and 20 with its level 200 moves up into row 1, so the grid shrinks from
    // four rows to three.
    ContCompRowFreqTab(*editor);
    EXPECT_EQ(voce(0).Frequenza, 20);
    EXPECT_EQ(voce(0).Livello, 200);
    EXPECT_EQ(voce(1).Frequenza, 0);
    EXPECT_EQ(grid().Rows(), 3);
    EXPECT_EQ(grid().Row(), 1);
    EXPECT_EQ(grid().Col(), 2);
    TearDown();

    // On a grid of two rows the empty row's entry is cleared.
    apri(1, {});
    // Written to the record only, so the grid row is still empty while its entry holds a level.
    voce(0).Livello = 555;
    grid().SetRow(1);
    ContCompRowFreqTab(*editor);
    // The level is reset but the row stays: the grid keeps its caption and one empty row.
    EXPECT_EQ(voce(0).Livello, 0);
    EXPECT_EQ(grid().Rows(), 2);

    // The caption row has no entry.
    grid().SetRow(0);
    ContCompRowFreqTab(*editor);
    EXPECT_EQ(grid().Rows(), 2);
}

TEST_F(CellCommitTest, RemovingAnEntryMovesTheRestUpWhole) {
    // All four fields of an entry get different values, so a removal that moved only some of them
    // would show.
    for (int i = 0; i < core::FreqTabMTRec::NumVoci; ++i)
        core::g::FreqTabMTRec.Voci[size_t(i)] = {1.0 + i, int16_t(i), int16_t(10 + i),
                                                 int16_t(20 + i)};
    const core::FreqTabMTRec prima = core::g::FreqTabMTRec;
    // The index counts from 0: entry 99 stays, 101 to 201 each move down by one index, and the
    // freed last entry gets its default values.
    CancellaRecordFreqTab(100);
    EXPECT_EQ(voce(99), prima.Voci[99]);
    EXPECT_EQ(voce(100), prima.Voci[101]);
    EXPECT_EQ(voce(200), prima.Voci[201]);
    EXPECT_EQ(voce(201), core::FreqTabMTEntry());

    // Indexes past the list change nothing.
    const core::FreqTabMTRec dopo = core::g::FreqTabMTRec;
    // -1 and 202 are the nearest indexes outside the valid range 0 to 201.
    CancellaRecordFreqTab(-1);
    CancellaRecordFreqTab(202);
    EXPECT_EQ(core::g::FreqTabMTRec, dopo);
}

TEST_F(CellCommitTest, RemoveButtonTakesTheCurrentRowOut) {
    apri(1, {{10, 100}, {20, 200}, {30, 300}});
    // A real click, so that the box and the button's caption follow the cell as they do for the
    // operator.
    QTest::mouseClick(grid().viewport(), Qt::LeftButton, {}, grid().CellRect(2, 2).center());
    // Stops here if the click missed, since the button would then remove another row.
    ASSERT_EQ(grid().Row(), 2);
    EXPECT_EQ(editor->CMBRemoveRowTab->text(), QStringLiteral("Remove row 2"));
    QTest::mouseClick(editor->CMBRemoveRowTab, Qt::LeftButton);
    EXPECT_EQ(voce(0).Frequenza, 10);
    EXPECT_EQ(voce(1).Frequenza, 30);
    EXPECT_EQ(voce(1).Livello, 300);
    EXPECT_EQ(voce(2).Frequenza, 0);
    EXPECT_EQ(grid().Rows(), 4);
    // The button moves the current cell to the row above and keeps the column, unlike
    // ContCompRowFreqTab, which stays in its row.
    EXPECT_EQ(grid().Row(), 1);
    EXPECT_EQ(grid().Col(), 2);
    EXPECT_EQ(editor->CMBRemoveRowTab->text(), QStringLiteral("Remove row 1"));
}

TEST(ValueText, PlainDecimalsWithoutExponent) {
    // Small and large values are written out in full, where general number formatting would give
    // 1e-05 or 1e+20. Negative zero loses its sign.
    const struct {
        double valore;
        const char* testo;
    } casi[] = {
        {0.00001, "0.00001"},
        {-0.00001, "-0.00001"},
        {0.5, "0.5"},
        {-0.0, "0"},
        {18000, "18000"},
        {30.005, "30.005"},
        {1e20, "100000000000000000000"},
        {1.5e-7, "0.00000015"},
        {-434.68, "-434.68"},
        {123456789.123456, "123456789.123456"},
    };
    for (const auto& caso : casi)
        EXPECT_EQ(TestoValoreCella(caso.valore), QString::fromLatin1(caso.testo)) << caso.testo;
    // A number out of range comes back as an empty optional, which is how a caller tells it from a
    // typed 0.
    EXPECT_FALSE(LeggiValoreCella(QStringLiteral("1E400")));
    EXPECT_EQ(LeggiValoreCella(QStringLiteral(" 1,5 ")).value_or(0), 1.5);
}

} // namespace
} // namespace tables
