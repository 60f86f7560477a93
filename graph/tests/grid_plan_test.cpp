/*
 * Checks the calculations behind the graph's grid: which level and frequency lines are drawn, with
 * which pen, and the texts beside them. Levels go in as hundredths of a dB and dynamics as whole
 * dB, so a reference of 2000 with dynamics of 10 covers 1000 to 2000. The functions return plain
 * values, so the tests need no window or picture box.
 */
#include "graph/grid_plan.h"
#include "platform/picture_box.h"

#include <gtest/gtest.h>

namespace {

using namespace graph;

// The three colours differ so that a test can tell which one a pen took; the last field chooses
// between the solid grid (0) and the dotted one (1).
const GridColours solida{0x111111, 0x222222, 0x333333, 0};
const GridColours tratteggiata{0x111111, 0x222222, 0x333333, 1};

TEST(GridPlan, TenDbDynamicsHasTwentyOneLinesHalfADbApart) {
    const auto linee = LevelLines(2000, 10, solida);
    ASSERT_EQ(linee.size(), 21U);
    EXPECT_EQ(linee.front().y, 1000);
    EXPECT_EQ(linee.back().y, 2000);
    for (const LevelLine& l : linee) {
        // Lines are 50 apart and the main pen falls on every 200, so one line in four is a main
        // one.
        const bool mainPen = static_cast<int>(l.y) % 200 == 0;
        EXPECT_EQ(l.pen.colour, mainPen ? 0x111111 : 0x222222) << l.y;
        EXPECT_EQ(l.pen.style, platform::VbSolid) << l.y;
    }
}

TEST(GridPlan, DottedGridUsesOneColourAndDotsTheSecondaryLines) {
    const auto linee = LevelLines(0, 40, tratteggiata);
    ASSERT_EQ(linee.size(), 8U); // -4000 .. -500 by 5 dB: the top is the frame
    EXPECT_EQ(linee[0].pen, (GridPen{0x333333, platform::VbSolid})); // -40 dB
    EXPECT_EQ(linee[1].pen, (GridPen{0x333333, platform::VbDot}));   // -35 dB
    EXPECT_EQ(linee[4].pen, (GridPen{0x333333, platform::VbSolid})); // -20 dB
}

TEST(GridPlan, LinesOffTheFiveDbStepsKeepThePenBeforeThem) {
    // A reference 2 dB off the 5 dB steps: no line is on a multiple of 5 dB.
    const auto linee = LevelLines(200, 20, solida);
    // The lines start at the bottom, 200 - 2000 = -1800, and rise by 500 to -300; the next would
    // be the top itself.
    ASSERT_EQ(linee.size(), 4U);
    for (const LevelLine& l : linee)
        EXPECT_EQ(l.pen, (GridPen{0, platform::VbSolid})) << l.y;
}

TEST(GridPlan, NumberedLevels) {
    EXPECT_EQ(NumberedLevels(8000, 10), (std::vector<float>{7000, 8000}));
    EXPECT_EQ(NumberedLevels(8000, 60), (std::vector<float>{2000, 4000, 6000, 8000}));
    // Both ends are numbered even off the regular steps: 1500 and 7500 enclose the multiples of
    // 2000 between them.
    EXPECT_EQ(NumberedLevels(7500, 60), (std::vector<float>{1500, 2000, 4000, 6000, 7500}));
}

TEST(GridPlan, VerticalLinesEveryTenthOfTheSpan) {
    const auto f = VerticalLineFrequencies(10, 20, 10);
    ASSERT_GE(f.size(), 10U);
    EXPECT_EQ(f.front(), 10);
    EXPECT_NEAR(f[5], 15, 1e-9);
    // An empty span gives no lines at all.
    EXPECT_TRUE(VerticalLineFrequencies(10, 10, 0).empty());
}

TEST(GridPlan, HeaderBand) {
    EXPECT_EQ(HeaderBandHeight(10), 50);
    EXPECT_EQ(HeaderBandHeight(20), 150);
    EXPECT_EQ(HeaderBandHeight(40), 150);
    EXPECT_EQ(HeaderBandHeight(60), 950);
}

TEST(GridPlan, Texts) {
    struct Caso {
        QString dato;
        QString atteso;
    };
    for (const Caso& c : {Caso{"80.0", "80"}, Caso{"1.500", "1.5"}, Caso{"12.5", "12.5"},
                          Caso{"100", "100"}, Caso{"0.000", "0"}})
        EXPECT_EQ(RemoveRightZero(c.dato), c.atteso) << c.dato.toStdString();

    // Hundredths become whole dB, padded on the left to five characters.
    EXPECT_EQ(LevelText(8000), "   80");
    EXPECT_EQ(LevelText(-12000), " -120");
    EXPECT_EQ(LevelText(0), "    0");

    // A division is a tenth of the span in MHz; below 1 MHz it is written in kHz, so 9.999 gives
    // 999.9 kHz.
    EXPECT_EQ(DivisionText(100), "10 MHz/Div");
    EXPECT_EQ(DivisionText(15), "1.5 MHz/Div");
    EXPECT_EQ(DivisionText(1), "100 kHz/Div");
    EXPECT_EQ(DivisionText(9.999F), "999.9 kHz/Div");
    EXPECT_EQ(DivisionText(10), "1 MHz/Div");

    EXPECT_EQ(FrequencyText(0.15), "0.150000 MHz");
    EXPECT_EQ(CentreText(15.075), "F Center:15.075000 MHz");
}

} // namespace
