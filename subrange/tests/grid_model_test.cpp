// The band grid as the operator types into it: commits, sorting, the checks with their
// once-only messages, removal of rows, the ten-row limit and the arrow keys.

#include "core/globals.h"
#include "platform/key_codes.h"
#include "platform/testing/fake_dialogs.h"
#include "subrange/grid/grid_model.h"

#include <gtest/gtest.h>

namespace subrange {
namespace {

using platform::testing::fakeDialogs;

// Drives the grid without a window: each test types through the helpers, then reads the cells, the
// row states and the global band table that the grid writes to.
class GridModelTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The band table is global and outlives a test, so it is emptied before the grid is built.
        core::g::SubRangeRec = {};
        CreaGridSRVuota(g);
    }
    // A message that a test expects but that never appears makes the test fail here.
    void TearDown() override { fakeDialogs().verifyAllConsumed(); }

    /// The operator clicks the cell, types and presses Enter; the focus then goes where asked.
    void digita(int r, int c, const QString& testo) {
        g.RigaCorrente = r;
        g.ColonnaCorrente = c;
        // Cleared first, so that a focus found afterwards can only come from this commit.
        g.focus.reset();
        ConfermaCella(g, r, c, testo);
    }
    // Confirms the cells from left to right, as an operator would; the last one completes the row
    // and may sort it to another place, so r is only where the typing happens.
    void banda(int r, const char* a, const char* b, const char* n, const char* m = "0") {
        digita(r, ColonnaFStart, QString::fromLatin1(a));
        digita(r, ColonnaFStop, QString::fromLatin1(b));
        digita(r, ColonnaNPicchi, QString::fromLatin1(n));
        // With the margin column off, the peak count is the last cell and completes the row.
        if (g.marginAbilitato)
            digita(r, ColonnaMargin, QString::fromLatin1(m));
    }
    QString testo(int r, int c) const { return g.righe[size_t(r)][size_t(c)].testo; }
    bool errore(int r, int c) const { return g.righe[size_t(r)][size_t(c)].errore; }

    GrigliaSR g;
};

TEST_F(GridModelTest, BandsAreStoredSortedAndABlankRowFollows) {
    // Completing row 0 opens row 1, whose start is filled with the stop above, 100.
    banda(0, "30", "100", "2");
    ASSERT_EQ(g.last(), 1);
    EXPECT_EQ(testo(1, ColonnaFStart), "100");
    EXPECT_EQ(g.focus, (PosizioneCella{1, ColonnaFStart}));
    // Typed below the first band but lower in frequency: both the table and the grid rows must
    // swap, leaving 10 to 20 in row 0 and 30 to 100 in row 1.
    banda(1, "10", "20", "1");
    EXPECT_EQ(core::g::SubRangeRec[0], (sweep::SubRangeItemRec{10, 20, 1, 0}));
    EXPECT_EQ(core::g::SubRangeRec[1], (sweep::SubRangeItemRec{30, 100, 2, 0}));
    EXPECT_EQ(testo(0, ColonnaFStart), "10");
    EXPECT_EQ(testo(1, ColonnaFStop), "100");
    EXPECT_EQ(g.last(), 2);
    EXPECT_TRUE(g.pulsantiTabella);
}

TEST_F(GridModelTest, TheBlankRowsPrefilledStartFollowsTheStopAboveUntilItIsConfirmed) {
    banda(0, "10", "20", "1");
    ASSERT_EQ(testo(1, ColonnaFStart), "20");
    // The stop above widened: the start the program proposed moves with it, no overlap.
    digita(0, ColonnaFStop, "25");
    EXPECT_EQ(testo(1, ColonnaFStart), "25");
    // The start of row 1 is not confirmed here; the proposed 25 is taken as it stands when the row
    // is completed.
    digita(1, ColonnaFStop, "40");
    digita(1, ColonnaNPicchi, "1");
    digita(1, ColonnaMargin, "0");
    EXPECT_FALSE(g.stato[1].ErroreOverlap);
    EXPECT_EQ(core::g::SubRangeRec[1], (sweep::SubRangeItemRec{25, 40, 1, 0}));
    ASSERT_EQ(testo(2, ColonnaFStart), "40");

    // A start the operator confirmed is theirs: it stays, and its overlap is told.
    digita(2, ColonnaFStart, "40");
    // Widens the band above past the confirmed start; had 40 been only a proposal, it would have
    // moved to 45.
    digita(1, ColonnaFStop, "45");
    EXPECT_EQ(testo(2, ColonnaFStart), "40");
    // Expected only while row 2 is completed: 40 to 50 begins below the stop of 45 above it.
    fakeDialogs().expectMsgBox("Warning: Overlapping frequencies.", platform::MsgResult::OK);
    digita(2, ColonnaFStop, "50");
    digita(2, ColonnaNPicchi, "1");
    digita(2, ColonnaMargin, "0");
    EXPECT_TRUE(g.stato[2].ErroreOverlap);
}

TEST_F(GridModelTest, FocusMovesAlongTheRowAsColumnsAreConfirmed) {
    digita(0, ColonnaFStart, "10");
    EXPECT_EQ(g.focus, (PosizioneCella{0, ColonnaFStop}));
    digita(0, ColonnaFStop, "20");
    EXPECT_EQ(g.focus, (PosizioneCella{0, ColonnaNPicchi}));
    digita(0, ColonnaNPicchi, "1");
    EXPECT_EQ(g.focus, (PosizioneCella{0, ColonnaMargin}));
    // The margin is switched off on a row that already has one, then the focus movement itself,
    // which must leave no cell asked for.
    g.marginAbilitato = false;
    digita(0, ColonnaFStart, "10");
    g.SpostaFocus = false;
    digita(0, ColonnaFStop, "21");
    EXPECT_FALSE(g.focus.has_value());
}

// Bands may share an edge: 20 to 30 after 10 to 20 is no overlap, while 29 to 40 after 20 to 30 is
// one.
TEST_F(GridModelTest, EqualStopAndStartIsAcceptedAnOverlapWarnsOnce) {
    banda(0, "10", "20", "1");
    banda(1, "20", "30", "1");
    EXPECT_FALSE(g.stato[1].ErroreOverlap);
    fakeDialogs().expectMsgBox("Warning: Overlapping frequencies.", platform::MsgResult::OK);
    banda(2, "29", "40", "1");
    EXPECT_TRUE(errore(2, ColonnaFStart));
    EXPECT_TRUE(errore(2, ColonnaFStop));
    EXPECT_FALSE(g.pulsantiTabella);
    digita(2, ColonnaFStop, "41"); // no second message
    fakeDialogs().verifyAllConsumed();
    // A start equal to the stop above ends the overlap, which clears the red cells and enables the
    // buttons again.
    digita(2, ColonnaFStart, "30");
    EXPECT_FALSE(errore(2, ColonnaFStart));
    EXPECT_TRUE(g.pulsantiTabella);
}

TEST_F(GridModelTest, StopNotAboveStartIsAnErrorShownOnce) {
    digita(0, ColonnaFStart, "50");
    // One message is expected for the whole row: the peak count and margin confirmed after the
    // faulty stop must not bring a second.
    fakeDialogs().expectMsgBox("Start/Stop Frequency Error", platform::MsgResult::OK);
    digita(0, ColonnaFStop, "50");
    digita(0, ColonnaNPicchi, "1");
    digita(0, ColonnaMargin, "0");
    EXPECT_TRUE(errore(0, ColonnaFStart));
    EXPECT_TRUE(g.stato[0].ErroreStartStop);
    EXPECT_FALSE(g.pulsantiTabella);
    // One above the start is enough, since the stop only has to be greater.
    digita(0, ColonnaFStop, "51");
    EXPECT_FALSE(g.stato[0].ErroreStartStop);
    EXPECT_TRUE(g.pulsantiTabella);
}

TEST_F(GridModelTest, MoreThanAHundredPeaksDisableTheTableButtons) {
    // Five separate bands, 1 to 5 up to 41 to 45, with 20 peaks each: exactly the 100 allowed, so
    // the buttons stay enabled.
    for (int r = 0; r < 5; ++r)
        banda(r, qPrintable(QString::number(10 * r + 1)), qPrintable(QString::number(10 * r + 5)),
              "20");
    EXPECT_TRUE(g.pulsantiTabella);
    fakeDialogs().expectMsgBox("Too many peaks\rMax 100 total peaks", platform::MsgResult::OK);
    // Makes the total 101.
    digita(2, ColonnaNPicchi, "21");
    // The limit is on the sum, so the peak cells of all five rows turn red, not just the one that
    // was changed.
    for (int r = 0; r < 5; ++r)
        EXPECT_TRUE(errore(r, ColonnaNPicchi)) << r;
    EXPECT_FALSE(g.pulsantiTabella);
    digita(3, ColonnaNPicchi, "20"); // still 101: no second message
    fakeDialogs().verifyAllConsumed();
    // Back to 100, which also arms the message again for the next time the limit is passed.
    digita(2, ColonnaNPicchi, "20");
    EXPECT_TRUE(g.pulsantiTabella);
    EXPECT_FALSE(errore(2, ColonnaNPicchi));
    fakeDialogs().expectMsgBox("Too many peaks", platform::MsgResult::OK);
    digita(0, ColonnaNPicchi, "21"); // the condition came back: shown again
}

TEST_F(GridModelTest, AnEmptyPeakCellIsRedInAMiddleRowOnly) {
    banda(0, "10", "20", "1");
    // The refused text leaves the cell empty. Row 1, the blank last row, has an empty peak cell as
    // well but is not marked, since nobody has filled it yet.
    digita(0, ColonnaNPicchi, "x");
    EXPECT_TRUE(errore(0, ColonnaNPicchi));
    EXPECT_FALSE(errore(1, ColonnaNPicchi));
}

TEST_F(GridModelTest, WithoutALimitLineMarginBecomesZero) {
    // Set before typing, so the helper leaves the margin out and the peak count must complete the
    // row and move the focus to the next one.
    g.marginAbilitato = false;
    banda(0, "10", "20", "3");
    // "0" commits the row, which then shows the margin in its own form.
    EXPECT_EQ(testo(0, ColonnaMargin), "0.00");
    EXPECT_TRUE(g.stato[0].RecordPresente);
    EXPECT_EQ(g.focus, (PosizioneCella{1, ColonnaFStart}));
}

TEST_F(GridModelTest, LettersInACommittedStartLeaveItPending) {
    banda(0, "10", "20", "1");
    digita(0, ColonnaFStart, "abc");
    EXPECT_EQ(testo(0, ColonnaFStart), "");
    EXPECT_TRUE(errore(0, ColonnaFStart));
    // The flag marks a cell still waiting for a valid value; while it is set the table buttons
    // stay disabled.
    EXPECT_TRUE(g.stato[0].Modifica[ColonnaFStart]);
    EXPECT_FALSE(g.pulsantiTabella);
    digita(0, ColonnaFStart, "11");
    EXPECT_FALSE(g.stato[0].Modifica[ColonnaFStart]);
    EXPECT_TRUE(g.pulsantiTabella);
    // The corrected start has to reach the stored table, not just the cell.
    EXPECT_EQ(core::g::SubRangeRec[0].FStart, 11);
}

TEST_F(GridModelTest, ClearingEveryCellOfARowRemovesIt) {
    banda(0, "10", "20", "1");
    banda(1, "30", "40", "2");
    // Each cell is emptied by its own commit, and the row goes once all four are empty.
    for (int c = 0; c < NumColonneSR; ++c)
        digita(0, c, "");
    EXPECT_EQ(g.last(), 1);
    // The second band moves up in the stored table too, and its old place is zeroed so that it
    // does not appear twice.
    EXPECT_EQ(core::g::SubRangeRec[0], (sweep::SubRangeItemRec{30, 40, 2, 0}));
    EXPECT_EQ(core::g::SubRangeRec[1], sweep::SubRangeItemRec{});
    EXPECT_EQ(testo(0, ColonnaFStart), "30");
}

TEST_F(GridModelTest, RemovingRows) {
    banda(0, "10", "20", "1");
    banda(1, "30", "40", "2");
    banda(2, "50", "60", "3");
    // Of three bands and a blank row, the middle band is removed: 50 to 60 moves up to row 1 and
    // the blank row becomes row 2, where the focus goes.
    g.RigaCorrente = 1;
    RimuoviRigaCorrente(g);
    EXPECT_EQ(g.last(), 2);
    EXPECT_EQ(testo(1, ColonnaFStart), "50");
    EXPECT_EQ(core::g::SubRangeRec[1].FStart, 50);
    EXPECT_EQ(g.focus, (PosizioneCella{2, ColonnaFStart}));
    // The blank last row only empties.
    g.righe[2][ColonnaFStart].testo = "77";
    // Row 2 is now the blank row, holding a typed start that was never confirmed; the row count
    // and the stored bands must not change.
    g.RigaCorrente = 2;
    RimuoviRigaCorrente(g);
    EXPECT_EQ(g.last(), 2);
    EXPECT_EQ(testo(2, ColonnaFStart), "");
    EXPECT_EQ(core::g::SubRangeRec[1].FStart, 50);
}

TEST_F(GridModelTest, TenBandsFillTheGridAndTheLastCanBeRemoved) {
    for (int r = 0; r < 10; ++r)
        banda(r, qPrintable(QString::number(10 * r + 1)), qPrintable(QString::number(10 * r + 5)),
              "1");
    // The tenth band takes the last row, so no blank row follows and last() stays at 9.
    EXPECT_EQ(g.last(), 9);
    EXPECT_TRUE(g.stato[9].RecordPresente);
    EXPECT_TRUE(g.pulsantiTabella);
    g.RigaCorrente = 9;
    RimuoviRigaCorrente(g);
    // Removing the tenth band leaves its row as the blank one, so the count is unchanged.
    EXPECT_EQ(g.last(), 9);
    EXPECT_FALSE(g.stato[9].RecordPresente);
    EXPECT_EQ(testo(9, ColonnaFStart), "");
    EXPECT_EQ(core::g::SubRangeRec[9], sweep::SubRangeItemRec{});
    g.RigaCorrente = 0;
    RimuoviRigaCorrente(g);
    // With nine bands and a blank row, removing the first really shortens the grid: nine rows
    // remain and the band starting at 11 becomes the first.
    EXPECT_EQ(g.last(), 8);
    EXPECT_EQ(core::g::SubRangeRec[0].FStart, 11);
}

TEST_F(GridModelTest, ALoadedTableOfTenItemsHasNoEleventhRow) {
    // Written straight to the global table, as a load would do, so the grid is rebuilt from it
    // without any typing.
    for (int i = 0; i < 10; ++i)
        core::g::SubRangeRec[size_t(i)] = {10.0 * i + 1, 10.0 * i + 5, 1, 0};
    RigheDaTabella(g);
    EXPECT_EQ(g.last(), 9);
    EXPECT_EQ(testo(9, ColonnaFStop), "95");
    EXPECT_TRUE(g.pulsantiTabella);
    // Emptied first, or items 1 to 9 of the previous table would still be loaded.
    core::g::SubRangeRec = {};
    core::g::SubRangeRec[0] = {10, 20, 1, 0};
    RigheDaTabella(g);
    EXPECT_EQ(g.last(), 1);
    EXPECT_EQ(testo(0, ColonnaMargin), "0.00");
    // Unlike the row opened after a typed band, the blank row after a load gets no proposed start.
    EXPECT_EQ(testo(1, ColonnaFStart), "");
}

TEST_F(GridModelTest, ArrowKeysFollowTheCaretRules) {
    banda(0, "10", "20", "1");
    struct Caso {
        int riga, colonna, tasto, cursore, lunghezza;
        bool margin;
        std::optional<PosizioneCella> atteso;
    };
    using P = PosizioneCella;
    // Right leaves a cell only with the caret at the end of the text, Left only with it at 0. Both
    // wrap within the row and skip the margin column when it is off. Up and Down ignore the caret,
    // keep the column and stop at the first and last row.
    const Caso casi[] = {
        {0, ColonnaFStart, platform::KeyArrowRight, 2, 2, true, P{0, ColonnaFStop}},
        {0, ColonnaFStart, platform::KeyArrowRight, 1, 2, true, std::nullopt},
        {0, ColonnaNPicchi, platform::KeyArrowRight, 1, 1, true, P{0, ColonnaMargin}},
        {0, ColonnaNPicchi, platform::KeyArrowRight, 1, 1, false, P{0, ColonnaFStart}},
        {0, ColonnaMargin, platform::KeyArrowRight, 4, 4, true, P{0, ColonnaFStart}},
        {0, ColonnaFStart, platform::KeyArrowLeft, 0, 2, true, P{0, ColonnaMargin}},
        {0, ColonnaFStart, platform::KeyArrowLeft, 0, 2, false, P{0, ColonnaNPicchi}},
        {0, ColonnaFStop, platform::KeyArrowLeft, 1, 2, true, std::nullopt},
        {0, ColonnaMargin, platform::KeyArrowLeft, 0, 4, true, P{0, ColonnaNPicchi}},
        {0, ColonnaFStop, platform::KeyArrowDown, 0, 2, true, P{1, ColonnaFStop}},
        {0, ColonnaFStop, platform::KeyArrowUp, 0, 2, true, std::nullopt},
        {1, ColonnaFStop, platform::KeyArrowDown, 0, 2, true, std::nullopt},
    };
    for (const Caso& c : casi) {
        g.RigaCorrente = c.riga;
        // Set for each case, as it decides whether the margin column takes part in the wrap.
        g.marginAbilitato = c.margin;
        EXPECT_EQ(CellaFreccia(g, c.riga, c.colonna, c.tasto, c.cursore, c.lunghezza), c.atteso)
            << c.riga << " " << c.colonna << " " << c.tasto;
    }
}

} // namespace
} // namespace subrange
