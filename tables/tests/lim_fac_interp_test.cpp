// Limit and factor values between, at and beyond the points of a table, the segment each slot
// remembers, and the sum of the enabled factors.

#include "core/globals.h"
#include "tables/lim_fac_interp.h"
#include "tables/lim_fac_rec.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <initializer_list>
#include <utility>

namespace tables {
namespace {

constexpr int16_t Limite = 1;
constexpr int16_t Fattore0 = 0; // slot 3

struct PuntoLimFac {
    float freqHz;
    int16_t liv;
};

int16_t& memo(int16_t slot) {
    return core::g::SegmentoLimFacTab[size_t(slot)];
}

/// A fresh table in the slot: the points from entry 0, remembered segment 0 as after a load.
LimFacRec& carica(int16_t slot, std::initializer_list<PuntoLimFac> punti, int16_t lineare = 0) {
    LimFacRec& t = core::g::LimFacTab[slot];
    t = {};
    memo(slot) = 0;
    int i = 0;
    for (const PuntoLimFac& p : punti) {
        t.Freq[i] = p.freqHz;
        t.Liv[i] = p.liv;
        ++i;
    }
    t.Lineare = lineare;
    return t;
}

/// Calls made in order on one table, each with the value it must give.
using Chiamate = std::initializer_list<std::pair<float, int16_t>>;

class LimFacInterpTest : public ::testing::Test {
protected:
    void SetUp() override {
        core::g::Reset();
        core::g::LimFacTab = {};
        core::g::SegmentoLimFacTab = {};
    }

    static void controllaLimite(Chiamate chiamate) {
        for (const auto& [f, atteso] : chiamate)
            EXPECT_EQ(InterpolaLivLimFac(f, Limite), atteso) << "at " << f << " Hz";
    }
    static void controllaFattore(Chiamate chiamate) {
        for (const auto& [f, atteso] : chiamate)
            EXPECT_EQ(CalcolaValoreFacFreq(f, Fattore0), atteso) << "at " << f << " Hz";
    }
};

TEST_F(LimFacInterpTest, LimitInLogFrequencyAndNoLimitOutside) {
    carica(Limite, {{150e3f, 6600}, {500e3f, 5600}});
    controllaLimite({{200e3f, 6361},
                     {300e3f, 6024},
                     {400e3f, 5785},
                     {150e3f, 6600},
                     {500e3f, 5600},
                     {149e3f, NessunLimite},
                     {501e3f, NessunLimite},
                     {400e3f, 5785}});
}

TEST_F(LimFacInterpTest, LimitLinearInFrequencyWhenAsked) {
    carica(Limite, {{30e6f, 3000}, {300e6f, 4000}}, 1);
    controllaLimite({{100e6f, 3259}, {165e6f, 3500}, {30e6f, 3000}, {300e6f, 4000}});
}

TEST_F(LimFacInterpTest, LimitStepGivesTheLowerLevelUnlessTheRememberedSegmentStartsThere) {
    const PuntoLimFac punti[] = {{30e6f, 3000}, {230e6f, 3000}, {230e6f, 3700}, {1e9f, 3700}};
    const auto fresca = [&] { carica(Limite, {punti[0], punti[1], punti[2], punti[3]}); };
    fresca();
    controllaLimite({{230e6f, 3000}});
    fresca();
    controllaLimite({{229.999e6f, 3000}, {230e6f, 3000}, {230.001e6f, 3700}, {230e6f, 3700}});
    // The same step falling: the lower level is the second one.
    carica(Limite, {{30e6f, 3700}, {230e6f, 3700}, {230e6f, 3000}, {1e9f, 3000}});
    controllaLimite({{230e6f, 3000}, {229.999e6f, 3700}, {230.001e6f, 3000}});
}

TEST_F(LimFacInterpTest, LimitTablesWithFewOrNoPoints) {
    carica(Limite, {{1e6f, 4000}});
    controllaLimite({{1e6f, 4000}, {0.999e6f, NessunLimite}, {1.001e6f, NessunLimite}});
    carica(Limite, {});
    controllaLimite({{0, NessunLimite}, {1e6f, NessunLimite}});
    // A table that starts with a step: a remembered segment over the pair gives its first level.
    carica(Limite, {{1e6f, 5000}, {1e6f, 4000}, {10e6f, 4000}});
    memo(Limite) = 1;
    controllaLimite({{1e6f, 5000}});
    EXPECT_EQ(memo(Limite), 1);
}

TEST_F(LimFacInterpTest, RememberedSegmentOutOfRangeOrPastThePointsIsNotUsed) {
    // 5 is past the points of this table: a segment remembered for a longer one since replaced.
    for (int16_t m : {int16_t{-5}, int16_t{0}, int16_t{5}, int16_t{250}}) {
        LimFacRec& t = carica(Limite, {{150e3f, 6600}, {500e3f, 5600}});
        t.Liv[201] = 3; // a level, whatever a file held there
        memo(Limite) = m;
        EXPECT_EQ(InterpolaLivLimFac(0, Limite), NessunLimite) << "memo " << m;
        EXPECT_EQ(InterpolaLivLimFac(200e3f, Limite), 6361) << "memo " << m;
        EXPECT_EQ(memo(Limite), 1);
        EXPECT_EQ(t.Liv[201], 3);
    }
}

TEST_F(LimFacInterpTest, SlotsKeepTheirOwnRememberedSegment) {
    for (int16_t slot : {int16_t{1}, int16_t{2}, int16_t{11}, int16_t{13}})
        carica(slot, {{1e6f, 1000}, {2e6f, 2000}, {3e6f, 3000}, {4e6f, 4000}});
    EXPECT_EQ(InterpolaLivLimFac(3.5e6f, 1), 3536);
    EXPECT_EQ(InterpolaLivLimFac(1.5e6f, 2), 1585);
    EXPECT_EQ(InterpolaLivLimFac(2.5e6f, 13), 2550);
    EXPECT_EQ(memo(1), 3);
    EXPECT_EQ(memo(2), 1);
    EXPECT_EQ(memo(11), 0);
    EXPECT_EQ(memo(13), 2);
    // A call outside the table leaves the remembered segment alone.
    InterpolaLivLimFac(9e6f, 1);
    InterpolaLivLimFac(0.5e6f, 1);
    EXPECT_EQ(memo(1), 3);
    for (const LimFacRec& t : core::g::LimFacTab)
        EXPECT_EQ(t.Liv[201], 0) << "the tables are only read";
}

TEST_F(LimFacInterpTest, SlotsWithoutATable) {
    // Slot 11 is a limit, never factor 8.
    carica(11, {{1e6f, 500}, {10e6f, 500}});
    EXPECT_EQ(InterpolaLivLimFac(1e6f, -1), NessunLimite);
    EXPECT_EQ(InterpolaLivLimFac(1e6f, 14), NessunLimite);
    EXPECT_EQ(CalcolaValoreFacFreq(1e6f, -4), 0);
    EXPECT_EQ(CalcolaValoreFacFreq(1e6f, 8), 0);
}

TEST_F(LimFacInterpTest, AFullTableKeepsTheLevelOfItsLastPoint) {
    // 202 points, 1 MHz apart, the last one at 7000: both functions reach the last segment.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    core::g::DirBase = dir.path() + "/";
    LimFacRec& t = core::g::LimFacTab[Limite];
    for (int i = 0; i < LimFacRec::NumPunti; ++i) {
        t.Freq[size_t(i)] = float(i + 1) * 1e6f;
        t.Liv[size_t(i)] = int16_t(i == 201 ? 7000 : 5000);
    }
    t.Lineare = 1;
    core::g::LimFacTab[3] = t;
    const QString path = core::g::DirBase + "Full.VSL";
    ASSERT_TRUE(SalvaFileLimFac(path, Limite));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray saved = file.readAll();
    file.close();

    controllaLimite({{201.5e6f, 6000}, {202e6f, 7000}, {100e6f, 5000}, {201.5e6f, 6000}});
    controllaFattore({{201.5e6f, 6000}, {202e6f, 7000}, {201.75e6f, 6500}});
    EXPECT_EQ(t.Liv[201], 7000);
    EXPECT_EQ(core::g::LimFacTab[3].Liv[201], 7000);
    ASSERT_TRUE(SalvaFileLimFac(path, Limite));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), saved) << "interpolating changes nothing that is saved";
}

TEST_F(LimFacInterpTest, LoadingASlotStartsItsRememberedSegmentAgain) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    core::g::DirBase = dir.path() + "/";
    QDir().mkpath(core::g::DirBase + "Limits");
    carica(Limite, {{30e6f, 3000}, {230e6f, 3000}, {230e6f, 3700}, {1e9f, 3700}});
    const QString path = core::g::DirBase + "Limits/Step.VSL";
    ASSERT_TRUE(SalvaFileLimFac(path, Limite));
    controllaLimite({{500e6f, 3700}, {230e6f, 3700}});
    ASSERT_TRUE(LeggiFileLimFac(path, Limite));
    EXPECT_EQ(memo(Limite), 0);
    controllaLimite({{230e6f, 3000}});
    // A failed load starts it again too, on the slot it empties.
    controllaLimite({{500e6f, 3700}});
    EXPECT_FALSE(LeggiFileLimFac(core::g::DirBase + "Limits/Gone.VSL", Limite));
    EXPECT_EQ(memo(Limite), 0);
    controllaLimite({{500e6f, NessunLimite}});
}

TEST_F(LimFacInterpTest, FactorLinearInFrequencyAndZeroOutside) {
    carica(3, {{1e6f, 150}, {10e6f, 250}});
    controllaFattore({{2e6f, 161},
                      {5.5e6f, 200},
                      {1e6f, 150},
                      {10e6f, 250},
                      {0.5e6f, 0},
                      {11e6f, 0},
                      {2e6f, 161}});
    // Log-frequency flag or not, a factor is linear.
    carica(3, {{30e6f, 3000}, {300e6f, 4000}}, 0);
    controllaFattore({{100e6f, 3259}});
}

TEST_F(LimFacInterpTest, FactorStepGivesTheFirstLevelOfThePair) {
    carica(3, {{1e6f, 100}, {5e6f, 100}, {5e6f, 300}, {10e6f, 300}});
    controllaFattore({{5e6f, 100}, {5.001e6f, 300}, {4.999e6f, 100}});
}

TEST_F(LimFacInterpTest, FactorTablesThatAreEmpty) {
    carica(3, {{5, 100}, {10e6f, 200}});
    controllaFattore({{5, 0}, {1e6f, 0}, {10e6f, 0}});
    carica(3, {});
    controllaFattore({{0, 0}, {1e6f, 0}});
    carica(3, {{2e6f, -300}});
    controllaFattore({{2e6f, -300}, {2.1e6f, 0}});
}

TEST_F(LimFacInterpTest, SumTakesTheEnabledFactorsZeroToThree) {
    for (int16_t k = 0; k < 7; ++k)
        carica(k + 3, {{1e6f, int16_t(100 << k)}, {10e6f, int16_t(100 << k)}});
    auto& on = core::g::ParComuniRec.FattoreOn;
    on = {1, 0, 1, 1, 1, 1, 1};
    // Factors 4 to 6 are enabled but never counted.
    EXPECT_DOUBLE_EQ(CalcolaSommaFacFreq(5), 100 + 400 + 800);
    EXPECT_DOUBLE_EQ(CalcolaSommaFacFreq(0), 0);
    EXPECT_DOUBLE_EQ(CalcolaSommaFacFreq(20), 0);
    // Only the value 1 enables a factor.
    on = {-1, 2, 0, 1, 0, 0, 0};
    EXPECT_DOUBLE_EQ(CalcolaSommaFacFreq(5), 800);
}

TEST_F(LimFacInterpTest, SumMovesTheFrequencyToHertz) {
    carica(3, {{1e6f, 150}, {10e6f, 250}});
    core::g::ParComuniRec.FattoreOn = {1, 0, 0, 0, 0, 0, 0};
    EXPECT_DOUBLE_EQ(CalcolaSommaFacFreq(2), 161);
    EXPECT_DOUBLE_EQ(CalcolaSommaFacFreq(1), 150);
}

} // namespace
} // namespace tables
