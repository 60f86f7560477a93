/*
 * Exercises the sizing, clearing, keeping and bounds-checked access of the sweep's shared level
 * arrays, and the map built from detector flags. The arrays are globals, so the fixture empties
 * them around each test. Primo builds the parameters of a range, InizArraySweep sizes the arrays
 * from them, and ControllaArray reads back the highest index, which is one less than the number of
 * points, or -1 for an array without points. The last fixture opens a link to the receiver
 * emulator and lets the receiver's answer bring about a second sizing.
 */
#include "sweep/run/level_arrays.h"

#include "core/globals.h"
#include "core/testing/registered_window.h"
#include "link/testing/rxsim_link.h"
#include "link/transport.h"
#include "platform/xp_button.h"
#include "sweep/checks/sweep_exchange.h"
#include "tools/rxsim/testing/rxsim_process.h"

#include <QFrame>
#include <QLabel>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

using sweep::NessunLivello;
using sweep::ParInizArraySweep;
using sweep::SweepLevRec;

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double Inf = std::numeric_limits<double>::infinity();

// An array without points passes too, since all_of holds over nothing. On its own this does not
// show that an array was sized, so pair it with a check of ControllaArray.
bool TuttoVuoto(const std::vector<SweepLevRec>& array) {
    return std::all_of(array.begin(), array.end(), [](const SweepLevRec& r) {
        return std::all_of(r.begin(), r.end(), [](int16_t v) { return v == NessunLivello; });
    });
}

class LevelArraysTest : public ::testing::Test {
protected:
    void SetUp() override { Azzera(); }
    void TearDown() override { Azzera(); }

    // Runs before and after each test, so that neither leftovers of an earlier test nor this
    // test's own values decide a result. Clearing the arrays makes ControllaArray read -1, which
    // the tests use as the sign of an array that was not sized.
    static void Azzera() {
        core::g::Reset();
        for (auto& riga : sweep::SweepLevelArr)
            riga.clear();
        sweep::LivelliRigaSweep.clear();
        sweep::InviluppoRange.clear();
        sweep::PosMaxMT.clear();
        sweep::MappaDetSweep.fill(0);
    }

    /// The first pass of the first repetition of a range with one pass.
    static ParInizArraySweep Primo(double start, double stop, double step, int16_t riga = 0) {
        ParInizArraySweep par;
        par.FreqStart = start;
        par.FreqStop = stop;
        par.Step = step;
        // One pass and repetition 1 let InizArraySweep size the row trace along with the levels. A
        // test that wants the trace kept changes one of these afterwards.
        par.NumPassi = 1;
        par.NumRipetizione = 1;
        par.Riga = riga;
        return par;
    }
};

TEST_F(LevelArraysTest, UpperBoundOfTheStepGridPlusAHundred) {
    struct Case {
        double start, stop, step;
        bool tq;
        std::optional<int32_t> n;
    };
    // The bound is the rounded number of steps plus 100: (30 - 0.15) / 0.005 gives 5970, hence
    // 6070. The steps are limited before the 100 is added, to 1000000 or, with tq, to 10000000, so
    // 1000000 / 1e-3 gives 1000100 or 10000100. With a step of 1e-300 the quotient is about
    // 1.8e304, so the limit has to act while the value is still a double; converting it to int32_t
    // first would be undefined.
    const Case casi[] = {
        // 5969.99… points from the division: rounded, not cut.
        {0.15, 30, 0.005, false, 6070},
        {10, 20, 1, false, 110},
        {5, 5, 0.01, false, 100},
        // Halves go to the even neighbour.
        {0, 0.5, 1, false, 100},
        {0, 1.5, 1, false, 102},
        // No bound beyond the receiver's most points of a measure + 100.
        {0, 999999, 1, false, 1000099},
        {0, 1000000, 1, false, 1000100},
        {0, 1000001, 1, false, 1000100},
        {0, 1000000, 1e-3, false, 1000100},
        {0, 1000000, 1e-3, true, 10000100},
        {0, 18000, 1e-300, false, 1000100},
        {0, 1000, 1e-3, true, 1000100},
        // No size at all.
        {10, 20, 0, false, std::nullopt},
        {10, 20, -1, false, std::nullopt},
        {20, 10, 1, false, std::nullopt},
        {NaN, 10, 1, false, std::nullopt},
        {10, Inf, 1, false, std::nullopt},
        {10, 20, NaN, false, std::nullopt},
    };
    for (const Case& c : casi) {
        // The receiver model reaches DetMaxDimArray through a global, not an argument, so every
        // case sets it again; -1 counts as true here.
        core::g::IdentitaRxRec.ModelloTQ70 = c.tq ? -1 : 0;
        EXPECT_EQ(sweep::DetMaxDimArray(c.start, c.stop, c.step), c.n)
            << c.start << " " << c.stop << " " << c.step << " tq " << c.tq;
    }
}

TEST_F(LevelArraysTest, OneRangeSizesItsLevelsAndItsRowTraceEmpty) {
    ASSERT_TRUE(sweep::InizArraySweep(Primo(0.15, 30, 0.005, 3)));

    ASSERT_EQ(sweep::ControllaArray(sweep::LivelliRigaSweep), 6070);
    EXPECT_TRUE(TuttoVuoto(sweep::LivelliRigaSweep));
    ASSERT_EQ(sweep::ControllaArray(sweep::SweepLevelArr[3]), 6070);
    EXPECT_TRUE(TuttoVuoto(sweep::SweepLevelArr[3]));
    // Both neighbours of row 3 and both ends of the table stay unsized, so an index off by one
    // would show.
    for (int k : {0, 2, 4, 9})
        EXPECT_EQ(sweep::ControllaArray(sweep::SweepLevelArr[size_t(k)]), -1) << k;
    // TavolaMast is not set, so the mast positions get no size.
    EXPECT_EQ(sweep::ControllaArray(sweep::PosMaxMT), -1);
}

TEST_F(LevelArraysTest, EachRangeReplacesTheLevelsAndKeepsOtherRowsTraces) {
    ASSERT_TRUE(sweep::InizArraySweep(Primo(10, 20, 1, 0)));
    // Point 110 and slot 5 are the last valid ones, so a trace shortened by a single point would
    // lose this value.
    sweep::ScriviLivSweepLevelArr(0, 110, 5, 1234);
    sweep::LivelliRigaSweep[7][2] = 555;

    // 0.5 / 0.01 is 50 steps, hence 150. The bound differs from the first range's 110, so stale
    // levels would show by their size as well as by the 555.
    ASSERT_TRUE(sweep::InizArraySweep(Primo(30, 30.5, 0.01, 1)));
    EXPECT_EQ(sweep::ControllaArray(sweep::LivelliRigaSweep), 150);
    EXPECT_TRUE(TuttoVuoto(sweep::LivelliRigaSweep));
    EXPECT_EQ(sweep::ControllaArray(sweep::SweepLevelArr[1]), 150);
    EXPECT_EQ(sweep::ControllaArray(sweep::SweepLevelArr[0]), 110);
    EXPECT_EQ(sweep::LeggiLivSweepLevelArr(0, 110, 5), 1234);

    // A later repetition of row 0 keeps the first one's trace but empties the levels.
    ParInizArraySweep ripetizione = Primo(10, 20, 1, 0);
    ripetizione.NumRipetizione = 2;
    sweep::LivelliRigaSweep[3][0] = 42;
    ASSERT_TRUE(sweep::InizArraySweep(ripetizione));
    EXPECT_EQ(sweep::ControllaArray(sweep::LivelliRigaSweep), 110);
    EXPECT_TRUE(TuttoVuoto(sweep::LivelliRigaSweep));
    EXPECT_EQ(sweep::LeggiLivSweepLevelArr(0, 110, 5), 1234);
}

TEST_F(LevelArraysTest, RowTraceIsSizedOnlyOnTheFirstPassOfTheFirstRepetition) {
    struct Case {
        const char* nome;
        bool insLoss;
        int16_t passi, worst, ripetizione, conta;
        bool sized;
    };
    // Each case that is not sized breaks one condition and meets the others: insertion loss on,
    // repetition 2, or ContaPassi already at 1. With no passes at all, a ModoWorstLine of 1 or 2
    // is enough to size the trace, and 0 is not.
    const Case casi[] = {
        {"first pass", false, 1, 0, 1, 0, true},
        {"no passes but worst-line count", false, 0, 1, 1, 0, true},
        {"no passes but worst-line until stopped", false, 0, 2, 1, 0, true},
        {"no passes, no worst-line", false, 0, 0, 1, 0, false},
        {"insertion loss on", true, 3, 1, 1, 0, false},
        {"second repetition", false, 1, 1, 2, 0, false},
        {"second pass", false, 2, 0, 1, 1, false},
    };
    for (const Case& c : casi) {
        // One record of sevens gives bound 0, which neither a sized row (110) nor an emptied one
        // (-1) has, so an untouched row can be told from both.
        sweep::SweepLevelArr[2].assign(1, SweepLevRec{7, 7, 7, 7, 7, 7});
        core::g::ScanTabRec.ModoWorstLine = c.worst;
        ParInizArraySweep par = Primo(1, 2, 0.1, 2);
        par.InsLossAttivo = c.insLoss;
        par.NumPassi = c.passi;
        par.NumRipetizione = c.ripetizione;
        par.ContaPassi = c.conta;

        ASSERT_TRUE(sweep::InizArraySweep(par)) << c.nome;
        // The levels are sized in every case, whatever happens to the trace: 1 / 0.1 is 10 steps,
        // hence 110.
        EXPECT_EQ(sweep::ControllaArray(sweep::LivelliRigaSweep), 110) << c.nome;
        if (c.sized) {
            EXPECT_EQ(sweep::ControllaArray(sweep::SweepLevelArr[2]), 110) << c.nome;
            EXPECT_TRUE(TuttoVuoto(sweep::SweepLevelArr[2])) << c.nome;
        } else {
            ASSERT_EQ(sweep::ControllaArray(sweep::SweepLevelArr[2]), 0) << c.nome;
            EXPECT_EQ(sweep::SweepLevelArr[2][0][0], 7) << c.nome;
        }
    }
}

TEST_F(LevelArraysTest, MastTablePositionsAreSizedAtTheFirstPositionOnly) {
    // 10 / 0.5 is 20 steps, hence a bound of 120 for the positions as well.
    ParInizArraySweep par = Primo(10, 20, 0.5);
    par.TavolaMast = true;
    ASSERT_TRUE(sweep::InizArraySweep(par));
    ASSERT_EQ(sweep::ControllaArray(sweep::PosMaxMT), 120);
    EXPECT_TRUE(std::all_of(sweep::PosMaxMT.begin(), sweep::PosMaxMT.end(),
                            [](const sweep::PosMaxMTRec& p) { return p == sweep::PosMaxMTRec{}; }));

    sweep::PosMaxMT[5] = {150, 90};
    // InviluppoPresente marks a later mast position. PosMaxMT is then left alone, because sizing
    // it again would wipe what the earlier positions stored, here entry 5.
    par.InviluppoPresente = true;
    ASSERT_TRUE(sweep::InizArraySweep(par));
    EXPECT_EQ(sweep::PosMaxMT[5], (sweep::PosMaxMTRec{150, 90}));
    EXPECT_EQ(sweep::ControllaArray(sweep::PosMaxMT), 120);
}

TEST_F(LevelArraysTest, ARangeWithoutSizeLeavesEveryArrayAsItWas) {
    ParInizArraySweep buono = Primo(10, 20, 1, 4);
    // With the mast table on, all three arrays hold something that a refused range could damage.
    buono.TavolaMast = true;
    ASSERT_TRUE(sweep::InizArraySweep(buono));
    sweep::LivelliRigaSweep[1][1] = 11;
    sweep::ScriviLivSweepLevelArr(4, 2, 2, 22);

    // NaN needs its own case because every ordered comparison with it is false, so a check such as
    // Step <= 0 would not catch it.
    for (double step : {0.0, -0.5, NaN}) {
        ParInizArraySweep cattivo = buono;
        cattivo.Step = step;
        EXPECT_FALSE(sweep::InizArraySweep(cattivo)) << step;
    }
    ParInizArraySweep rovescio = buono;
    std::swap(rovescio.FreqStart, rovescio.FreqStop);
    EXPECT_FALSE(sweep::InizArraySweep(rovescio));

    // The refusal has to come before the first array is touched; a range that cleared the levels
    // and then failed would lose the 11 here.
    EXPECT_EQ(sweep::ControllaArray(sweep::LivelliRigaSweep), 110);
    EXPECT_EQ(sweep::LivelliRigaSweep[1][1], 11);
    EXPECT_EQ(sweep::LeggiLivSweepLevelArr(4, 2, 2), 22);
    EXPECT_EQ(sweep::ControllaArray(sweep::PosMaxMT), 110);
}

TEST_F(LevelArraysTest, AStepFarBelowTheReceiversResolutionSizesNoMoreThanTheCap) {
    // About 1.8e13 steps, far more than an int32_t holds, so this ends at the limit of 1000000
    // plus 100.
    ParInizArraySweep par = Primo(0.009, 18000, 1e-9, 9);
    par.TavolaMast = true;
    ASSERT_TRUE(sweep::InizArraySweep(par));
    EXPECT_EQ(sweep::ControllaArray(sweep::LivelliRigaSweep), 1000100);
    EXPECT_EQ(sweep::ControllaArray(sweep::SweepLevelArr[9]), 1000100);
    EXPECT_EQ(sweep::ControllaArray(sweep::PosMaxMT), 1000100);
    // The last slot of the last record shows that the filling reaches the end of the array.
    EXPECT_EQ(sweep::LivelliRigaSweep.back()[5], NessunLivello);
}

TEST_F(LevelArraysTest, RowTraceAccessOutsideItsBounds) {
    // The second argument is the highest index, not a count: 4 gives the five points 0 to 4.
    ASSERT_TRUE(sweep::InizSweepLevelArr(1, 4));
    sweep::ScriviLivSweepLevelArr(1, 4, 5, -150);
    EXPECT_EQ(sweep::LeggiLivSweepLevelArr(1, 4, 5), -150);
    EXPECT_EQ(sweep::LeggiLivSweepLevelArr(1, 0, 0), NessunLivello);

    // Rows outside 0 to 9 read 0 and take no write.
    EXPECT_EQ(sweep::LeggiLivSweepLevelArr(10, 0, 0), 0);
    EXPECT_EQ(sweep::LeggiLivSweepLevelArr(-1, 0, 0), 0);
    sweep::ScriviLivSweepLevelArr(-1, 0, 0, 99);
    sweep::ScriviLivSweepLevelArr(10, 0, 0, 99);
    EXPECT_FALSE(sweep::InizSweepLevelArr(10, 4));
    for (const auto& riga : sweep::SweepLevelArr)
        for (const auto& r : riga)
            EXPECT_NE(r[0], 99);

    // A point or slot outside the array reads "no value" and takes no write elsewhere.
    for (const auto& [i, d] : {std::pair{5, 0}, {-1, 0}, {0, 6}, {0, -1}})
        EXPECT_EQ(sweep::LeggiLivSweepLevelArr(1, i, int16_t(d)), -20000) << i << " " << d;
    // Slot -1 and point 5 lie just outside the row; without a check these writes would land in
    // memory that is not the row's.
    sweep::ScriviLivSweepLevelArr(1, 0, -1, 1);
    sweep::ScriviLivSweepLevelArr(1, 5, 0, 1);
    EXPECT_EQ(sweep::LeggiLivSweepLevelArr(2, 0, 0), -20000) << "a row never sized";
    // Point 4 still holds the -150 written above, so the check copies points 0 to 3 and leaves the
    // last one out.
    EXPECT_TRUE(TuttoVuoto({sweep::SweepLevelArr[1].begin(), sweep::SweepLevelArr[1].end() - 1}));
}

TEST_F(LevelArraysTest, SizingAndBoundOfAnArray) {
    std::vector<SweepLevRec> array;
    EXPECT_EQ(sweep::ControllaArray(array), -1);
    // Bound 0 is a real size of one record, unlike the -1 of an empty vector.
    ASSERT_TRUE(sweep::DimensionaLivArr(array, 0));
    EXPECT_EQ(sweep::ControllaArray(array), 0);
    EXPECT_TRUE(TuttoVuoto(array));

    array[0][0] = 5;
    // A negative bound is refused and the contents stay; it is not a way to empty an array.
    EXPECT_FALSE(sweep::DimensionaLivArr(array, -1));
    ASSERT_EQ(sweep::ControllaArray(array), 0);
    EXPECT_EQ(array[0][0], 5);
}

TEST_F(LevelArraysTest, DetectorMapOfTheLevelStream) {
    // The indexes of the selected detectors are packed at the front in rising order: flags 0, 2
    // and 5 fill the first three entries and the others keep their 9. A reader must therefore stop
    // at the returned count.
    std::array<int16_t, 6> mappa{9, 9, 9, 9, 9, 9};
    EXPECT_EQ(sweep::DeterminaNDetSelSweep({1, 0, 1, 0, 0, 1}, mappa), 3);
    EXPECT_EQ(mappa, (std::array<int16_t, 6>{0, 2, 5, 9, 9, 9}));

    // Only a flag of 1 selects a detector; none leaves the map alone.
    EXPECT_EQ(sweep::DeterminaNDetSelSweep({0, 2, -1, 0, 0, 0}, mappa), 0);
    EXPECT_EQ(mappa, (std::array<int16_t, 6>{0, 2, 5, 9, 9, 9}));

    EXPECT_EQ(sweep::DeterminaNDetSelSweep({1, 1, 1, 1, 1, 1}, mappa), 6);
    EXPECT_EQ(mappa, (std::array<int16_t, 6>{0, 1, 2, 3, 4, 5}));

    // The program's row writes the run's map.
    sweep::MappaDetSweep = {7, 7, 7, 7, 7, 7};
    core::g::ScanTabRec.RigheScanTab[6].DetectorRiga = {0, 1, 0, 1, 0, 0};
    EXPECT_EQ(sweep::DeterminaNDetSelSweep(6), 2);
    EXPECT_EQ(sweep::MappaDetSweep, (std::array<int16_t, 6>{1, 3, 7, 7, 7, 7}));
    // Row 10 counts as a row without detectors: the result is 0 and the map keeps the entries of
    // row 6.
    EXPECT_EQ(sweep::DeterminaNDetSelSweep(10), 0);
    EXPECT_EQ(sweep::MappaDetSweep, (std::array<int16_t, 6>{1, 3, 7, 7, 7, 7}));
}

/// The receiver emulator of an F-variant answering the sweep definition with its own step.
class LevelArraysStepRxTest : public LevelArraysTest {
protected:
    // The base SetUp comes first because its reset would wipe VarianteF. The emulator must be
    // running and tied to the port before the port is opened.
    void SetUp() override {
        LevelArraysTest::SetUp();
        ASSERT_TRUE(dir.isValid());
        rxlink::testing::PreparaLinkReale(dir.path());
        ASSERT_TRUE(sim.start("VR41F")) << sim.errorString().toStdString();
        rxlink::testing::CollegaRxSimSuCOM1(sim);
        ASSERT_TRUE(rxlink::ApriPortaRx(false));
        core::g::IdentitaRxRec.VarianteF = core::True;
        sweep::ContaErroriSFD = 0;
        sweep::StepRxRiga = {};
        core::mainwin::Register(&w);
        // The window owns these children and deletes them; they are told apart by object name.
        for (const char* name : {"CMBExecuteSweep", "CMBPauseSweep"})
            (new XPButton(&w))->setObjectName(name);
        (new QFrame(&w))->setObjectName("FRMErrore");
        (new QLabel(&w))->setObjectName("LBErrore");
        (new QTimer(&w))->setObjectName("TimerError");
        // The exchange reaches the sizing through this hook, so the second sizing in the test
        // below comes from ControllaImpostazioneSweep and not from a direct call.
        sweep::runCalls().InizArraySweep = sweep::InizArraySweepStepRx;
    }

    void TearDown() override {
        // The hook outlives the fixture, so it is taken out before later tests run.
        sweep::runCalls().InizArraySweep = nullptr;
        rxlink::ChiudiPortaRx();
        sim.stop();
        LevelArraysTest::TearDown();
    }

    // The emulator is told to answer with a 5000 Hz step although the command asks for 4000 Hz,
    // and the exchange writes the answered step back into par. EXPECT is used because the fatal
    // ASSERT forms need a function returning void.
    int16_t Invia(sweep::ParArraySweepRec& par) {
        EXPECT_EQ(sim.send("sweep step 5000").toStdString(), "ok sweep step 5000");
        QByteArray buffer;
        QString comando = QStringLiteral("#SSFD 150000;30000000;4000;PQA;100;6;10;OFF;ON;0*");
        rxlink::ScriviComandoRx(comando);
        return sweep::ControllaImpostazioneSweep(buffer, &w, true, par);
    }

    QTemporaryDir dir;
    rxsim::testing::RxSimProcess sim;
    core::testing::RegisteredWindow w;
};

TEST_F(LevelArraysStepRxTest, TheReceiversStepSizesTheRangeAgain) {
    ParInizArraySweep range = Primo(0.15, 30, 0.004, 1);
    range.TavolaMast = true;
    ASSERT_TRUE(sweep::InizArraySweep(range));
    // Marks in the levels and positions show whether the second sizing really empties them or
    // merely changes their length.
    sweep::LivelliRigaSweep[0][0] = 321;
    sweep::PosMaxMT[0] = {100, 45};

    sweep::ParArraySweepRec par{0.15, 30, 0.004, {}, 1};
    ASSERT_EQ(Invia(par), sweep::SweepAccettato);
    ASSERT_EQ(par.Step, 0.005);

    // With the receiver's 0.005 MHz the range has 29.85 / 0.005 = 5970 steps, hence 6070, where
    // the requested 0.004 MHz had given about 7560.
    EXPECT_EQ(sweep::ControllaArray(sweep::LivelliRigaSweep), 6070);
    EXPECT_TRUE(TuttoVuoto(sweep::LivelliRigaSweep));
    EXPECT_EQ(sweep::ControllaArray(sweep::SweepLevelArr[1]), 6070);
    EXPECT_EQ(sweep::ControllaArray(sweep::PosMaxMT), 6070);
    EXPECT_EQ(sweep::PosMaxMT[0], sweep::PosMaxMTRec{});
    // The row in par is 1, so row 0 must stay unsized.
    EXPECT_EQ(sweep::ControllaArray(sweep::SweepLevelArr[0]), -1);
}

} // namespace
