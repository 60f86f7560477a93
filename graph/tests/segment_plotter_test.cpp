#include "graph/segment_plotter.h"

#include <gtest/gtest.h>

namespace {

using graph::ClippedSegment;
using graph::ClipSegment;

constexpr float Ymin = 0;
constexpr float Ymax = 2000;

TEST(SegmentPlotter, KeepsSegmentsInsideTheLevelRange) {
    struct Caso {
        const char* nome;
        double x1;
        int16_t l1;
        double x2;
        int16_t l2;
        ClippedSegment atteso;
    };
    const Caso casi[] = {
        {"inside", 0, 500, 10, 1500, {0, 500, 10, 1500}},
        // The second end moves to the crossing of the top line.
        {"rising through the top", 0, 1000, 10, 3000, {0, 1000, 5, 2000}},
        {"falling through the bottom", 0, 1000, 10, -1000, {0, 1000, 5, 0}},
        {"falling from above", 0, 3000, 10, 1000, {5, 2000, 10, 1000}},
        {"across the whole range", 0, -1000, 10, 3000, {2.5F, 0, 7.5F, 2000}},
        {"horizontal above", 0, 5000, 10, 5000, {0, 2000, 10, 2000}},
        {"horizontal below", 0, -5000, 10, -5000, {0, 0, 10, 0}},
        {"vertical through the top", 3, 1000, 3, 3000, {3, 1000, 3, 2000}},
        {"vertical wholly above", 3, 2500, 3, 3000, {3, 2000, 3, 2000}},
        // Wholly beyond one bound, a sloped segment runs along it over its own x range, never
        // a dot where its extended line meets the bound.
        {"sloped wholly above", 0, 3000, 10, 2500, {0, 2000, 10, 2000}},
        {"sloped wholly above, steep", 4, 9000, 6, 2100, {4, 2000, 6, 2000}},
        {"sloped wholly below", 0, -100, 10, -3000, {0, 0, 10, 0}},
        {"point", 4, 1000, 4, 1000, {4, 1000, 4, 1000}},
    };
    for (const Caso& c : casi) {
        const ClippedSegment s = ClipSegment(c.x1, c.l1, c.x2, c.l2, Ymin, Ymax);
        EXPECT_FLOAT_EQ(s.x1, c.atteso.x1) << c.nome;
        EXPECT_FLOAT_EQ(s.level1, c.atteso.level1) << c.nome;
        EXPECT_FLOAT_EQ(s.x2, c.atteso.x2) << c.nome;
        EXPECT_FLOAT_EQ(s.level2, c.atteso.level2) << c.nome;
    }
}

TEST(SegmentPlotter, ASlopedSegmentAboveNeverLeavesItsXRange) {
    // Its line would meet the top bound at x = -40.
    const ClippedSegment s = ClipSegment(50, 2500, 60, 3000, Ymin, Ymax);
    EXPECT_FLOAT_EQ(s.x1, 50);
    EXPECT_FLOAT_EQ(s.x2, 60);
}

} // namespace
