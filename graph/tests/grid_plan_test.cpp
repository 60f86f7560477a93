#include "graph/grid_plan.h"
#include "platform/picture_box.h"

#include <gtest/gtest.h>

namespace {

using namespace graph;

const ColoriGriglia solida{0x111111, 0x222222, 0x333333, 0};
const ColoriGriglia tratteggiata{0x111111, 0x222222, 0x333333, 1};

TEST(GridPlan, TenDbDynamicsHasTwentyOneLinesHalfADbApart) {
    const auto linee = LineeLivello(2000, 10, solida);
    ASSERT_EQ(linee.size(), 21U);
    EXPECT_EQ(linee.front().y, 1000);
    EXPECT_EQ(linee.back().y, 2000);
    for (const LineaLivello& l : linee) {
        const bool principale = static_cast<int>(l.y) % 200 == 0;
        EXPECT_EQ(l.penna.colore, principale ? 0x111111 : 0x222222) << l.y;
        EXPECT_EQ(l.penna.stile, platform::VbSolid) << l.y;
    }
}

TEST(GridPlan, DottedGridUsesOneColourAndDotsTheSecondaryLines) {
    const auto linee = LineeLivello(0, 40, tratteggiata);
    ASSERT_EQ(linee.size(), 8U); // -4000 .. -500 by 5 dB: the top is the frame
    EXPECT_EQ(linee[0].penna, (PennaGriglia{0x333333, platform::VbSolid})); // -40 dB
    EXPECT_EQ(linee[1].penna, (PennaGriglia{0x333333, platform::VbDot}));   // -35 dB
    EXPECT_EQ(linee[4].penna, (PennaGriglia{0x333333, platform::VbSolid})); // -20 dB
}

TEST(GridPlan, LinesOffTheFiveDbStepsKeepThePenBeforeThem) {
    // A reference 2 dB off the 5 dB steps: no line is on a multiple of 5 dB.
    const auto linee = LineeLivello(200, 20, solida);
    ASSERT_EQ(linee.size(), 4U);
    for (const LineaLivello& l : linee)
        EXPECT_EQ(l.penna, (PennaGriglia{0, platform::VbSolid})) << l.y;
}

TEST(GridPlan, NumberedLevels) {
    EXPECT_EQ(LivelliNumerati(8000, 10), (std::vector<float>{7000, 8000}));
    EXPECT_EQ(LivelliNumerati(8000, 60), (std::vector<float>{2000, 4000, 6000, 8000}));
    EXPECT_EQ(LivelliNumerati(7500, 60), (std::vector<float>{1500, 2000, 4000, 6000, 7500}));
}

TEST(GridPlan, VerticalLinesEveryTenthOfTheSpan) {
    const auto f = FreqVerticali(10, 20, 10);
    ASSERT_GE(f.size(), 10U);
    EXPECT_EQ(f.front(), 10);
    EXPECT_NEAR(f[5], 15, 1e-9);
    EXPECT_TRUE(FreqVerticali(10, 10, 0).empty());
}

TEST(GridPlan, HeaderBand) {
    EXPECT_EQ(AltezzaIntestazione(10), 50);
    EXPECT_EQ(AltezzaIntestazione(20), 150);
    EXPECT_EQ(AltezzaIntestazione(40), 150);
    EXPECT_EQ(AltezzaIntestazione(60), 950);
}

TEST(GridPlan, Texts) {
    struct Caso {
        QString dato;
        QString atteso;
    };
    for (const Caso& c : {Caso{"80.0", "80"}, Caso{"1.500", "1.5"}, Caso{"12.5", "12.5"},
                          Caso{"100", "100"}, Caso{"0.000", "0"}})
        EXPECT_EQ(RemoveRightZero(c.dato), c.atteso) << c.dato.toStdString();

    EXPECT_EQ(TestoLivello(8000), "   80");
    EXPECT_EQ(TestoLivello(-12000), " -120");
    EXPECT_EQ(TestoLivello(0), "    0");

    EXPECT_EQ(TestoDivisione(100), "10 MHz/Div");
    EXPECT_EQ(TestoDivisione(15), "1.5 MHz/Div");
    EXPECT_EQ(TestoDivisione(1), "100 kHz/Div");
    EXPECT_EQ(TestoDivisione(9.999F), "999.9 kHz/Div");
    EXPECT_EQ(TestoDivisione(10), "1 MHz/Div");

    EXPECT_EQ(TestoFreq(0.15), "0.150000 MHz");
    EXPECT_EQ(TestoCentro(15.075), "F Center:15.075000 MHz");
}

} // namespace
