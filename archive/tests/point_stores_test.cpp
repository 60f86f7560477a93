// The point lists of a stored-sweep redraw, point by point: the display point a column keeps,
// the merge of the points that share a column, and the peak table's runs.

#include "archive/engine/point_stores.h"
#include "archive/tests/stored_files_writer.h"
#include "core/globals.h"
#include "graph/peak_ranking.h"

#include <gtest/gtest.h>

namespace archive {
namespace {

using testing::No;

// Builds a read point that lies on one column: r and idx both carry the column and c the one after
// it, so punto(10.00, 5) has r = 5, idx = 5 and c = 6.
PuntoLetto punto(double f, int16_t colonna) {
    PuntoLetto p;
    p.f = f;
    p.r = colonna;
    p.idx = colonna;
    p.c = int16_t(colonna + 1);
    p.step = 0.01f;
    return p;
}

// Returns display points that no sweep has touched yet: the six levels are No and RangeMis is -1,
// so the first level that arrives has nothing to beat.
std::vector<graph::SweepPointRec> displayVuoti(int n) {
    std::vector<graph::SweepPointRec> punti(static_cast<size_t>(n));
    for (graph::SweepPointRec& p : punti) {
        p.LivDet.fill(No);
        p.RangeMis = -1;
    }
    return punti;
}

TEST(DisplayPoint, ItKeepsTheHighestLevelOfItsColumnAndThatPointsFrequency) {
    auto punti = displayVuoti(10);
    const DetRiferimento rif{0, false, 0};
    MemoriaIndici mem;
    // Levels are hundredths of a dB, so 4000 stands for 40.00 dB. The slot in the array is the
    // detector's index, the same number that is passed as the second argument below.
    const LivelliDet primo = {4000, No, No, No, No, No};
    const LivelliDet secondo = {4500, No, No, No, No, No};
    AggiornaPuntoGrafSweep(punti, 0, primo, punto(10.00, 5), rif, mem);
    AggiornaPuntoGrafSweep(punti, 0, secondo, punto(10.01, 5), rif, mem);
    EXPECT_EQ(punti[5].LivDet[0], 4500);
    EXPECT_EQ(punti[5].FreqMis, 10.01);
    EXPECT_EQ(punti[5].Freq, 10.01);

    // A later point, lower for the first ticked detector, leaves the frequency where it was.
    const LivelliDet terzo = {4400, No, No, 3900, No, No};
    AggiornaPuntoGrafSweep(punti, 3, terzo, punto(10.02, 5), rif, mem);
    EXPECT_EQ(punti[5].Freq, 10.01);
    // The last call was made for detector 3, yet its 3900 is not kept: the point lost on slot 0
    // with 4400 against 4500, and slot 3 is still No.
    EXPECT_EQ(punti[5].LivDet[3], No);
}

TEST(DisplayPoint, WithNoDetectorBoxTickedAHigherLevelKeepsTheFrequency) {
    auto punti = displayVuoti(10);
    // The -1 in the last place is the case without a ticked box; the other tests here pass 0, the
    // first detector.
    const DetRiferimento nessunaCasella{0, false, -1};
    MemoriaIndici mem;
    AggiornaPuntoGrafSweep(punti, 0, {4000, No, No, 3000, No, No}, punto(10.00, 5), nessunaCasella,
                           mem);
    AggiornaPuntoGrafSweep(punti, 3, {4000, No, No, 3000, No, No}, punto(10.00, 5), nessunaCasella,
                           mem);
    AggiornaPuntoGrafSweep(punti, 3, {3000, No, No, 3500, No, No}, punto(10.01, 5), nessunaCasella,
                           mem);
    // The slots are judged separately here. The point at 10.01 brings 3500 against 3000 in slot 3
    // and wins it, but its 3000 does not touch the 4000 of slot 0, and the frequency stays at
    // 10.00.
    EXPECT_EQ(punti[5].LivDet, (LivelliDet{4000, No, No, 3500, No, No}));
    EXPECT_EQ(punti[5].Freq, 10.00);
    EXPECT_EQ(punti[5].FreqMis, 10.00);
}

// AccumulaPuntoSweep returns true when the caller must not draw the point. It may also rewrite the
// levels and the previous levels it is given, which is how the column's extremes reach the next
// segment.
TEST(ColumnMerge, PointsOfOneColumnDrawAsOneSpanJoinedToTheNextColumn) {
    auto punti = displayVuoti(10);
    const DetRiferimento rif{0, false, 0};
    MemoriaIndici mem;
    Accumulo acc;
    LivelliDet precedenti{};
    precedenti.fill(No);
    std::vector<tables::PuntoSweepVisRec> voci(4);
    // Column 2: 40.00, 42.00 and 38.00 dB; then column 3 at 39.00 dB.
    LivelliDet p0 = {4000, No, No, No, No, No};
    EXPECT_FALSE(AccumulaPuntoSweep(p0, punto(10.00, 2), acc, precedenti, 0, &voci[0], punti, rif,
                                    mem, true));
    // The test plays the caller's part: after a drawn point the previous level becomes that
    // point's level. After the swallowed third point it is left alone.
    precedenti[0] = 4000;
    LivelliDet p1 = {4200, No, No, No, No, No};
    EXPECT_FALSE(AccumulaPuntoSweep(p1, punto(10.01, 2), acc, precedenti, 0, &voci[1], punti, rif,
                                    mem, false))
        << "the second point opens the merge and is drawn";
    precedenti[0] = 4200;
    LivelliDet p2 = {3800, No, No, No, No, No};
    EXPECT_TRUE(AccumulaPuntoSweep(p2, punto(10.02, 2), acc, precedenti, 0, &voci[2], punti, rif,
                                   mem, false))
        << "the third point is swallowed";
    LivelliDet p3 = {3900, No, No, No, No, No};
    EXPECT_FALSE(AccumulaPuntoSweep(p3, punto(10.03, 3), acc, precedenti, 0, &voci[3], punti, rif,
                                    mem, false));
    // The next column's point carries the column's maximum, and the segment to it starts
    // from the column's minimum.
    EXPECT_EQ(p3[0], 4200);
    EXPECT_EQ(precedenti[0], 3800);
    // The change of column has closed the merge, so the next point starts without one.
    EXPECT_EQ(acc.flag, 0);
    // Every point is listed as it was read; the display point shows the column's highest.
    EXPECT_EQ(voci[2].Livelli[0], 3800);
    EXPECT_EQ(voci[2].Frequenza, 10.02);
    EXPECT_EQ(punti[2].LivDet[0], 4200);
    EXPECT_EQ(punti[3].LivDet[0], 3900);
}

TEST(ColumnMerge, APointWithoutLevelsLeavesItsListEntry) {
    auto punti = displayVuoti(4);
    MemoriaIndici mem;
    Accumulo acc;
    LivelliDet precedenti{};
    tables::PuntoSweepVisRec voce;
    LivelliDet vuoto = {No, No, No, No, No, No};
    AccumulaPuntoSweep(vuoto, punto(5, 1), acc, precedenti, 0, &voce, punti, {0, false, 0}, mem,
                       true);
    EXPECT_EQ(voce.Frequenza, 0.0);
    EXPECT_EQ(voce.Livelli, vuoto);
}

// The table, the display points and the run state last for the whole test, so successive calls of
// aggiungi() act like one redraw. A run goes on until a point without a final level comes in.
class PeakTable : public ::testing::Test {
protected:
    void SetUp() override {
        // Called on an empty vector, this also gives the table its 10001 entries.
        AzzeraTabPicchi(tab);
        punti = displayVuoti(200);
        for (int i = 0; i < 200; ++i) {
            punti[size_t(i)].Freq = 1 + 0.01 * i;
            punti[size_t(i)].XMis = int16_t(i);
        }
    }
    /// Point i at 1 + 0.01 i MHz, on display point i, with `avg` as its final detector.
    void aggiungi(int i, int16_t avg) {
        // Slot 0 stays at 5000 throughout, so it cannot decide where a peak lies; only slot 3, the
        // final detector, varies.
        const LivelliDet liv = {5000, No, No, avg, No, No};
        // The last argument turns a frequency into a display point's index. It rounds because (f -
        // 1) / 0.01 is not exact in binary: a quotient just below 7 must still give 7.
        AggiornaTabPicchiSweep(tab, punti, liv, 1 + 0.01 * i, 0.01, 3, presenti, stato,
                               [](double f) { return int(std::lround((f - 1) / 0.01)); });
    }
    std::vector<graph::PiccoSweepRec> tab;
    std::vector<graph::SweepPointRec> punti;
    // A detector that is present carries its own index, an absent one -1; here these are slots 0
    // and 3.
    const LivelliDet presenti = {0, -1, -1, 3, -1, -1};
    StatoPicchi stato;
};

TEST_F(PeakTable, EachRunOfFinalLevelsGivesOneEntryAtItsHighestPoint) {
    ASSERT_EQ(tab.size(), 10001u);
    // Points 1 to 3 form the first run, highest at point 2 with 3500, so its entry is 1.02.
    // LivelloNonMisurato ends a run just as No does, and point 5 alone makes the second, at 1.05.
    const int16_t livelli[] = {No, 3000, 3500, 3200, LivelloNonMisurato, 2800};
    for (int i = 0; i < 6; ++i)
        aggiungi(i, livelli[i]);
    EXPECT_EQ(tab[0].Freq, 1.02);
    EXPECT_EQ(tab[0].X, 2);
    EXPECT_EQ(tab[0].LivDet, (LivelliDet{5000, No, No, 3500, No, No}));
    EXPECT_EQ(tab[1].Freq, 1.05);
    EXPECT_EQ(tab[1].LivDet[3], 2800);
    EXPECT_EQ(tab[2].Freq, 0.0);
}

TEST_F(PeakTable, APointTakesTheDisplayPointOneStepBelowWhenItsOwnIsNotThere) {
    punti[7].Freq = 0;
    // Written with the same arithmetic as the point's frequency less one step, because a literal
    // 1.06 may differ from it in the last bit.
    punti[6].Freq = (1 + 0.01 * 7) - 0.01;
    aggiungi(7, 3000);
    EXPECT_EQ(tab[0].X, 6);
    // Only the position comes from the display point below; the frequency stays the point's own.
    EXPECT_EQ(tab[0].Freq, 1 + 0.01 * 7);

    // Neither there nor one step below (a display point without a number): no entry.
    punti[9].Freq = 0;
    punti[8].Freq = (1 + 0.01 * 9) - 0.01;
    punti[8].XMis = -1;
    // Ends the run of point 7. Otherwise point 9 would continue that run, and the second entry
    // would stay empty for another reason.
    aggiungi(8, No);
    aggiungi(9, 3000);
    EXPECT_EQ(tab[1].Freq, 0.0);
    // The counter still stands on the first entry, index 0: the point that found no display point
    // did not advance it.
    EXPECT_EQ(stato.conteggio, 0);
}

TEST_F(PeakTable, PastItsLastEntryTheTableKeepsTheFirstRunsAndTheRedrawGoesOn) {
    for (int run = 0; run < 10003; ++run) {
        aggiungi(10, int16_t(1000 + run % 500));
        aggiungi(11, No);
    }
    ASSERT_EQ(tab.size(), 10001u);
    // Run 10000 gives 1000 + 0 = 1000, while the two runs after it have 1001 and 1002. A last
    // entry overwritten by a later run would therefore show.
    EXPECT_EQ(tab[10000].LivDet[3], int16_t(1000 + 10000 % 500));
    EXPECT_EQ(tab[0].LivDet[3], 1000);
    // The counter goes on past the table's end: 10003 runs counted from 0 end at 10002. It cannot
    // be used as an index without a check.
    EXPECT_EQ(stato.conteggio, 10002);
}

// Starts from a table of three entries, one of them used, so both the growing and the emptying are
// seen.
TEST(PeakTableClear, EmptiesTheUsedEntriesAndKeepsTenThousandAndOne) {
    std::vector<graph::PiccoSweepRec> tab(3);
    tab[1].Freq = 5;
    tab[1].X = 7;
    AzzeraTabPicchi(tab);
    ASSERT_EQ(tab.size(), 10001u);
    EXPECT_EQ(tab[1].Freq, 0.0);
    EXPECT_EQ(tab[1].X, 0);
}

TEST(PointListSize, IsAHundredAndEachCompleteRowsPointsRoundedHalfToEven) {
    // The scan table is global and shared with other tests, so it is emptied before the rows are
    // set and again at the end.
    core::g::ScanTabRec = {};
    auto& righe = core::g::ScanTabRec.RigheScanTab;
    righe[0] = {};
    righe[0].FreqStartRiga = 1;
    righe[0].FreqStopRiga = 22;
    righe[0].FreqStepRiga = 2;
    // The row gives (22 - 1) / 2 = 10.5 points. Rounding half up would give 111, so the value
    // tells the two rules apart.
    EXPECT_EQ(DimensioneElencoPuntiSweep(), 110) << "10.5 + 100 = 110.5, to 110";
    righe[1].FreqStartRiga = 1;
    righe[1].FreqStopRiga = 4;
    righe[1].FreqStepRiga = 2;
    EXPECT_EQ(DimensioneElencoPuntiSweep(), 112) << "1.5 + 110 = 111.5, to 112";
    righe[2].FreqStartRiga = 5;
    righe[2].FreqStopRiga = 9;
    EXPECT_EQ(DimensioneElencoPuntiSweep(), 112) << "a row without a step adds nothing";
    core::g::ScanTabRec = {};
}

} // namespace
} // namespace archive
