// The range and level rules as functions of values: the span narrowed about its centre, the
// full-span ranges, the span factor of a bandwidth name, the reference-level bounds and the
// frequency "Tune Manual @" hands over.

#include "core/globals.h"
#include "graph/analyzer_tuning.h"
#include "graph/reference_level.h"
#include "graph/span_entry.h"
#include "link/status_queries.h"

#include <gtest/gtest.h>

namespace {

// The start and stop are the ends expected after narrowing, not the ones passed in.
struct SpanCase {
    const char* what;
    double centro;
    double span;
    double start;
    double stop;
};

/// A VX26 receiver whose link switchover lies below 1000 MHz, band up to 6000 MHz.
TEST(SpanChecks, TheSpanNarrowsAboutItsCentreToTheCentresSideOfTheBandEdge) {
    // The narrower side decides the half span. Centre 999 has 1 MHz down to 998 but 3 MHz up to
    // 1002, so the result is 998 to 1000. Centre 1500 has 502 MHz down to 998, hence 2002 at the
    // top.
    const SpanCase cases[] = {
        {"both ends cross the overlap", 1000, 10, 998, 1002},
        {"the start crosses the edge", 1500, 1200, 998, 2002},
        {"both outside 998..1002: the smaller span holds", 999, 10, 998, 1000},
        {"below the edge only the stop is limited", 600, 1000, 198, 1002},
    };
    for (const SpanCase& c : cases) {
        SCOPED_TRACE(c.what);
        const auto [lo, hi] = graph::LimitiCentroSpan(c.centro, 9, 6000, true, 28);
        double span = c.span;
        double start = c.centro - span / 2;
        double stop = c.centro + span / 2;
        graph::RestringiSpan(start, stop, c.centro, span, lo, hi);
        // The ends are rebuilt from the centre and the returned span, which shows that the
        // narrowed range is still centred.
        EXPECT_DOUBLE_EQ(c.centro - span / 2, c.start);
        EXPECT_DOUBLE_EQ(c.centro + span / 2, c.stop);
    }
}

// The edge limits need both the flag and a centre above the switchover, here 28. A centre of 1000
// is then held on both sides, to 998 and 1002.
TEST(SpanChecks, OnlyTheTwoPathReceiversAboveTheSwitchoverSeeTheBandEdge) {
    EXPECT_EQ(graph::LimitiCentroSpan(1000, 9, 6000, false, 28), (std::array<double, 2>{9, 6000}));
    EXPECT_EQ(graph::LimitiCentroSpan(20, 9, 6000, true, 28), (std::array<double, 2>{9, 6000}))
        << "at the switchover or below, the whole band";
    EXPECT_EQ(graph::LimitiCentroSpan(1000, 9, 6000, true, 28), (std::array<double, 2>{998, 1002}));
}

// RangeFullSpan takes no arguments and reads the globals, so the test starts from a reset and
// leaves one behind for the tests after it.
TEST(SpanChecks, TheFullSpanRangeFollowsTheExtensionUnitAndTheCurrentRange) {
    core::g::Reset();
    auto& est = core::g::EstensioneRxRec;
    auto& par = core::g::ParComuniRec;
    est.TipoEstensione = 1;
    core::g::IdentitaRxRec.Opzione60P = core::True;
    // With the two-path option the current range picks the upper pair: 500 to 2000 gives 1000 to
    // 6000, and 100 to 900 gives 30 to 1000.
    par.FreqStartAn = 500;
    par.FreqStopAn = 2000;
    EXPECT_EQ(graph::RangeFullSpan().range[1], (std::array<double, 2>{1000, 6000}));
    EXPECT_EQ(graph::RangeFullSpan().range[0], (std::array<double, 2>{0.009, 30}));
    par.FreqStartAn = 100;
    par.FreqStopAn = 900;
    EXPECT_EQ(graph::RangeFullSpan().range[1], (std::array<double, 2>{30, 1000}));

    // Without the option the range depends on the extension type alone in these cases; a pair of
    // zeros means there is none.
    core::g::IdentitaRxRec = {};
    est.TipoEstensione = 0;
    EXPECT_EQ(graph::RangeFullSpan().range[1], (std::array<double, 2>{30, 3000}));
    est.TipoEstensione = 2;
    EXPECT_EQ(graph::RangeFullSpan().range[1], (std::array<double, 2>{6000, 18000}));
    est.TipoEstensione = 1;
    EXPECT_EQ(graph::RangeFullSpan().range[1], (std::array<double, 2>{0, 0}))
        << "a VX26 without the two-path variants has no full span of its own";
    core::g::Reset();
}

TEST(SpanChecks, TheSpanFactorOfABandwidthName) {
    EXPECT_EQ(graph::DeterminaKMoltStepSpan("200 Hz-C"), 20);
    EXPECT_EQ(graph::DeterminaKMoltStepSpan("120 kHz-C"), 200);
}

// Widened directly to double, 998.1f would be 998.0999755859375. The conversion goes by the
// decimal digits instead; 12.5 is exact in binary and comes through unchanged.
TEST(SpanChecks, FromValCDReadsASingleAsItsDigits) {
    EXPECT_DOUBLE_EQ(graph::FromValCD(998.1f), 998.1);
    EXPECT_DOUBLE_EQ(graph::FromValCD(12.5f), 12.5);
}

TEST(ReferenceLevel, TheBoundsFollowTheDynamics) {
    struct Case {
        int16_t dinamica;
        bool insLoss;
        int16_t minimo;
        int16_t massimo;
    };
    // Without insertion loss the minimum is the dynamics minus 150, so the bottom of the grid
    // stops at -150 dB: 100 gives -50 and 200 gives 50. Insertion loss has its own pair of bounds.
    const Case cases[] = {{100, false, -50, 145},
                          {10, false, -140, 145},
                          {200, false, 50, 145},
                          {100, true, 45, 200}};
    for (const Case& c : cases) {
        const auto l = graph::LimitiRefLevel(c.dinamica, c.insLoss);
        EXPECT_EQ(l.minimo, c.minimo) << c.dinamica;
        EXPECT_EQ(l.massimo, c.massimo) << c.dinamica;
    }
    const auto cento = graph::LimitiRefLevel(100, false);
    EXPECT_EQ(graph::LimitaLivello(150, cento), 145);
    EXPECT_EQ(graph::LimitaLivello(-60, cento), -50);
    EXPECT_EQ(graph::LimitaLivello(0, cento), 0);
    // The upper bound has to be applied first: 0 stays 0 under 10 and is then raised to 50. The
    // opposite order would end at 10.
    EXPECT_EQ(graph::LimitaLivello(0, {50, 10}), 50) << "the lower bound wins when they cross";
}

// With the marker chosen, its frequency wins over the box and is rounded through the mask,
// 123.4567 to 123.457. Otherwise the box text counts, and a decimal comma is accepted.
TEST(Tuning, TheManualFrequencyHasTheDigitsTheMarkerShows) {
    EXPECT_DOUBLE_EQ(graph::FreqSintoniaManual(true, "15", 123.4567, "0.000", 13.25), 123.457);
    EXPECT_DOUBLE_EQ(graph::FreqSintoniaManual(false, "15,075", 123.4567, "0.000", 13.25), 15.075);
}

TEST(Tuning, BeforeTheBoxesAndTheMarkerAreFilledTheAnalyzersCentreIsTuned) {
    // The mode's entry empties the range boxes, and the marker has no frequency before the
    // first trace: never 0 MHz.
    EXPECT_DOUBLE_EQ(graph::FreqSintoniaManual(false, "", 123.4567, "0.000", 13.25), 13.25);
    // The fallback goes from marker to box to the analyzer's centre: a marker at 0 is passed over,
    // and an empty box leaves 13.25.
    EXPECT_DOUBLE_EQ(graph::FreqSintoniaManual(true, "", 0, "0.000", 13.25), 13.25);
    EXPECT_DOUBLE_EQ(graph::FreqSintoniaManual(true, "15", 0, "0.000", 13.25), 15);
}

} // namespace
