// The correlation model: the worked example, the options, the Bessel function's two branches
// and what shifting the levels does to the field.

#include "correl/tem_model.h"

#include <cmath>
#include <gtest/gtest.h>

namespace correl {
namespace {

// Follows one set of inputs through the steps in order: constants, height scan, then field. A
// wrong figure therefore shows at the step where it arises.
TEST(TemModel, TheWorkedExampleGivesItsSeriesFieldFactorGainsAndField) {
    const CostantiTEMRec c = CostantiDaParametri({0, 0, 0.8f, 1.0f});
    EXPECT_NEAR(c.S, 0.59668, 5e-6);
    EXPECT_NEAR(c.kE * c.S, 8.4383, 5e-5);
    const GuadagniAltezza g = ScansioneAltezza(c, 100);
    EXPECT_NEAR(g.gH, 0.44973, 5e-6);
    EXPECT_NEAR(g.gV, 0.47480, 5e-6);
    // Exchanging the gains, as the last check does, moves the field by 20 * log10(0.44973 /
    // 0.47480) = -0.47, from 44.77 to 44.30.
    const double campo = CampoDaGuadagni(c, g, 100, 40, 40, 40);
    EXPECT_NEAR(campo, 44.77, 5e-3);
    // The horizontal field is the smaller one here.
    EXPECT_NEAR(20 * Log10(g.gH) + campo - 20 * Log10(g.gV), 44.30, 5e-3);
}

// Height option 0 gives the 1 to 4 scan and other values the 2 to 6 one; distance options 0 and 1
// give 3 and 10, others 30. The pairs 7, 9 and -1, -1 check those fallbacks. Both scans keep the
// same spacing: 3 / 60 and 4 / 80 are 0.05.
TEST(TemModel, TheOptionsChooseTheDistanceAndTheHeightScan) {
    struct Caso {
        int16_t altezza, distanza;
        double d, hMin, hMax;
        int16_t n;
    };
    for (const Caso& caso :
         {Caso{0, 0, 3, 1, 4, 60}, Caso{1, 1, 10, 2, 6, 80}, Caso{0, 2, 30, 1, 4, 60},
          Caso{7, 9, 30, 2, 6, 80}, Caso{-1, -1, 30, 2, 6, 80}}) {
        const CostantiTEMRec c = CostantiDaParametri({caso.altezza, caso.distanza, 0.5f, 1.2f});
        EXPECT_EQ(c.d, caso.d);
        EXPECT_EQ(c.hMin, caso.hMin);
        EXPECT_EQ(c.hMax, caso.hMax);
        EXPECT_EQ(c.n, caso.n);
        // 1.2f widened to double is not the double 1.2; comparing with 0.36 * 1.2 would fail at
        // this precision.
        EXPECT_DOUBLE_EQ(c.kJ, 0.36 * double(1.2f));
        EXPECT_DOUBLE_EQ(c.twoHs, 2 * double(1.2f));
    }
}

TEST(TemModel, BesselJ0IsEvenAndContinuousWhereItsBranchesMeet) {
    // The branches change at 8, so these two arguments fall on either side of it.
    EXPECT_NEAR(BesselJ0(8 - 1e-12), 0.171651, 1e-6);
    EXPECT_NEAR(BesselJ0(8 - 1e-12), BesselJ0(8), 1e-9);
    // Equality is exact here, so the sign of the argument must not affect even the last bit.
    for (double x : {0.0, 0.5, 2.404825557695773, 7.9, 8.0, 15.3, 112.5})
        EXPECT_EQ(BesselJ0(x), BesselJ0(-x)) << x;
    EXPECT_NEAR(BesselJ0(0), 1.0, 1e-8);
    EXPECT_NEAR(BesselJ0(2.404825557695773), 0, 1e-8);
}

TEST(TemModel, TheHelpersAreTheirDefinitions) {
    EXPECT_DOUBLE_EQ(Cosh(0), 1);
    EXPECT_DOUBLE_EQ(Sinh(0), 0);
    EXPECT_NEAR(Cosh(2.5), std::cosh(2.5), 1e-12);
    EXPECT_NEAR(Sinh(-1.5), std::sinh(-1.5), 1e-12);
    EXPECT_DOUBLE_EQ(Log10(1000), 3);
}

// The gains depend on the constants and the frequency alone, so one height scan serves all these
// levels. Levels add as powers: three of 20 exceed a single one by 10 * log10(3), about 4.77,
// while -300 contributes practically nothing.
TEST(TemModel, LevelsShiftTheFieldByWhatTheyGain) {
    const CostantiTEMRec c = CostantiDaParametri({1, 1, 0.3f, 0.9f});
    const GuadagniAltezza g = ScansioneAltezza(c, 457.25);
    const double base = CampoDaGuadagni(c, g, 457.25, 12.5, 30, -4);
    EXPECT_NEAR(CampoDaGuadagni(c, g, 457.25, 18.5, 36, 2), base + 6, 1e-9);
    // Three equal levels are three times the power of one.
    EXPECT_NEAR(CampoDaGuadagni(c, g, 457.25, 20, 20, 20),
                CampoDaGuadagni(c, g, 457.25, 20 + 10 * std::log10(3.0), -300, -300), 1e-9);
    // A level far below the others changes next to nothing.
    EXPECT_NEAR(CampoDaGuadagni(c, g, 457.25, 40, 40, -60),
                CampoDaGuadagni(c, g, 457.25, 40, 40, -300), 1e-4);
}

TEST(TemModel, TheRunsCallGivesTheFieldOfTheSplitSteps) {
    // The run's call takes no constants as arguments; it uses this global, which must be set
    // first.
    CostantiTEM = CostantiDaParametri({0, 1, 0.8f, 1.0f});
    const double f = 233.3;
    EXPECT_EQ(CalcolaCampoCorrelato(f, 10, 20, 30),
              CampoDaGuadagni(CostantiTEM, ScansioneAltezza(CostantiTEM, f), f, 10, 20, 30));
}

} // namespace
} // namespace correl
