// The shared scale of the Manual bar meters: the bar height and tick step for the usable
// height and the dynamics, the label step and places, the tick kinds, and on the window the
// tick labels, the tick marks, an attenuation change, a failed attenuation read and the
// tick pictures' tooltip.

#include "modes/bar_scale.h"
#include "modes/bar_ticks.h"
#include "modes/tests/bar_meter_fixture.h"

#include <QLabel>
#include <gtest/gtest.h>

namespace {

using modes::testing::BarMeterTest;
using modes::testing::ColoreEtichette;
using modes::testing::Rgb;
namespace mw = modes::mw;

// Pure rules, no window needed. Each candidate step divides the dynamics into intervals, and the
// height is cut to the largest multiple of that count. For 400 pixels and 60 dB a step of 5 gives
// 12 intervals of 33 pixels, so 396; a step of 2 gives 30 intervals of 13, so 390.
TEST(BarScaleRules, TheBarHeightMakesEveryTickIntervalWholePixels) {
    struct Case {
        int32_t h;
        int16_t d;
        int32_t altezza;
        float passo;
    };
    // A later step replaces the current one only when its waste is smaller and not 0. At 370
    // pixels and 60 dB all four steps use 360 and waste 10, so the tie keeps step 1. At 450 and
    // 200 dB the first three use 400 and step 5 uses 11 * 40 = 440.
    const Case cases[] = {
        {400, 60, 396, 5},  // steps 1, 2, 2.5, 5 waste 40, 10, 16, 4
        {396, 60, 390, 2},  // step 5 would fit exactly: a waste of 0 never wins
        {400, 40, 400, 1},  // below 60 dB the step stays 1
        {370, 60, 360, 1},  // no step wastes less than the first
        {400, 200, 400, 1}, // 2 pixels a decibel: a waste of 0 is kept
        {450, 200, 440, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "H " << c.h << ", D " << c.d);
        const modes::AltezzaEPasso r = modes::CalcolaAltezzaBarre(c.h, c.d, 1);
        EXPECT_EQ(r.altezza, c.altezza);
        EXPECT_EQ(r.passo, c.passo);
    }
}

// The span is the dynamics plus 2 dB, and in both cases here the base comes out 1 dB below the
// reference level. The range's bottom is the plain sum of base, attenuation and offsets: here 10 -
// 30 - 107 + 1.5 + 30 = -95.5, with the top 62 above it.
TEST(BarScaleRules, RangeLabelStepsAndTickKinds) {
    EXPECT_EQ(modes::SpanScala(60), 62);
    EXPECT_EQ(modes::BaseScala(-29, 62), -30);
    EXPECT_EQ(modes::BaseScala(10, 12), 9);
    const modes::GammaBarre g = modes::CalcolaGamma(62, -30, 10, -107, 1.5f, 30);
    EXPECT_FLOAT_EQ(g.basso, 10 - 30 - 107 + 1.5f + 30);
    EXPECT_FLOAT_EQ(g.alto, g.basso + 62);

    EXPECT_EQ(modes::PassoEtichette(10), 1);
    EXPECT_EQ(modes::PassoEtichette(20), 5);
    EXPECT_EQ(modes::PassoEtichette(40), 20);
    EXPECT_EQ(modes::PassoEtichette(200), 20);

    struct Tick {
        double v;
        int penna;
        int lunghezza;
    };
    // Multiples of 20 get the long tick, other multiples of 10 the medium one with the same pen,
    // the rest a thin short one. The last entry shows that the value is rounded to a whole decibel
    // first: 19.6 counts as 20, so float drift in the steps does not shorten a long tick.
    const Tick ticks[] = {{20, 3, 20},  {-40, 3, 20}, {10, 3, 12},  {-30, 3, 12}, {7, 1, 7},
                          {12.5, 1, 7}, {17.5, 1, 7}, {22.5, 1, 7}, {19.6, 3, 20}};
    for (const Tick& t : ticks) {
        const modes::Tacca tacca = modes::TaccaDi(t.v);
        EXPECT_EQ(tacca.larghezzaPenna, t.penna) << t.v;
        EXPECT_EQ(tacca.lunghezza, t.lunghezza) << t.v;
    }
    // Both results lie one multiple of 20 below the one at or under the argument: 10 goes to 0 and
    // then -20, -5 goes to -20 and then -40. Starting on a multiple of 20 keeps steps of 1, 2, 2.5
    // and 5 landing on the long ticks.
    EXPECT_EQ(modes::PrimaTacca(10), -20);
    EXPECT_EQ(modes::PrimaTacca(-5), -40);
}

// Tops are in decibels, growing upwards, and h is the label height in the same unit. Label 0
// centred on 0 dB would reach from -1 to 1, so its top is lifted to 2; label 3 on 60 dB has its
// top at 61, or at 60.5 when the range ends there. A label wholly outside the range has no top.
TEST(BarScaleRules, LabelsOverlappingTheRangeStayInsideIt) {
    const modes::GammaBarre g{0, 62};
    const double h = 2;
    EXPECT_EQ(modes::PosizioneEtichetta(0, 20, g, h).top, 2) << "kept above the bottom";
    EXPECT_EQ(modes::PosizioneEtichetta(1, 20, g, h).top, 21) << "centred on its tick";
    EXPECT_EQ(modes::PosizioneEtichetta(3, 20, g, h).top, 61);
    EXPECT_EQ(modes::PosizioneEtichetta(3, 20, modes::GammaBarre{0, 60.5f}, h).top, 60.5);
    EXPECT_FALSE(modes::PosizioneEtichetta(4, 20, g, h).top);
    EXPECT_EQ(modes::PosizioneEtichetta(4, 20, g, h).valore, 80);
    // From the multiple of the step at or below the bottom.
    EXPECT_EQ(modes::PosizioneEtichetta(0, 20, modes::GammaBarre{-15, 47}, h).valore, -20);
    EXPECT_FALSE(modes::PosizioneEtichetta(0, 20, modes::GammaBarre{-15, 47}, h).top);
    EXPECT_EQ(modes::UltimaEtichetta(12, 1), 13);
}

class BarScaleTest : public BarMeterTest {
protected:
    // The bottom of the range is -29 - 1 plus the fixture's reference offset of 30, which is 0
    // with no attenuation. The scale values in the tests below rest on this sum.
    void SetUp() override {
        BarMeterTest::SetUp();
        // 0 to 62 dB on the bars.
        core::g::ParComuniRec.RefLevel = -29;
    }

    /// Item `indice` of `LbManual`, wherever it was loaded.
    QLabel* Etichetta(int indice) const {
        // The search covers the whole form because loaded labels are children of the tick
        // pictures. The index is bar * 100 + label number, so 301 is the second label of bar 3;
        // null means that no such label is loaded.
        for (QLabel* l : form->findChildren<QLabel*>(QStringLiteral("LbManual")))
            if (l->property("Index").toInt() == indice)
                return l;
        return nullptr;
    }

    int Etichette(int barra) const {
        int n = 0;
        for (QLabel* l : form->findChildren<QLabel*>(QStringLiteral("LbManual"))) {
            const int i = l->property("Index").toInt();
            n += i >= barra * 100 && i < barra * 100 + 100 ? 1 : 0;
        }
        return n;
    }

    /// Whether tick picture `p` shows the tick colour `x` units from its left at `livello`.
    static bool Tacca(platform::PictureBox* p, double livello, double x) {
        // Reads a single pixel. The probes below fit ticks that grow leftwards from the right
        // edge, so a small x is reached only by a long tick.
        return Colore(p, livello, x) == Rgb(ColoreEtichette);
    }
};

TEST_F(BarScaleTest, SixtyDecibelsOn400PixelsGetFiveDecibelTicksAndLabelsEveryTwenty) {
    modes::SistemaBarreEdEtichette();
    // Set after the layout call, so the scale is computed from exactly 400 pixels whatever the
    // layout left here.
    settings::AltezzaBarreMa = 400;
    // The reply has to be queued before the call, which asks for the attenuation and reads the
    // answer itself.
    link.reply("MAT=AUTO;0\r\n");
    modes::PosizionaLBETaccheProrogressBar();
    EXPECT_EQ(link.written().back(), "#?MAT*");

    for (int16_t i = 0; i < modes::NumBarreMa; ++i) {
        EXPECT_EQ(mw::BarMeter(i)->height(), 396);
        EXPECT_EQ(mw::PCTTacche(i)->height(), 396);
        EXPECT_EQ(mw::BarLimS(i)->height(), 396);
        EXPECT_EQ(mw::PCTTacche(i)->ScaleTop(), 62);
        // The scale height is negative, as levels grow upwards: top plus height gives the level at
        // the bottom edge.
        EXPECT_EQ(mw::PCTTacche(i)->ScaleTop() + mw::PCTTacche(i)->ScaleHeight(), 0);
    }
    platform::PictureBox* tacche = mw::PCTTacche(1);
    EXPECT_TRUE(Tacca(tacche, 40, 85)) << "a long tick at 40";
    EXPECT_TRUE(Tacca(tacche, 30, 92));
    EXPECT_FALSE(Tacca(tacche, 30, 80)) << "a medium tick at 30";
    EXPECT_TRUE(Tacca(tacche, 35, 97));
    EXPECT_FALSE(Tacca(tacche, 35, 85)) << "a short tick at 35";
    EXPECT_FALSE(Tacca(tacche, 32, 96)) << "no tick between the 5-dB steps";

    // Labels 0, 20, 40 and 60 in every tick picture; 80 moved out of view.
    for (int b = 0; b < modes::NumBarreMa; ++b) {
        SCOPED_TRACE(b);
        // Five labels are loaded for a 62 dB range, since the count runs one step past it; the
        // surplus one is parked below the picture.
        ASSERT_EQ(Etichette(b), 5);
        for (int k = 0; k < 4; ++k) {
            QLabel* l = Etichetta(b * 100 + k);
            EXPECT_EQ(l->text(), QString::number(20 * k));
            EXPECT_EQ(l->parentWidget(), mw::PCTTacche(int16_t(b)));
            EXPECT_GE(l->y(), 0);
            EXPECT_LE(l->y() + l->height(), 396);
            EXPECT_EQ(l->palette().color(QPalette::WindowText), QColor(Rgb(ColoreEtichette)));
        }
        EXPECT_GE(Etichetta(b * 100 + 4)->y(), 396);
    }
    // The label of 20 dB is centred on its tick.
    QLabel* venti = Etichetta(101);
    const double centro = tacche->ToUser(QPointF(0, venti->y() + venti->height() / 2.0)).y();
    // At 396 pixels for 62 dB, 0.2 dB is a little over one pixel, which leaves room for rounding
    // the label to whole pixels.
    EXPECT_NEAR(centro, 20, 0.2);

    // A new scale takes the loaded labels back first.
    settings::AltezzaBarreMa = 396;
    link.reply("MAT=AUTO;10\r\n");
    modes::PosizionaLBETaccheProrogressBar();
    EXPECT_EQ(mw::BarMeter(0)->height(), 390) << "2-dB ticks";
    EXPECT_EQ(Etichette(3), 5);
    EXPECT_EQ(mw::PCTTacche(3)->ScaleTop(), 72) << "10 dB more attenuation moves the range";
    EXPECT_GE(Etichetta(300)->y(), 390) << "0 dB lies below the range now";
    EXPECT_EQ(Etichetta(301)->text(), "20");
    EXPECT_TRUE(Tacca(tacche, 32, 96)) << "a short 2-dB tick";
}

TEST_F(BarScaleTest, TenDecibelsGetALabelEveryDecibel) {
    core::g::ParComuniRec.Dinamica = 0;
    // The offset follows the dynamics, 90 - 10 = 80, and with a reference level of -79 the bottom
    // is again -79 - 1 + 80 = 0. The range is then 0 to 12 dB, and labels 0 to 13 make 14 a bar.
    settings::OffsetRefLevMa = 90 - 10;
    core::g::ParComuniRec.RefLevel = -79;
    modes::SistemaBarreEdEtichette();
    link.reply("MAT=AUTO;0\r\n");
    modes::PosizionaLBETaccheProrogressBar();
    EXPECT_EQ(mw::BarMeter(0)->height(), 370) << "37 pixels a decibel";
    ASSERT_EQ(Etichette(0), 14);
    ASSERT_EQ(Etichette(5), 14);
    for (int k = 0; k <= 12; ++k)
        EXPECT_EQ(Etichetta(500 + k)->text(), QString::number(k));
    EXPECT_GE(Etichetta(513)->y(), 370) << "13 dB lies above the range";
    EXPECT_TRUE(Tacca(mw::PCTTacche(0), 7, 95)) << "1-dB ticks";
}

// The probe at 40 dB and x = 90 would hit a long tick, so its absence means a scale without ticks.
// Disponi runs again after the bandwidth code changes because the ticks are drawn then.
TEST_F(BarScaleTest, TheQPeakAndRmsAvgScalesGetNoTicksWhereTheirDetectorIsNotRead) {
    rxlink::UltimoCodiceRBWRx = modes::testing::Banda30kHz;
    Disponi();
    EXPECT_FALSE(Tacca(mw::PCTTacche(1), 40, 90));
    EXPECT_FALSE(Tacca(mw::PCTTacche(4), 40, 90));
    EXPECT_TRUE(Tacca(mw::PCTTacche(2), 40, 90));

    rxlink::UltimoCodiceRBWRx = modes::testing::Cispr1MHz;
    Disponi();
    EXPECT_FALSE(Tacca(mw::PCTTacche(1), 40, 90));
    EXPECT_TRUE(Tacca(mw::PCTTacche(4), 40, 90));
}

TEST_F(BarScaleTest, AFailedAttenuationReadLeavesTheScale) {
    Disponi(0);
    const int altezza = mw::BarMeter(0)->height();
    // With the abort flag set and no reply queued the read fails. Range, height, labels and ticks
    // must all stay as the first call left them, not half updated.
    core::g::AbortRx = core::True;
    modes::PosizionaLBETaccheProrogressBar();
    EXPECT_EQ(mw::PCTTacche(0)->ScaleTop(), 62);
    EXPECT_EQ(mw::BarMeter(0)->height(), altezza);
    EXPECT_EQ(Etichetta(1)->text(), "20");
    EXPECT_TRUE(Tacca(mw::PCTTacche(0), 40, 90));
}

TEST_F(BarScaleTest, TheTickTooltipGivesFrequencyDetectorAndLevel) {
    Disponi();
    core::g::ParComuniRec.FreqMa = 100.5;
    modes::PCTTaccheMouseMove(0, 63.25);
    EXPECT_EQ(mw::PCTTacche(0)->toolTip(),
              QStringLiteral("Freq: 100.5 MHz, Peak. 63.25 dB") + QChar(0xB5) + "V  ");
    // The unit code selects the text after the level: 1 gave the microvolt unit above, 6 gives
    // dBpT. The level has two decimals, while the frequency keeps only the digits it needs.
    core::g::ParComuniRec.UnitaMisura = 6;
    modes::PCTTaccheMouseMove(3, -1.5);
    EXPECT_EQ(mw::PCTTacche(3)->toolTip(), "Freq: 100.5 MHz, Avg. -1.50 dBpT");
}

} // namespace
