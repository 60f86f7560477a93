// The markers' arithmetic over small traces: where a request snaps, what the symbol stands on,
// what the readout shows, where the peak is, how a number format widens.

#include "graph/marker_placement.h"

#include <gtest/gtest.h>

namespace {

using graph::NoLevel;
using graph::PuntoTracciaAnRec;

/// Points received at 100, 101, 102, 103 MHz, then the empty rest of the array.
std::vector<PuntoTracciaAnRec> traccia() {
    // Eight elements with only four filled: the tests pass 4 as the number of points received, so
    // elements 4 to 7 must not be picked.
    std::vector<PuntoTracciaAnRec> punti(8);
    for (int i = 0; i < 4; ++i) {
        punti[size_t(i)].FreqPunto = 100 + i;
        punti[size_t(i)].FreqDisegno = 100 + i;
    }
    return punti;
}

// A request and the marker expected for it; punto is the zero-based index into the trace.
struct SnapCase {
    const char* what;
    double richiesta;
    bool piazzato;
    double freq;
    int32_t punto;
};

TEST(MarkerPlacement, ARequestSnapsToTheNearerPointInsideTheTrace) {
    const SnapCase cases[] = {
        {"on a point", 101, true, 101, 1},
        {"nearer the upper point", 101.7, true, 102, 2},
        {"half way goes to the lower point", 101.5, true, 101, 1},
        {"beyond the last point received", 250, true, 103, 3},
        {"below the first point goes to the first, not the last", 50, true, 100, 0},
        {"before the operator placed it, point 0 with no frequency", 102, false, 0, 0},
    };
    for (const SnapCase& c : cases) {
        SCOPED_TRACE(c.what);
        // With a count of 4 the request for 250 ends on index 3, and 101.5, equally far from 101
        // and 102, falls to index 1.
        const auto p = graph::CercaPuntoMarker(traccia(), 4, c.richiesta, c.piazzato);
        ASSERT_TRUE(p.has_value());
        EXPECT_DOUBLE_EQ(p->freq, c.freq);
        EXPECT_EQ(p->punto, c.punto);
    }
}

TEST(MarkerPlacement, NoTraceLeavesTheMarkerWhereItIs) {
    // A negative count or an empty array means no trace: no value comes back at all, unlike the
    // unplaced marker, which gets point 0.
    EXPECT_FALSE(graph::CercaPuntoMarker(traccia(), -1, 101, true).has_value());
    EXPECT_FALSE(graph::CercaPuntoMarker({}, 4, 101, true).has_value());
    // A trace filling its whole array ends on its last element, never beyond it.
    std::vector<PuntoTracciaAnRec> pieno(3);
    for (int i = 0; i < 3; ++i)
        pieno[size_t(i)].FreqPunto = 10 + i;
    const auto p = graph::CercaPuntoMarker(pieno, 3, 99, true);
    ASSERT_TRUE(p.has_value());
    EXPECT_EQ(p->punto, 2);
}

TEST(MarkerPlacement, TheSymbolStandsOnTheHigherOfLevelAndMaxHoldOnlyWithMaxHoldOn) {
    PuntoTracciaAnRec p;
    p.LivComp = 1000;
    p.LivMaxHoldComp = 1500;
    EXPECT_EQ(graph::LivelloSimboloMK(p, 0, -5000, 5000), 1000);
    EXPECT_EQ(graph::LivelloSimboloMK(p, 1, -5000, 5000), 1500);
    EXPECT_EQ(graph::LivelloSimboloMK(p, 1, -5000, 1200), 1200) << "clamped to the top";
    // An absent max hold must lose even with max hold on, so the symbol falls back to the level,
    // 1000.
    p.LivMaxHoldComp = NoLevel;
    EXPECT_EQ(graph::LivelloSimboloMK(p, 1, -5000, 5000), 1000);
    p.LivComp = NoLevel;
    EXPECT_EQ(graph::LivelloSimboloMK(p, 0, -5000, 5000), -5000) << "an empty point: the bottom";
}

TEST(MarkerPlacement, TheReadoutTakesTheSampleOrTheDisplayPoint) {
    PuntoTracciaAnRec p;
    // Four different values tell the fields apart: the flag picks the sample pair (1, 2) or the
    // display pair (3, 4), the last argument the max hold within that pair.
    p.LivTraccia = 1;
    p.LivMaxHold = 2;
    p.LivComp = 3;
    p.LivMaxHoldComp = 4;
    EXPECT_EQ(graph::LivelloReadoutMK(p, false, 0), 1);
    EXPECT_EQ(graph::LivelloReadoutMK(p, false, 1), 2);
    EXPECT_EQ(graph::LivelloReadoutMK(p, true, 0), 3);
    EXPECT_EQ(graph::LivelloReadoutMK(p, true, 1), 4);
}

TEST(MarkerPlacement, ThePeakIsTheLastOfTheHighestLevels) {
    // Positions count from 1, which leaves 0 for no peak: of the two 30s the later one, at index
    // 2, is returned as 3.
    EXPECT_EQ(graph::PosizionePicco({10, 30, 30, 20}, 4), 3);
    EXPECT_EQ(graph::PosizionePicco({10, 30, 30, 20}, 2), 2) << "only the points received count";
    EXPECT_EQ(graph::PosizionePicco({10, 30}, 9), 2) << "never beyond the array";
    EXPECT_EQ(graph::PosizionePicco({-9000, NoLevel, NoLevel}, 3), 1) << "empty points never win";
    EXPECT_EQ(graph::PosizionePicco({NoLevel, NoLevel}, 2), 0);
    EXPECT_EQ(graph::PosizionePicco({10}, 0), 0);
}

TEST(MarkerPlacement, AFormatWidensUntilTheValueIsNotZero) {
    struct Case {
        double valore;
        const char* formato;
        const char* risultato;
    };
    // 0.0004 still reads as zero with three decimals and needs the fourth, while 0 itself, which
    // no width can change, stops at three. A format that already shows the value, as for 12.5, is
    // not shortened.
    const Case cases[] = {
        {0.0004, "0.00", "0.0000"},
        {0, "0", "0.000"},
        {12.5, "0.000", "0.000"},
        {0.05, "0", "0.0"},
    };
    for (const Case& c : cases) {
        QString formato = QString::fromLatin1(c.formato);
        graph::AdattaFormatoVal(c.valore, formato);
        EXPECT_EQ(formato, QString::fromLatin1(c.risultato)) << c.valore << " " << c.formato;
    }
}

} // namespace
