// The IEC 62493 evaluation: the set-up check's shapes, the ratio of a point and the sum over
// the grids, worked out from the annex's rules.

#include "core/globals.h"
#include "settings/rules/model_texts.h"
#include "sweep/iec/frm_msgbox_iec.h"
#include "sweep/run/iec62493.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

using namespace sweep;

core::ScanTabRangeRec RigaRbwPasso(double start, double stop, int16_t rbw, double step) {
    core::ScanTabRangeRec r;
    r.FreqStartRiga = start;
    r.FreqStopRiga = stop;
    r.IndiceRBWRiga = rbw;
    r.FreqStepRiga = step;
    return r;
}

const core::ScanTabRangeRec BandaA = RigaRbwPasso(0.009, 0.15, 3, 0.00022);
const core::ScanTabRangeRec BandaB = RigaRbwPasso(0.15, 30, 2, 0.01);

class IECTest : public ::testing::Test {
protected:
    void SetUp() override { core::g::Reset(); }
    void TearDown() override { core::g::Reset(); }
};

TEST_F(IECTest, SetUpCheckAsTable) {
    core::ScanTabRangeRec conLinea = BandaB;
    conLinea.LineeRiga[1] = 1;
    core::ScanTabRangeRec conPolar = BandaB;
    conPolar.PolarizzazioneRiga[0] = 1;
    struct Caso {
        const char* nome;
        std::vector<core::ScanTabRangeRec> righe;
        int16_t ancillare;
        bool atteso;
    };
    const std::vector<Caso> casi = {
        {"the two shapes", {BandaA, BandaB}, 0, true},
        {"one row", {BandaB}, 0, false},
        {"three rows", {BandaA, BandaB, RigaRbwPasso(30, 100, 2, 0.01)}, 0, false},
        {"a start of 0.15000001", {BandaA, RigaRbwPasso(0.15000001, 30, 2, 0.01)}, 0, false},
        {"a 200 Hz row ending at 0.1501",
         {RigaRbwPasso(0.009, 0.1501, 3, 0.0002), BandaB},
         0,
         false},
        {"a line with a LISN", {BandaA, conLinea}, settings::AncillareL2Zorvik, false},
        {"a line without ancillary", {BandaA, conLinea}, 0, true},
        {"a polarisation with the antenna", {BandaA, conPolar}, settings::AncillareAntenna, false},
        {"the mast-table", {BandaA, BandaB}, settings::AncillareTableMast, false},
        {"a wider step", {BandaA, RigaRbwPasso(0.15, 30, 2, 0.02)}, 0, false},
        // Changed: these would sum F without band A, so the check refuses them.
        {"two rows of the same shape", {BandaB, BandaB}, 0, false},
        {"the 0.15 MHz row first", {BandaB, BandaA}, 0, false},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        core::g::ScanTabRec = {};
        for (size_t i = 0; i < c.righe.size(); ++i)
            core::g::ScanTabRec.RigheScanTab[i] = c.righe[i];
        core::g::ParComuniRec.Accessorio = c.ancillare;
        EXPECT_EQ(ControllaScanTabIEC62493(), c.atteso);
    }
}

TEST_F(IECTest, RatioOfAPointIsItsCurrentOverTheLimitAtItsFrequency) {
    EXPECT_NEAR(RapportoIEC62493(-6700, 0.15), 0.0014969, 5e-8);
    EXPECT_NEAR(RapportoIEC62493(-6700, 0.02), 0.0054249, 5e-8);
}

TEST_F(IECTest, StepSumsTheNearestPointOfEachGridFrequency) {
    // Band A from 0.009 MHz by 0.0002 MHz: points below 0.01978 are skipped; each later point
    // moves the target on when the previous one was at least as near.
    VariabiliIECRun run;
    run.Valutazione = true;
    double stop = 0.15;
    const auto passa = [&](double f, int16_t livello) {
        CalcolaFattoreIEC62493(livello, f, stop, run.Totale, run.Valutazione, run.FreqPrecedenteMHz,
                               run.Finito);
    };
    passa(0.0196, -6700);
    EXPECT_EQ(run.FreqPrecedenteMHz, 0); // below the window: still a first point
    passa(0.0198, -6700);                // the grid starts: target 0.02
    EXPECT_EQ(run.Totale, 0);
    passa(0.0200, -6700); // 0.0198 is farther from 0.02 than 0.0200: nothing added
    EXPECT_EQ(run.Totale, 0);
    passa(0.0202, -6700); // 0.0200 is nearer: its value counts, target 0.02022
    EXPECT_NEAR(run.Totale, RapportoIEC62493(-6700, 0.02), 1e-12);

    // The 9 kHz row: its first point re-arms the grid at 0.15 MHz.
    run.FreqPrecedenteMHz = 0;
    const double primaA = run.Totale;
    passa(0.15, -6700);
    passa(0.16, -6700); // 0.15 is on its target: added, target 0.16
    EXPECT_NEAR(run.Totale - primaA, RapportoIEC62493(-6700, 0.15), 1e-12);
    passa(10.0, 0);
    EXPECT_TRUE(run.Finito);
    // The 0.16 point was added on reaching 10 MHz; the 10 MHz point is never added.
    const double atteso = primaA + RapportoIEC62493(-6700, 0.15) + RapportoIEC62493(-6700, 0.16);
    EXPECT_NEAR(run.Totale, atteso, 1e-12);
    EXPECT_FLOAT_EQ(core::g::ParComuniRec.FattoreIEC62493,
                    float(std::nearbyint(atteso * 1000) / 1000));
    const double fatto = run.Totale;
    passa(10.01, 0);
    EXPECT_EQ(run.Totale, fatto); // done: nothing more
}

TEST_F(IECTest, PointsEquallyFarAfterRoundingCountThePreviousOne) {
    // After 0.15 the target is the Single 0.16000001: 0.155 lies 2.3e-8 MHz farther from it
    // than 0.165, a difference the rounding to 6 decimals takes back, so the tie adds 0.155.
    VariabiliIECRun run;
    run.Valutazione = true;
    double stop = 10;
    for (double f : {0.15, 0.155, 0.165}) {
        int16_t livello = -6700;
        CalcolaFattoreIEC62493(livello, f, stop, run.Totale, run.Valutazione, run.FreqPrecedenteMHz,
                               run.Finito);
    }
    EXPECT_NEAR(run.Totale, RapportoIEC62493(-6700, 0.15) + RapportoIEC62493(-6700, 0.155), 1e-12);
    EXPECT_FLOAT_EQ(StatoCalcoloIEC.Obiettivo, 0.17f);
}

TEST_F(IECTest, VerdictAtTheBoundary) {
    const VerdettoIEC pass = DetVerdettoIEC(0.85f);
    EXPECT_EQ(pass.Limite, "F <= 0.85");
    EXPECT_EQ(pass.Esito, "Pass");
    EXPECT_EQ(pass.ColoreEtichetta, 0xFF00);
    const VerdettoIEC fail = DetVerdettoIEC(0.851f);
    EXPECT_EQ(fail.Limite, "F > 0.85");
    EXPECT_EQ(fail.Esito, "Fail");
    EXPECT_EQ(fail.ColorBegin, 0xFF);
    EXPECT_EQ(ImmagineFormulaIEC().size(), QSize(113, 52));
}

TEST_F(IECTest, TheFormulaPictureShowsItsTextsWhole) {
    // A text cut by its place in the picture ("f = 20 kHz" under the sum) leaves ink on the
    // picture's edge and runs into the fraction beside it.
    const QImage im = ImmagineFormulaIEC().convertToFormat(QImage::Format_RGB32);
    const auto inchiostro = [&im](int x, int y0, int y1) {
        for (int y = y0; y < y1; ++y)
            if (qGray(im.pixel(x, y)) < 160)
                return true;
        return false;
    };
    EXPECT_FALSE(inchiostro(0, 0, im.height())) << "the left edge";
    EXPECT_FALSE(inchiostro(im.width() - 1, 0, im.height())) << "the right edge";
    // Under the sum a blank column parts its limits from the fraction.
    bool separati = false;
    for (int x = 30; x < 60 && !separati; ++x)
        separati = !inchiostro(x, 0, im.height());
    EXPECT_TRUE(separati);
}

} // namespace
