// Limit and factor values between, at and beyond the points of a table, and the sum of the
// enabled factors.

#include "core/globals.h"
#include "tables/lim_fac_interp.h"
#include "tables/lim_fac_rec.h"

#include <gtest/gtest.h>
#include <initializer_list>
#include <utility>

namespace tables {
namespace {

constexpr int16_t Limite = 1;
constexpr int16_t Fattore0 = 0; // slot 3

struct Punto {
    float freqHz;
    int16_t liv;
};

/// A fresh table in the slot: the points from entry 0, remembered segment 0 as after a load.
LimFacRec& carica(int16_t slot, std::initializer_list<Punto> punti, int16_t lineare = 0) {
    LimFacRec& t = core::g::LimFacTab[slot];
    t = {};
    int i = 0;
    for (const Punto& p : punti) {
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
    const Punto punti[] = {{30e6f, 3000}, {230e6f, 3000}, {230e6f, 3700}, {1e9f, 3700}};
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
    LimFacRec& t = carica(Limite, {{1e6f, 5000}, {1e6f, 4000}, {10e6f, 4000}});
    t.Liv[201] = 1;
    controllaLimite({{1e6f, 5000}});
    EXPECT_EQ(t.Liv[201], 1);
}

TEST_F(LimFacInterpTest, RememberedSegmentFromAFileIsBroughtIntoRange) {
    for (int16_t memo : {int16_t{-5}, int16_t{0}, int16_t{250}}) {
        LimFacRec& t = carica(Limite, {{150e3f, 6600}, {500e3f, 5600}});
        t.Liv[201] = memo;
        EXPECT_EQ(InterpolaLivLimFac(200e3f, Limite), 6361) << "memo " << memo;
        EXPECT_EQ(t.Liv[201], 1);
    }
}

TEST_F(LimFacInterpTest, SlotsKeepTheirOwnRememberedSegment) {
    LimFacRec& a = carica(1, {{1e6f, 1000}, {2e6f, 2000}, {3e6f, 3000}, {4e6f, 4000}});
    LimFacRec& b = carica(2, {{1e6f, 1000}, {2e6f, 2000}, {3e6f, 3000}, {4e6f, 4000}});
    InterpolaLivLimFac(3.5e6f, 1);
    InterpolaLivLimFac(1.5e6f, 2);
    EXPECT_EQ(a.Liv[201], 3);
    EXPECT_EQ(b.Liv[201], 1);
    // A call outside the table leaves the remembered segment alone.
    InterpolaLivLimFac(9e6f, 1);
    InterpolaLivLimFac(0.5e6f, 1);
    EXPECT_EQ(a.Liv[201], 3);
}

TEST_F(LimFacInterpTest, SlotsWithoutATable) {
    EXPECT_EQ(InterpolaLivLimFac(1e6f, -1), NessunLimite);
    EXPECT_EQ(InterpolaLivLimFac(1e6f, 11), NessunLimite);
    EXPECT_EQ(CalcolaValoreFacFreq(1e6f, -4), 0);
    EXPECT_EQ(CalcolaValoreFacFreq(1e6f, 8), 0);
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
