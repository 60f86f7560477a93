/*
 * Checks how the analyzer graph's scale is worked out, first as pure calculation and then as the
 * window's shared state. ComputeAnalyzerScale turns a set of inputs into grid, margins and x axis
 * without touching globals, so the coordinate test copies its result into ScalaGrafRec, which the
 * frequency and x conversions read. The SetScale tests go the other way: they fill the settings
 * and traces, call SetScaleGraph and look at what it stored and which traces it cleared. Levels
 * are in hundredths of a dB.
 */
#include "core/globals.h"
#include "graph/analyzer_state.h"
#include "graph/analyzer_traces.h"
#include "graph/scale.h"
#include "link/vocabulary.h"
#include "settings/main_window_state.h"
#include "settings/queue/pending_queue.h"

#include <cmath>

#include <gtest/gtest.h>

namespace {

using graph::AnalyzerScaleInputs;
using graph::ComputeAnalyzerScale;

// With these inputs the sum before any dynamics correction is 80 x 100 + 500 + 9000 = 17500. The
// reference offset goes down by 2000 for each index step, down to -20000 at index 10, which still
// fits int16_t.
AnalyzerScaleInputs ingressi(int16_t dynamicsDb, int16_t indice) {
    AnalyzerScaleInputs in;
    in.freqStartMHz = 10;
    in.freqStopMHz = 20;
    in.dynamicsDb = dynamicsDb;
    in.refLevelDb = 80;
    in.offsetRifDin = static_cast<int16_t>(-2000 * indice);
    in.offsetAttAn = 500;
    in.offsetScala = 9000;
    return in;
}

TEST(ScalaAn, GridTopAndMarginsFollowTheDynamics) {
    struct Caso {
        int16_t dinamica;
        int16_t indice;
        float top;
        float margine;
    };
    // Top = ref x 100 + attenuation offset + unit offset, 1000 lower from 20 dB on.
    const Caso casi[] = {
        {10, 0, 8000 + 500 + 9000, 100},           {20, 1, 8000 + 500 + 9000 - 1000, 200},
        {40, 2, 8000 + 500 + 9000 - 1000, 200},    {60, 3, 8000 + 500 + 9000 - 1000, 1000},
        {200, 10, 8000 + 500 + 9000 - 1000, 1000},
    };
    // For 20 dB the grid runs from 16500 down to 14500, the margin of 200 widens the scale to
    // 16700 and 14300, and DinamicaRid is 2000 - 1000 = 1000. At 10 dB it is 0.
    for (const Caso& c : casi) {
        const auto s = ComputeAnalyzerScale(ingressi(c.dinamica, c.indice));
        EXPECT_FLOAT_EQ(s.gridTop, c.top) << c.dinamica;
        EXPECT_FLOAT_EQ(s.gridBottom, c.top - c.dinamica * 100) << c.dinamica;
        EXPECT_FLOAT_EQ(s.scaleTop, c.top + c.margine) << c.dinamica;
        EXPECT_FLOAT_EQ(s.scaleBottom, c.top - c.dinamica * 100 - c.margine) << c.dinamica;
        EXPECT_FLOAT_EQ(s.an.DinamicaRid, c.dinamica * 100 - 1000);
    }
}

// The axis is widened by 5% of the span at each side, so 10 to 20 MHz spreads 9.5 to 20.5 over 100
// units. The start then sits at 0.5 / 11 x 100 = 100 / 22, and 5 MHz falls at about -41.
TEST(ScalaAn, StartStopAndCentreSitAtTheirX) {
    const auto s = ComputeAnalyzerScale(ingressi(10, 0));
    core::g::ScalaGrafRec.X0 = s.x0;
    core::g::ScalaGrafRec.X1 = s.x1;
    core::g::ScalaGrafRec.XStep = s.xStep;
    EXPECT_NEAR(graph::DetXGrafDaFreq(10), 100.0 / 22, 1e-6);
    EXPECT_NEAR(graph::DetXGrafDaFreq(20), 100 - 100.0 / 22, 1e-6);
    EXPECT_NEAR(graph::DetXGrafDaFreq(s.an.FreqCentroGraf), 50, 1e-9);
    EXPECT_DOUBLE_EQ(s.an.FreqCentroGraf, 15);
    EXPECT_FLOAT_EQ(s.an.SpanGraf, 10);
    EXPECT_NEAR(graph::DetFreqDaXGraf(graph::DetXGrafDaFreq(12.345)), 12.345, 1e-9);
    // Outside the widened span the coordinate is not clamped.
    EXPECT_LT(graph::DetXGrafDaFreq(5), 0);
    // A zero step must give a plain 0, not an infinite or undefined x.
    core::g::ScalaGrafRec.XStep = 0;
    EXPECT_EQ(graph::DetXGrafDaFreq(10), 0);
}

TEST(ScalaAn, UnitOffsets) {
    struct Caso {
        float totale;
        float scala;
        float campioni;
    };
    // The sample offset is -100 x (107 + total) in each row: -34 gives -7300 and -107 gives 0. The
    // scale offset does not follow from the total that way, so it is listed row by row.
    const Caso casi[] = {{-107, -2000, 0},     {0, 9000, -10700},  {-34, 5000, -7300},
                         {-51.5, 5000, -5550}, {-17, 7000, -9000}, {-49.5, 5000, -5750}};
    // No row expects 1, so a result that was never written shows up.
    for (const Caso& c : casi) {
        float scala = 1;
        float campioni = 1;
        EXPECT_TRUE(graph::UnitLevelOffsets(c.totale, scala, campioni)) << c.totale;
        EXPECT_EQ(scala, c.scala) << c.totale;
        EXPECT_EQ(campioni, c.campioni) << c.totale;
    }
    // A total that matches no unit returns false and must leave both of the caller's values as
    // they were.
    float scala = 123;
    float campioni = 456;
    EXPECT_FALSE(graph::UnitLevelOffsets(-20, scala, campioni));
    EXPECT_EQ(scala, 123);
    EXPECT_EQ(campioni, 456);
}

// The axis is x = LogA x ln(f) - LogB, so 10 MHz falls at 0 and 1000 MHz at 1000.
TEST(ScalaAn, LogAxis) {
    auto& s = core::g::ScalaGrafRec;
    s.LogA = 1000 / std::log(1000e6 / 10e6);
    s.LogB = s.LogA * std::log(10e6);
    EXPECT_EQ(graph::DetXLogFreq(10e6F), 0);
    EXPECT_EQ(graph::DetXLogFreq(1000e6F), 1000);
    // Zero has no logarithm and gives 0 as well. The tiny frequency below would land near -18500.
    EXPECT_EQ(graph::DetXLogFreq(0), 0);
    // Beyond 10000 in magnitude: collapsed to 0.
    EXPECT_EQ(graph::DetXLogFreq(1e-30F), 0);
    EXPECT_NEAR(graph::DetFreqDaXLog(1000), 1000e6, 1e3);
    // The divisor is the rounded 2.3026, so the result for 1000 is about 2.99998; the narrow
    // tolerance holds the function to that constant.
    EXPECT_NEAR(graph::CalcolaLog10(1000), std::log(1000) / 2.3026, 1e-12);
}

class SetScale : public ::testing::Test {
protected:
    void SetUp() override {
        core::g::ParComuniRec = {};
        core::g::ParComuniRec.FreqStartAn = 10;
        core::g::ParComuniRec.FreqStopAn = 20;
        graph::ResetAnalyzerState();
        // The traces need their size before element 0 can be written.
        ASSERT_TRUE(graph::RidimensionaTracceAnalyzer(core::g::TracceAnalyzer, 10));
        core::g::TracceAnalyzer.TracciaAn[0] = 100;
        core::g::TracceAnalyzer.TracciaMaxHoldAn[0] = 200;
    }
    int16_t traccia() const { return core::g::TracceAnalyzer.TracciaAn[0]; }
    int16_t maxHold() const { return core::g::TracceAnalyzer.TracciaMaxHoldAn[0]; }
};

// ConservaTracce works for one call: the first SetScaleGraph keeps both traces and clears the
// flag, the second wipes them to NoLevel.
TEST_F(SetScale, ALevelChangeKeepsTheTracesOnce) {
    settings::ConservaTracce = core::True;
    graph::SetScaleGraph();
    EXPECT_EQ(settings::ConservaTracce, 0);
    EXPECT_EQ(traccia(), 100);
    EXPECT_EQ(maxHold(), 200);
    graph::SetScaleGraph();
    EXPECT_EQ(traccia(), graph::NoLevel);
    EXPECT_EQ(maxHold(), graph::NoLevel);
}

TEST_F(SetScale, HoldKeepsBothAndMantieniMaxHoldKeepsMaxHold) {
    core::g::ParComuniRec.HoldWhenDone = 1;
    graph::SetScaleGraph();
    EXPECT_EQ(traccia(), 100);
    EXPECT_EQ(maxHold(), 200);
    // Hold goes off first, because it would keep the live trace too and hide what MantieniMaxHold
    // does alone.
    core::g::ParComuniRec.HoldWhenDone = 0;
    graph::MantieniMaxHold = core::True;
    graph::SetScaleGraph();
    EXPECT_EQ(traccia(), graph::NoLevel);
    EXPECT_EQ(maxHold(), 200);
}

// Dinamica is an index, here into OffsetDinamica, while RefLevel is in dB and enters the base
// level as 8000. A total unit offset of 0 selects the 9000 and -10700 pair.
TEST_F(SetScale, FillsTheWindowsScaleFromTheSettings) {
    core::g::ParComuniRec.RefLevel = 80;
    core::g::ParComuniRec.Dinamica = 3;
    core::g::ScalaAnRec.OffsetAttAn = 1000;
    rxlink::OffsetUnitaRx.OffsetTotale = 0;
    settings::OffsetDinamica[3] = -6000;
    graph::SetScaleGraph();
    const auto& an = core::g::ScalaAnRec;
    EXPECT_FLOAT_EQ(an.LivBase, 8000 + 1000 - 2000);
    EXPECT_EQ(core::g::ScalaGrafRec.OffsetScala, 9000);
    EXPECT_EQ(core::g::ScalaGrafRec.OffsetCampioni, -10700);
    EXPECT_DOUBLE_EQ(core::g::ScalaGrafRec.X0, 9.5);
    EXPECT_DOUBLE_EQ(core::g::ScalaGrafRec.X1, 20.5);
}

} // namespace
