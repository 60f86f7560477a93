// The stored-sweep engine against measure folders written byte by byte: what it draws, the
// display points, the list of stored points, the span of the measure and the peak table, each
// expected value worked out from the file formats and the drawing rules.

#include "archive/engine/stored_files.h"
#include "archive/tests/engine_fixture.h"
#include "graph/marker_readout.h"
#include "platform/xp_combo.h"
#include "settings/main_window_controls.h"

#include <QFileInfo>

namespace archive::testing {
namespace {

using graph::SweepPointRec;

/// The display point a stored point at f MHz falls on.
const SweepPointRec& punto(double f) {
    // The clamp keeps a frequency outside the frame on the first or last display point instead of
    // indexing past the list. It needs a frame drawn first: with an empty list ultima() is -1 and
    // the clamp has no valid range, so tests call cornice() before this.
    return core::g::PuntiSweep[size_t(
        std::clamp<int>(EngineTest::col(f), 0, EngineTest::ultima()))];
}

/// f MHz of point k of a row.
double freq(double start, double step, int k) {
    // Worked out from the row's start by multiplication, not by adding the step repeatedly. The
    // tests compare the engine's frequencies with this value exactly, so another order of
    // arithmetic could differ in the last bit and fail them.
    return start + step * k;
}

class EngineGoldenTest : public EngineTest {};

// The row has ten points, 0.15, 3.15 up to 27.15 MHz, and the file holds exactly these, so the row
// ends with its file and no closing segment to the stop is expected. Peak and Avg carry levels;
// the other four detectors must stay without any.
TEST_F(EngineGoldenTest, ANormalRowFillsTheDisplayPointsTheListAndTheSpanAndJoinsItsPoints) {
    cornice(0.15f, 30);
    riga(0, 0.15, 30, 3);
    std::vector<Livelli> punti;
    for (int k = 0; k < 10; ++k)
        punti.push_back({int16_t(4000 + 100 * k), No, No, int16_t(3000 + 50 * k), No, No});
    ASSERT_TRUE(Scrivi(base() + ".RS0", RecordRS(punti)));
    // Cleared beforehand so that the True found after the drawing can only come from the drawing.
    MarkerSweepVisibile = core::False;

    disegna();

    EXPECT_EQ(MarkerSweepVisibile, core::True);
    std::set<int> usati;
    for (int k = 0; k < 10; ++k) {
        SCOPED_TRACE(k);
        const double f = freq(0.15, 3, k);
        const SweepPointRec& p = punto(f);
        // The columns used are collected for two later checks: that no two points share one, and
        // that every other display point was left untouched.
        usati.insert(col(f));
        EXPECT_EQ(p.LivDet, punti[size_t(k)]);
        EXPECT_EQ(p.FreqMis, f);
        EXPECT_EQ(p.XMis, col(f));
        EXPECT_EQ(p.StepMis, 3.0f);
        EXPECT_EQ(p.RangeMis, 0);
        EXPECT_EQ(p.Freq, f);
    }
    // The checks above take each display point to hold its own stored point. If two points fell on
    // one column, only one of them could be found there.
    ASSERT_EQ(usati.size(), 10u) << "each point on a column of its own";
    for (int x = 0; x <= ultima(); ++x)
        if (!usati.count(x)) {
            const SweepPointRec& p = core::g::PuntiSweep[size_t(x)];
            ASSERT_EQ(p.RangeMis, -1) << x;
            ASSERT_EQ(p.LivDet, (Livelli{No, No, No, No, No, No})) << x;
        }

    // 100 + (30 - 0.15) / 3 = 109.95, to 110: entries 0..110.
    const auto& elenco = core::g::PuntiSweepVis;
    ASSERT_EQ(elenco.size(), 111u);
    for (int k = 0; k < 111; ++k) {
        SCOPED_TRACE(k);
        // Only the first ten entries are filled, in file order; the 101 after them keep frequency
        // 0 and no levels.
        EXPECT_EQ(elenco[size_t(k)].Frequenza, k < 10 ? freq(0.15, 3, k) : 0.0);
        const Livelli vuoto = {No, No, No, No, No, No};
        EXPECT_EQ(elenco[size_t(k)].Livelli, k < 10 ? punti[size_t(k)] : vuoto);
    }

    const graph::SweepDisegnatoRec& span = core::g::SweepDisegnato;
    EXPECT_EQ(span.FreqMinSweep, 0.15);
    // The upper end is the row's stop, 30, and not its last stored point, 27.15.
    EXPECT_EQ(span.FreqMaxSweep, 30.0);
    EXPECT_EQ(span.PassoMinSweep, 3.0);
    EXPECT_EQ(span.NPuntiDisegnati, 10);

    // Ten points give nine joining segments for each detector, each running from the previous
    // point to the current one, and so 18 in all for the two.
    for (int d : {0, 3}) {
        std::vector<Segmento> attesi;
        for (int k = 1; k < 10; ++k)
            attesi.push_back({double(col(freq(0.15, 3, k - 1))),
                              lev(punti[size_t(k - 1)][size_t(d)]), double(col(freq(0.15, 3, k))),
                              lev(punti[size_t(k)][size_t(d)]), ColoreRif(d)});
        EXPECT_EQ(registro.DiColore(ColoreRif(d)), attesi) << "detector " << d;
    }
    EXPECT_EQ(registro.segmenti.size(), 18u) << "no other detector draws";

    EXPECT_EQ(core::g::ListaPicchiSweep.size(), 10001u);
    // The table keeps its fixed length whether or not it holds peaks, so the used entries are told
    // by a frequency other than 0.
    EXPECT_EQ(vociUsate(), 0) << "a plain row lists no peaks";
}

// Three ways a row can end: row 0 runs out of records at 16 MHz, well before its stop of 30; row 1
// has records at 60 and 70 MHz, at and past its stop of 60; row 2 has no file at all.
TEST_F(EngineGoldenTest, ARowEndsAtItsStopWithTheFinalSegmentAndAMissingRowStillWidensTheSpan) {
    cornice(0.15f, 100);
    riga(0, 1, 30, 5);
    riga(1, 30, 60, 10);
    riga(2, 60, 100, 2);
    // Row 0 as four points; row 1 past its stop; row 2 has no result file.
    std::vector<Livelli> r0, r1;
    for (int k = 0; k < 4; ++k)
        r0.push_back({int16_t(5000 + 10 * k), No, No, No, No, No});
    for (int k = 0; k < 5; ++k)
        r1.push_back({int16_t(6000 - 100 * k), No, No, No, No, No});
    ASSERT_TRUE(Scrivi(base() + ".RS0", RecordRS(r0)));
    ASSERT_TRUE(Scrivi(base() + ".RS1", RecordRS(r1)));

    disegna();

    std::vector<Segmento> attesi;
    // Row 0 stops with its file, so nothing joins 16 MHz to its stop or to row 1's first point at
    // 30 MHz. Each row starts its line afresh.
    for (int k = 1; k < 4; ++k)
        attesi.push_back({double(col(freq(1, 5, k - 1))), lev(r0[size_t(k - 1)][0]),
                          double(col(freq(1, 5, k))), lev(r0[size_t(k)][0]), ColoreRif(0)});
    // Row 1: 30, 40 and 50 drawn; 60 reaches the stop: joined to the stop's column, not stored.
    for (int k = 1; k < 3; ++k)
        attesi.push_back({double(col(freq(30, 10, k - 1))), lev(r1[size_t(k - 1)][0]),
                          double(col(freq(30, 10, k))), lev(r1[size_t(k)][0]), ColoreRif(0)});
    attesi.push_back(
        {double(col(50)), lev(r1[2][0]), double(col(60)), lev(r1[3][0]), ColoreRif(0)});
    EXPECT_EQ(registro.DiColore(ColoreRif(0)), attesi);

    // Four points of row 0 and three of row 1. The record at 60 MHz gives the end of a segment but
    // is not counted.
    EXPECT_EQ(core::g::SweepDisegnato.NPuntiDisegnati, 7);
    EXPECT_EQ(core::g::SweepDisegnato.FreqMinSweep, 1.0);
    // Both the upper end of 100 and the smallest step of 2 come from row 2, which draws nothing.
    EXPECT_EQ(core::g::SweepDisegnato.FreqMaxSweep, 100.0);
    EXPECT_EQ(core::g::SweepDisegnato.PassoMinSweep, 2.0);
    EXPECT_EQ(punto(60).RangeMis, -1);
    EXPECT_EQ(punto(70).RangeMis, -1);
    const auto& elenco = core::g::PuntiSweepVis;
    // The list runs on across rows: row 0 fills entries 0 to 3 and row 1 entries 4 to 6, so 50 MHz
    // is the last one and the next stays empty.
    EXPECT_EQ(elenco[6].Frequenza, 50.0);
    EXPECT_EQ(elenco[7].Frequenza, 0.0);
}

// The file starts well before the window, so records 0 to 9 (0.15 to 9.15 MHz) must be passed over
// without losing count, or every later level would be put at the wrong frequency. Levels rise by
// 37 a point, so a shift of one record shows.
TEST_F(EngineGoldenTest, AZoomedSpanDrawsOnlyItsWindowAndJoinsFromTheLastPointBeforeIt) {
    cornice(10, 20);
    riga(0, 0.15, 30, 1);
    std::vector<Livelli> punti;
    for (int k = 0; k < 30; ++k)
        punti.push_back({int16_t(2000 + 37 * k), No, No, No, No, No});
    ASSERT_TRUE(Scrivi(base() + ".RS0", RecordRS(punti)));

    disegna();

    // 10.15 .. 19.15 MHz lie in the window; 20.15 is above the graph's highest frequency.
    std::vector<Segmento> attesi;
    // The first segment starts at the column of 10 MHz, the frame's lower end, but with the level
    // of point 9, measured at 9.15 MHz: 2000 + 37 x 9 = 2333. Only the place is moved to the edge;
    // the level is not interpolated.
    double xPrima = col(10);
    for (int k = 10; k < 20; ++k) {
        attesi.push_back({xPrima, lev(punti[size_t(k - 1)][0]), double(col(freq(0.15, 1, k))),
                          lev(punti[size_t(k)][0]), ColoreRif(0)});
        xPrima = col(freq(0.15, 1, k));
    }
    EXPECT_EQ(registro.DiColore(ColoreRif(0)), attesi);
    EXPECT_EQ(core::g::SweepDisegnato.NPuntiDisegnati, 10);
    // The list is filled from entry 0 with the first point inside the window, so an entry's index
    // is not the record's index in the file once the span is zoomed.
    EXPECT_EQ(core::g::PuntiSweepVis[0].Frequenza, freq(0.15, 1, 10));
    EXPECT_EQ(core::g::PuntiSweepVis[9].Frequenza, freq(0.15, 1, 19));
    EXPECT_EQ(core::g::PuntiSweepVis[10].Frequenza, 0.0);
    EXPECT_EQ(punto(freq(0.15, 1, 15)).LivDet[0], punti[15][0]);
}

// Here the span ends before the row does. Unlike a point that reaches its row's stop, the one at
// 20 MHz is stored and counted, and the one at 24 MHz adds no closing segment.
TEST_F(EngineGoldenTest, APointAtTheSpanStopInsideItsRowIsDrawnThereAndTheNextEndsTheRow) {
    cornice(1, 20);
    riga(0, 4, 30, 4);
    // 4, 8, 12, 16, 20 (the span stop and the graph's highest frequency), then 24.
    std::vector<Livelli> punti;
    for (int k = 0; k < 6; ++k)
        punti.push_back({int16_t(3000 + 100 * k), No, No, No, No, No});
    ASSERT_TRUE(Scrivi(base() + ".RS0", RecordRS(punti)));

    disegna();

    // The case depends on the graph's highest frequency being exactly 20. Were it slightly lower,
    // the point at 20 MHz would lie above it and the test would be about something else.
    ASSERT_EQ(core::g::ScalaGrafRec.FMax, 20.0);
    const std::vector<Segmento> peak = registro.DiColore(ColoreRif(0));
    ASSERT_EQ(peak.size(), 4u);
    EXPECT_EQ(peak.back(), (Segmento{double(col(16)), lev(punti[3][0]), double(col(20)),
                                     lev(punti[4][0]), ColoreRif(0)}));
    EXPECT_EQ(core::g::SweepDisegnato.NPuntiDisegnati, 5);
    EXPECT_EQ(core::g::PuntiSweepVis[4].Frequenza, 20.0);
    EXPECT_EQ(core::g::PuntiSweepVis[5].Frequenza, 0.0);
}

// Two kinds of table row. Row 0 has three steps on each side of a centre, so seven points a group;
// row 1 has none, so each point stands alone as a spike.
TEST_F(EngineGoldenTest, TableRowsDrawAGroupPerFrequencyOrASpikeAndListTheirPeaks) {
    cornice(0.5f, 100);
    core::ScanTabRangeRec& gruppi = riga(0, 1, 10, 0.5);
    gruppi.StepDaTabella = 1;
    gruppi.NumPassiRiga = 3;
    core::ScanTabRangeRec& picchi = riga(1, 20, 50, 10);
    picchi.StepDaTabella = 1;
    picchi.NumPassiRiga = 0;
    // Two table frequencies of 2 x 3 + 1 points; Avg measured at each centre only.
    std::vector<Livelli> r0;
    for (int k = 0; k < 14; ++k) {
        // The centres are the fourth point of each group of seven: records 3 and 10, at 2.5 and 6
        // MHz.
        const bool centro = k == 3 || k == 10;
        r0.push_back({int16_t(4000 + 25 * k), No, No,
                      centro ? int16_t(3500 + 100 * k) : NonMisurato, No, No});
    }
    const std::vector<Livelli> r1 = {
        {5000, No, No, No, No, No}, {5100, No, No, No, No, No}, {5200, No, No, No, No, No}};
    ASSERT_TRUE(Scrivi(base() + ".RS0", RecordRS(r0)));
    ASSERT_TRUE(Scrivi(base() + ".RS1", RecordRS(r1)));

    disegna();

    std::vector<Segmento> attesi;
    for (int g = 0; g < 2; ++g) {
        // Groups start at records 0 and 7, at 1 and 4.5 MHz. The last point of the first group, at
        // 4 MHz, is not joined to the first of the second: each group rises from No one column
        // before it and falls back one column after it.
        const int k0 = 7 * g;
        const int x0 = col(freq(1, 0.5, k0));
        attesi.push_back(
            {double(std::max(x0 - 1, 0)), No, double(x0), lev(r0[size_t(k0)][0]), ColoreRif(0)});
        // Six joining segments inside a group of seven points; with the rise and the fall, eight
        // segments a group.
        for (int k = k0 + 1; k < k0 + 7; ++k)
            attesi.push_back({double(col(freq(1, 0.5, k - 1))), lev(r0[size_t(k - 1)][0]),
                              double(col(freq(1, 0.5, k))), lev(r0[size_t(k)][0]), ColoreRif(0)});
        const int x6 = col(freq(1, 0.5, k0 + 6));
        attesi.push_back(
            {double(x6), lev(r0[size_t(k0 + 6)][0]), double(x6 + 1), No, ColoreRif(0)});
    }
    // Records at 20, 30 and 40 MHz give a rise and a fall each and no segment between them. The
    // file ends before the row's stop of 50 MHz, and no closing segment follows.
    for (int k = 0; k < 3; ++k) {
        const int x = col(freq(20, 10, k));
        attesi.push_back({double(x - 1), No, double(x), lev(r1[size_t(k)][0]), ColoreRif(0)});
        attesi.push_back({double(x), lev(r1[size_t(k)][0]), double(std::min(x + 1, ultima())), No,
                          ColoreRif(0)});
    }
    EXPECT_EQ(registro.DiColore(ColoreRif(0)), attesi);

    // A table row's point carries the column after its own; display point 0 took the first
    // point whole.
    const double f3 = freq(1, 0.5, 3);
    EXPECT_EQ(punto(f3).XMis, col(f3) + 1);
    EXPECT_EQ(punto(f3).FreqMis, f3);
    const SweepPointRec& zero = core::g::PuntiSweep[0];
    EXPECT_EQ(zero.FreqMis, 1.0);
    EXPECT_EQ(zero.XMis, col(1) + 1);
    EXPECT_EQ(zero.LivDet, r0[0]);

    // The final detector (Avg) opens a run at each centre: one entry each.
    const auto& tab = core::g::ListaPicchiSweep;
    // Two entries from 17 drawn points: the other twelve of row 0 and all three of row 1 have no
    // Avg level, so they open no run although their Peak is present.
    EXPECT_EQ(vociUsate(), 2);
    const double f10 = freq(1, 0.5, 10);
    EXPECT_EQ(tab[0].Freq, f3);
    EXPECT_EQ(tab[0].X, col(f3) + 1);
    // An entry keeps all the levels of the centre's record, here Peak 4075 with Avg 3800, and not
    // only the detector that opened it.
    EXPECT_EQ(tab[0].LivDet, (Livelli{r0[3][0], No, No, r0[3][3], No, No}));
    EXPECT_EQ(tab[1].Freq, f10);
    EXPECT_EQ(tab[1].X, col(f10) + 1);
    EXPECT_EQ(tab[1].LivDet, (Livelli{r0[10][0], No, No, r0[10][3], No, No}));
}

// The axis file gives the frequencies in place of start and step: by its table row 0 would run 1,
// 2, 3, 4 MHz, while the file puts its points at 2, 4, 8 and 50. The position in the axis carries
// over from row to row, so how a row ends decides where the next one begins.
TEST_F(EngineGoldenTest, AnFQ7AxisRunsOverTwoRowsAndARowEndedAtItsStopLeavesItsLastValue) {
    cornice(1, 100);
    riga(0, 1, 50, 1);
    riga(1, 50, 100, 1);
    // Values 0..6; row 0's fourth value (50) is its stop, so row 1 starts on it again.
    const std::vector<float> asse = {2, 4, 8, 50, 60, 70, 80};
    ASSERT_TRUE(Scrivi(base() + ".FQ7", ValoriFQ7(asse)));
    std::vector<Livelli> r0, r1;
    for (int k = 0; k < 4; ++k)
        r0.push_back({int16_t(3000 + 100 * k), No, No, No, No, No});
    for (int k = 0; k < 3; ++k)
        r1.push_back({int16_t(4000 + 100 * k), No, No, No, No, No});
    ASSERT_TRUE(Scrivi(base() + ".RS0", RecordRS(r0)));
    ASSERT_TRUE(Scrivi(base() + ".RS1", RecordRS(r1)));

    disegna();

    // N = 28 / 4 - 1 + 100 = 106: entries 0..106.
    const auto& elenco = core::g::PuntiSweepVis;
    ASSERT_EQ(elenco.size(), 107u);
    // 50 appears once, stored by row 1, since row 0 only drew its line to it. The axis value 80 is
    // not reached because row 1 has just three records.
    const std::vector<double> disegnate = {2, 4, 8, 50, 60, 70};
    for (size_t i = 0; i < 8; ++i)
        EXPECT_EQ(elenco[i].Frequenza, i < disegnate.size() ? disegnate[i] : 0.0) << i;
    const std::vector<Segmento> peak = registro.DiColore(ColoreRif(0));
    // Row 0 gives two joins and the closing segment to its stop, row 1 two joins. The closing
    // segment and row 1's first one meet at the column of 50 MHz with different levels, 3300 and
    // 4000.
    ASSERT_EQ(peak.size(), 5u);
    EXPECT_EQ(peak[2], (Segmento{double(col(8)), lev(r0[2][0]), double(col(50)), lev(r0[3][0]),
                                 ColoreRif(0)}));
    EXPECT_EQ(peak[3], (Segmento{double(col(50)), lev(r1[0][0]), double(col(60)), lev(r1[1][0]),
                                 ColoreRif(0)}));
    // The display point at 50 MHz holds row 1's level, which shows that row 0's record there was
    // drawn but not stored.
    EXPECT_EQ(punto(50).LivDet[0], r1[0][0]);
    EXPECT_EQ(core::g::SweepDisegnato.NPuntiDisegnati, 6);
}

// Five result records against three positions: the shorter file decides. The row gets no table
// settings of its own here, unlike the table rows above, so the groups are expected from the mast
// and table settings alone.
TEST_F(EngineGoldenTest, AMastTableSetDrawsGroupsWithItsPositionsAndStopsAtTheShortPositionFile) {
    cornice(1, 100);
    riga(0, 10, 20, 1);
    core::g::ParComuniRec.Accessorio = 5;
    core::g::ParComuniRec.OpzioneMT = 1;
    graph::TipoNodoMTSel = 1;
    const QString set = cartella() + QStringLiteral("Sub_Measure/MEASMT");
    std::vector<Livelli> punti;
    for (int k = 0; k < 5; ++k)
        punti.push_back({int16_t(4500 + 10 * k), No, No, No, No, No});
    const std::vector<Posizione> pos = {{100, 0}, {150, 45}, {200, 90}};
    ASSERT_TRUE(Scrivi(set + ".RS0", RecordRS(punti)));
    ASSERT_TRUE(Scrivi(set + ".TM0", RecordTM(pos)));

    // disegna() draws only the measure's own files, so a set of Sub_Measure needs the clearing and
    // the call made here.
    registro.segmenti.clear();
    VisualizzaFileRisultati(set, QString(), false, false, 0);

    // One group of 2 x 1 + 1 points, then the row ends with the positions.
    std::vector<Segmento> attesi = {
        {double(col(10) - 1), No, double(col(10)), lev(punti[0][0]), ColoreRif(0)},
        {double(col(10)), lev(punti[0][0]), double(col(11)), lev(punti[1][0]), ColoreRif(0)},
        {double(col(11)), lev(punti[1][0]), double(col(12)), lev(punti[2][0]), ColoreRif(0)},
        {double(col(12)), lev(punti[2][0]), double(col(12) + 1), No, ColoreRif(0)}};
    EXPECT_EQ(registro.DiColore(ColoreRif(0)), attesi);
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        const SweepPointRec& p = punto(10 + k);
        EXPECT_EQ(p.PosMast, pos[size_t(k)].mast);
        EXPECT_EQ(p.PosTable, pos[size_t(k)].table);
        EXPECT_EQ(core::g::PuntiSweepVis[size_t(k)].AltezzaMast, pos[size_t(k)].mast);
        EXPECT_EQ(core::g::PuntiSweepVis[size_t(k)].AngoloTavola, pos[size_t(k)].table);
    }
    // 13 MHz has a result record but no position, so its display point must remain unused.
    EXPECT_EQ(punto(13).RangeMis, -1);
    EXPECT_EQ(core::g::SweepDisegnato.NPuntiDisegnati, 3);
}

// A hundred points between 10 and 10.99 MHz fall on far fewer columns. The test separates what is
// drawn, every join, from what is kept, one point a column.
TEST_F(EngineGoldenTest, RSCOMPJoinsEveryPointOfADenseRowAndEachColumnKeepsItsHighestPoint) {
    cornice(1, 100);
    riga(0, 10, 11, 0.01);
    core::ImpostaRigaComando({QStringLiteral("/RSCOMP")});
    std::vector<Livelli> punti;
    for (int k = 0; k < 100; ++k) {
        // 37 and 100 have no common factor, so the hundred peaks are all different and jump about:
        // 3000, 3370, 3740, 3110 and so on. No column then has two equal highest points, and the
        // highest is often not the first or last one there.
        const auto peak = int16_t(3000 + (k * 37 % 100) * 10);
        punti.push_back({peak, No, No, int16_t(peak - 1000), No, No});
    }
    ASSERT_TRUE(Scrivi(base() + ".RS0", RecordRS(punti)));

    disegna();

    std::vector<Segmento> attesi;
    for (int k = 1; k < 100; ++k)
        attesi.push_back({double(col(freq(10, 0.01, k - 1))), lev(punti[size_t(k - 1)][0]),
                          double(col(freq(10, 0.01, k))), lev(punti[size_t(k)][0]), ColoreRif(0)});
    EXPECT_EQ(registro.DiColore(ColoreRif(0)), attesi);

    // Each column shows the point with its highest Peak, and that point's place.
    std::map<int, int> migliore;
    for (int k = 0; k < 100; ++k) {
        const int x = col(freq(10, 0.01, k));
        if (!migliore.count(x) || punti[size_t(k)][0] > punti[size_t(migliore[x])][0])
            migliore[x] = k;
    }
    // With two points a column or fewer, the lower bound on drawing without the switch would prove
    // nothing against the 99 segments drawn with it.
    ASSERT_GT(punti.size(), migliore.size() * 2) << "several points a column";
    for (const auto& [x, k] : migliore) {
        SCOPED_TRACE(x);
        const SweepPointRec& p = core::g::PuntiSweep[size_t(x)];
        // The levels of one point are kept together, Avg included, not the highest of each
        // detector taken apart, and the frequency is that same point's.
        EXPECT_EQ(p.LivDet, punti[size_t(k)]);
        EXPECT_EQ(p.FreqMis, freq(10, 0.01, k));
    }

    // Without the switch the same row draws about one span a column.
    core::ImpostaRigaComando({});
    disegna();
    EXPECT_LE(registro.DiColore(ColoreRif(0)).size(), migliore.size() * 2);
    for (const auto& [x, k] : migliore)
        EXPECT_EQ(core::g::PuntiSweep[size_t(x)].LivDet, punti[size_t(k)]) << x;
}

// The two drawings share one frame and one span record: cornice() is not called between them,
// since the second has to add to what the first left.
TEST_F(EngineGoldenTest, ALockedPairDrawsTheLockedInTheFirstColoursAndTheComparedOverIt) {
    cornice(1, 100);
    riga(0, 2, 40, 6);
    const std::vector<Livelli> locked = {{3000, No, No, 2000, No, No},
                                         {3100, No, No, 2100, No, No}};
    ASSERT_TRUE(Scrivi(base() + ".RS0", RecordRS(locked)));
    disegna(0);
    EXPECT_EQ(registro.DiColore(ColoreRif(0)).size(), 1u);
    EXPECT_EQ(registro.DiColore(ColoreRif(3)).size(), 1u);

    // The compared measure: another range, Peak displayed only; the boxes stay as they are.
    const QString compared = core::g::DirBase + QStringLiteral("Sweep/C/C");
    // The engine is given only the path of the files, so the live scan table must hold the
    // compared measure's row before the call. This overwrites the locked measure's row.
    riga(0, 5, 80, 20);
    settings::DetVisSweep = {1, 0, 0, 0, 0, 0};
    const std::vector<Livelli> punti = {
        {4000, No, No, 3000, No, No}, {4100, No, No, 3100, No, No}, {4200, No, No, 3200, No, No}};
    ASSERT_TRUE(Scrivi(compared + ".RS0", RecordRS(punti)));
    // Cleared between the two drawings, so the comparison below also fails if the second call
    // draws the locked measure again.
    registro.segmenti.clear();
    VisualizzaFileRisultati(compared, QString(), false, false, 1);

    std::vector<Segmento> attesi;
    for (int k = 1; k < 3; ++k)
        attesi.push_back({double(col(freq(5, 20, k - 1))), lev(punti[size_t(k - 1)][0]),
                          double(col(freq(5, 20, k))), lev(punti[size_t(k)][0]),
                          ColoreConfronto(0)});
    EXPECT_EQ(registro.segmenti, attesi) << "the compared Peak alone, in the second colours";
    // SetUp() ticked the Avg box. Hiding Avg through DetVisSweep must keep its trace away without
    // touching the box.
    EXPECT_TRUE(graph::mw::CHKDetector(3)->isChecked());
    // The span merges the compared ranges into the locked one's.
    EXPECT_EQ(core::g::SweepDisegnato.FreqMinSweep, 2.0);
    EXPECT_EQ(core::g::SweepDisegnato.FreqMaxSweep, 80.0);
    // The smaller of the two steps, 6 against 20; likewise the lower start, 2 against 5, and the
    // higher stop, 80 against 40.
    EXPECT_EQ(core::g::SweepDisegnato.PassoMinSweep, 6.0);
}

// Both factor files are flat from 0.1 to 1000 MHz, so the expected correction is the same at 2, 8
// and 14 MHz and depends on no interpolation.
TEST_F(EngineGoldenTest, UnderBothFactorSwitchesTheSelectedFactorsAreAddedOnceAndMirroredWhole) {
    cornice(1, 100);
    riga(0, 2, 40, 6);
    ASSERT_TRUE(Scrivi(core::g::DirBase + "Factors/F5.VSC",
                       program_tests::LimitLine({{0.1, 5}, {1000, 5}}).bytes()));
    ASSERT_TRUE(Scrivi(core::g::DirBase + "Factors/F2.VSC",
                       program_tests::LimitLine({{0.1, 2}, {1000, 2}}).bytes()));
    const QStringList nomi = {"F5", "NONE", "F2", "NONE"};
    for (int i = 0; i < 4; ++i) {
        XPCombo* combo = settings::mw::ComboFact(i);
        XPCheck* chk = settings::mw::ChkFact(i);
        ASSERT_TRUE(combo && chk);
        combo->addItem(nomi[i]);
        // The new item is the last of its list, whatever the combo held before. Three boxes are
        // ticked, one of them on NONE, which must add nothing.
        combo->setCurrentIndex(combo->count() - 1);
        chk->setChecked(i != 3);
    }
    // The second record has no Avg level. It must come out as it went in, since adding 700 would
    // turn a missing level into a false one.
    const std::vector<Livelli> punti = {
        {3000, No, No, 2000, No, No}, {3100, No, No, No, No, No}, {3200, No, No, 2200, No, No}};
    const QByteArray rs0 = RecordRS(punti);
    ASSERT_TRUE(Scrivi(base() + ".RS0", rs0));
    const QByteArray header = Header({{2, 40, 6}}).bytes();
    ASSERT_TRUE(Scrivi(base() + ".ZEH", header));
    // A longer mirror of an earlier redraw, whose tail must not survive.
    const QString specchio = core::g::DirBase + "COPYFC/Sweep/M/M.RS0";
    // 120 bytes against the 36 that three records take, so a mirror written over the old file
    // without shortening it would leave 84 bytes behind and fail the whole-file comparison.
    ASSERT_TRUE(Scrivi(specchio, QByteArray(12 * 10, '\x7f')));
    core::ImpostaRigaComando({QStringLiteral("/SETFCSWEEP"), QStringLiteral("/SAVESETFCSWEEP")});

    disegna();

    // F5 and F2 once each: +7 dB on every present level.
    std::vector<Livelli> corretti = punti;
    for (Livelli& l : corretti)
        for (int16_t& v : l)
            if (v != No)
                v = int16_t(v + 700);
    EXPECT_EQ(Leggi(specchio), RecordRS(corretti));
    EXPECT_EQ(Leggi(core::g::DirBase + "COPYFC/Sweep/M/M.ZEH"), header);
    // The display points take the corrected levels too: 3700 for Peak and 2700 for Avg at 2 MHz.
    EXPECT_EQ(punto(2).LivDet, corretti[0]);
    EXPECT_EQ(Leggi(base() + ".RS0"), rs0) << "the measure itself stays";
    EXPECT_EQ(Leggi(base() + ".ZEH"), header);

    // A set of Sub_Measure is mirrored into the mirrored Sub_Measure folder.
    const QString set = cartella() + "Sub_Measure/W_1";
    ASSERT_TRUE(Scrivi(set + ".RS0", rs0));
    VisualizzaFileRisultati(set, QString(), false, false, 0);
    // The set holds the same uncorrected records, so it must again come out 7 dB higher, not 14:
    // nothing of the first correction may carry over into the second drawing.
    EXPECT_EQ(Leggi(core::g::DirBase + "COPYFC/Sweep/M/Sub_Measure/W_1.RS0"), RecordRS(corretti));
}

} // namespace
} // namespace archive::testing
