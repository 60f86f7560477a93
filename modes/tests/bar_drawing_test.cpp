// One reading drawn on a Manual bar: a rising level fills solid from the previous level, a
// falling one leaves a cross-hatched zone up to the held value, a dropped held value is erased,
// readings at or below -70 paint no detector colour, a field without a value empties the bar
// (except just after a receiver setting changed), the value labels with and without the
// factor, and the infinite max hold.

#include "modes/tests/bar_meter_fixture.h"
#include "platform/xp_check.h"
#include "settings/main_window_controls.h"

#include <gtest/gtest.h>

namespace {

using modes::testing::BarMeterTest;
using modes::testing::ColoreDet;
using modes::testing::ColoreSfondoBarre;
using modes::testing::Rgb;
namespace mw = modes::mw;

constexpr int16_t Span = 62;
constexpr int16_t Base = -30;

class BarDrawingTest : public BarMeterTest {
protected:
    void SetUp() override {
        BarMeterTest::SetUp();
        // 0 to 62 dB on bars of 360 pixels.
        core::g::ParComuniRec.RefLevel = -29;
        Disponi();
        somma = settings::mw::ChkSommaFact();
        ASSERT_NE(somma, nullptr);
        somma->setChecked(false);
    }

    /// One reading of detector id with the max-hold value the reading loop computed; returns
    /// the value as the drawing gave it back.
    float Disegna(int16_t id, float lettura, float maxHold, bool ridisegna = false,
                  bool impulso = false) {
        float valore = maxHold;
        modes::DisegnaProrogressBar(valore, precedente[size_t(id)], lettura, id, Span, Base, 0,
                                    ridisegna, impulso);
        precedente[size_t(id)] = valore;
        return valore;
    }

    /// The colours across the bar's width at a level: how many pixels show each.
    struct Riga {
        int det = 0;
        int sfondo = 0;
        int altro = 0;
    };
    static Riga RigaA(int16_t id, double livello) {
        platform::PictureBox* barra = mw::BarMeter(id);
        const QImage shown = barra->Shown();
        const int y = barra->ToPixels(0, livello).toPoint().y();
        Riga r;
        // Inside the outline the hatched box draws at its edges.
        for (int x = 2; x < shown.width() - 2; ++x) {
            const QRgb c = shown.pixel(x, y);
            if (c == Rgb(ColoreDet(id)))
                ++r.det;
            else if (c == Rgb(ColoreSfondoBarre))
                ++r.sfondo;
            else
                ++r.altro;
        }
        return r;
    }
    static bool Piena(int16_t id, double livello) {
        const Riga r = RigaA(id, livello);
        return r.det > 0 && r.sfondo == 0 && r.altro == 0;
    }
    static bool Vuota(int16_t id, double livello) {
        const Riga r = RigaA(id, livello);
        return r.det == 0 && r.altro == 0;
    }
    static bool Tratteggiata(int16_t id, double livello) {
        const Riga r = RigaA(id, livello);
        return r.det > 0 && r.sfondo > 0;
    }
    /// The max-hold line's level, from its place in the bar.
    static double LivelloLinea(int16_t id) {
        return mw::BarMeter(id)->ToUser(QPointF(0, mw::LineMax(id)->y())).y();
    }

    std::array<float, modes::NumBarreMa> precedente{};
    XPCheck* somma = nullptr;
};

TEST_F(BarDrawingTest, ARisingLevelFillsSolidAndAFallingOneLeavesAHatchedZoneToTheHeldValue) {
    EXPECT_EQ(Disegna(0, 30, 30, true), 30);
    EXPECT_TRUE(Piena(0, 2));
    EXPECT_TRUE(Piena(0, 28));
    EXPECT_TRUE(Vuota(0, 33));
    EXPECT_TRUE(mw::LineMax(0)->isHidden()) << "a redraw hides the line until the next reading";
    EXPECT_EQ(Caption(mw::LevelPnl(0)), "30.00");

    Disegna(0, 40, 40);
    EXPECT_TRUE(Piena(0, 35));
    EXPECT_TRUE(Vuota(0, 43));
    EXPECT_FALSE(mw::LineMax(0)->isHidden());
    EXPECT_NEAR(LivelloLinea(0), 40, 0.2);

    // The level falls under the held 40 dB.
    Disegna(0, 20, 40);
    EXPECT_TRUE(Piena(0, 18));
    EXPECT_TRUE(Tratteggiata(0, 25));
    EXPECT_TRUE(Tratteggiata(0, 37));
    EXPECT_TRUE(Vuota(0, 44));
    EXPECT_EQ(Caption(mw::LevelPnl(0)), "20.00");
    EXPECT_EQ(Caption(mw::MaxLevelPnl(0)), "40.00") << "the level of the max-hold line";
    EXPECT_EQ(Caption(mw::CorrLevelPnl(0)), "....");
    EXPECT_TRUE(mw::CorrLevelPnl(0)->isHidden());

    // The held value drops to 30: its zone above is erased.
    Disegna(0, 20, 30);
    EXPECT_TRUE(Tratteggiata(0, 25));
    EXPECT_TRUE(Vuota(0, 35));
    EXPECT_EQ(precedente[0], 30);

    // A rise inside the hatched zone fills only from the previous level.
    Disegna(0, 26, 30);
    EXPECT_TRUE(Piena(0, 23));
    EXPECT_TRUE(Tratteggiata(0, 28));
}

TEST_F(BarDrawingTest, ThePulseRepaintsTheColumnFromTheBottom) {
    Disegna(2, 30, 30, true);
    Disegna(2, 20, 30);
    // Something drawn over the bar that no reading drew goes with the pulse's repaint.
    mw::BarMeter(2)->Box(0, 50, 10, 55, ColoreDet(2), true);
    ASSERT_TRUE(Piena(2, 52));
    Disegna(2, 20, 30, false, true);
    EXPECT_TRUE(Vuota(2, 52));
    EXPECT_TRUE(Piena(2, 10));
    EXPECT_TRUE(Vuota(2, 25)) << "a repaint from the bottom draws the column, not the zone";
}

TEST_F(BarDrawingTest, ReadingsAtOrBelowMinus70PaintNoDetectorColour) {
    Disegna(4, -80, -80, true);
    for (double livello : {1.0, 30.0, 60.0})
        EXPECT_TRUE(Vuota(4, livello)) << livello;
    Disegna(4, -70, -70);
    EXPECT_TRUE(mw::LineMax(4)->isHidden());
    EXPECT_EQ(Caption(mw::LevelPnl(4)), "---");
    EXPECT_EQ(Caption(mw::MaxLevelPnl(4)), "---");

    // From a painted column down to -75: the column is erased, no zone is hatched.
    Disegna(4, 30, 30);
    ASSERT_TRUE(Piena(4, 20));
    Disegna(4, -75, 30);
    EXPECT_TRUE(Vuota(4, 20));
    EXPECT_TRUE(mw::LineMax(4)->isHidden());
}

TEST_F(BarDrawingTest, AFieldWithoutValueEmptiesTheBarExceptJustAfterASettingChanged) {
    Disegna(1, 30, 30, true);
    Disegna(1, 31, 31);
    ASSERT_TRUE(Piena(1, 20));

    settings::ConservaTracce = core::True;
    Disegna(1, -1000, 31);
    EXPECT_TRUE(Piena(1, 20)) << "the previous picture stays";
    EXPECT_EQ(Caption(mw::LevelPnl(1)), "31.00");
    EXPECT_FALSE(mw::LineMax(1)->isHidden());

    settings::ConservaTracce = core::False;
    somma->setChecked(true);
    float valore = 31;
    float prima = precedente[1];
    modes::DisegnaProrogressBar(valore, prima, -1000, 1, Span, Base, 0, false, false);
    EXPECT_EQ(valore, 31) << "value and previous are not touched";
    EXPECT_EQ(prima, precedente[1]);
    EXPECT_TRUE(Vuota(1, 20));
    EXPECT_TRUE(mw::LineMax(1)->isHidden());
    for (QWidget* w : {mw::LevelPnl(1), mw::MaxLevelPnl(1), mw::CorrLevelPnl(1)})
        EXPECT_EQ(Caption(w), "N/A");
    EXPECT_FALSE(mw::CorrLevelPnl(1)->isHidden());

    // The next reading paints from the bottom again.
    Disegna(1, 15, 31);
    EXPECT_TRUE(Piena(1, 5));
    EXPECT_TRUE(Vuota(1, 25));
}

TEST_F(BarDrawingTest, WithTheFactorTheLowestLabelShowsTheLevelWithoutIt) {
    somma->setChecked(true);
    settings::ValoreFactMa = 5;
    // The range moves with the factor: 5 to 67 dB.
    EXPECT_EQ(Disegna(3, 30, 32, true), 37);
    EXPECT_EQ(Caption(mw::LevelPnl(3)), "35.00");
    EXPECT_EQ(Caption(mw::CorrLevelPnl(3)), "30.00");
    EXPECT_EQ(Caption(mw::MaxLevelPnl(3)), "37.00");
    EXPECT_FALSE(mw::CorrLevelPnl(3)->isHidden());
    EXPECT_EQ(mw::BarMeter(3)->ScaleTop(), 67);
    EXPECT_TRUE(Piena(3, 33));
    EXPECT_TRUE(Vuota(3, 36));

    Disegna(3, -72, -72);
    for (QWidget* w : {mw::LevelPnl(3), mw::MaxLevelPnl(3), mw::CorrLevelPnl(3)})
        EXPECT_EQ(Caption(w), "---");

    // The QPeak value without factor is not shown where the bandwidth reads no QPeak.
    rxlink::UltimoCodiceRBWRx = modes::testing::Cispr1MHz;
    mw::CorrLevelPnl(1)->hide();
    Disegna(1, 30, 30, true);
    EXPECT_TRUE(mw::CorrLevelPnl(1)->isHidden());
}

TEST_F(BarDrawingTest, TheInfiniteMaxHoldFollowsTheLargestReadingAndNeverErasesADrop) {
    core::g::ParComuniRec.ModoMisuraMa = 1;
    // The reading loop passes the maximum as it stood before each reading.
    Disegna(5, 30, 0, true);
    EXPECT_EQ(modes::MaxHoldInfValori[5], 30);
    EXPECT_FALSE(modes::AzzeraMaxHoldInf[5]);
    Disegna(5, 45, 30);
    Disegna(5, 20, 45);
    Disegna(5, 20, 20);
    EXPECT_EQ(modes::MaxHoldInfValori[5], 45);
    EXPECT_NEAR(LivelloLinea(5), 45, 0.2);
    EXPECT_EQ(Caption(mw::MaxLevelPnl(5)), "45.00");
    // The held value the loop passed dropped from 45 to 20: nothing is erased.
    EXPECT_EQ(precedente[5], 20);
    EXPECT_TRUE(Tratteggiata(5, 40));

    // A restart takes the next reading as the maximum.
    modes::AzzeraMaxHoldInf[5] = true;
    Disegna(5, 25, 45);
    EXPECT_EQ(modes::MaxHoldInfValori[5], 25);
    EXPECT_NEAR(LivelloLinea(5), 25, 0.2);
}

} // namespace
