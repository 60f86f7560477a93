// The conversion factors at the Manual frequency: each ticked factor's value, "...." for the
// others, "0.00" outside a table, and the sum of the shown captions that the Manual view adds,
// which unticks itself when there is nothing to sum.

#include "modes/tests/manual_fixture.h"

#include "modes/manual_factor.h"
#include "platform/xp_check.h"
#include "platform/xp_text.h"
#include "tables/lim_fac_rec.h"

#include <QLabel>

namespace {

/// A factor table of two points with one correction (hundredths of dB) between them.
void Fattore(int16_t k, float daHz, float aHz, int16_t centesimi) {
    // The factor tables follow the first three entries of the shared table, so factor 0 is entry
    // 3.
    tables::LimFacRec& t = core::g::LimFacTab[size_t(k + 3)];
    t = {};
    t.Freq[0] = daHz;
    t.Freq[1] = aHz;
    // Equal corrections at both ends make the result independent of how the table interpolates;
    // 150 shows as 1.50.
    t.Liv[0] = centesimi;
    t.Liv[1] = centesimi;
    t.Lineare = 1;
}

// Factors 0 to 2 cover 1 to 100 MHz and factor 3 covers 200 to 1000 MHz, so at the frequencies
// used here factor 3 is outside its table. The box holds MHz, the tables hold Hz.
class ManualFactorTest : public modes::testing::ManualTest {
protected:
    void SetUp() override {
        ManualTest::SetUp();
        freq = w.add<XPText>("TBFreqMa");
        freq->setText("10");
        for (int k = 0; k < 4; ++k) {
            fact[k] = w.add<XPCheck>("ChkFact", k);
            livello[k] = w.add<QLabel>("Factlev", k);
            livello[k]->setText("....");
        }
        sommaOn = w.add<XPCheck>("ChkSommaFact");
        somma = w.add<QLabel>("LBSommaFactlev");
        Fattore(0, 1e6f, 100e6f, 150);
        Fattore(1, 1e6f, 100e6f, -275);
        Fattore(2, 1e6f, 100e6f, 1234);
        Fattore(3, 200e6f, 1000e6f, 500);
    }
    void Mostra() {
        for (int16_t k = 0; k < 4; ++k)
            modes::VisualizzaValoreFact(k);
    }
    QStringList Valori() const {
        QStringList valori;
        for (const QLabel* l : livello)
            valori << l->text();
        return valori;
    }

    XPText* freq = nullptr;
    XPCheck* fact[4] = {};
    QLabel* livello[4] = {};
    XPCheck* sommaOn = nullptr;
    QLabel* somma = nullptr;
};

TEST_F(ManualFactorTest, EachTickedFactorShowsItsValueAtTheManualFrequency) {
    for (XPCheck* c : fact)
        c->setChecked(true);
    // The comma is accepted as the decimal sign.
    freq->setText("10,5");
    Mostra();
    // A ticked factor outside its table shows 0.00, which keeps it distinct from the dots of an
    // unticked one.
    EXPECT_EQ(Valori(), (QStringList{"1.50", "-2.75", "12.34", "0.00"}))
        << "factor 3 does not reach down to 10.5 MHz";
    fact[1]->setChecked(false);
    modes::VisualizzaValoreFact(1);
    EXPECT_EQ(Valori(), (QStringList{"1.50", "....", "12.34", "0.00"}));
    EXPECT_EQ(somma->text(), "....") << "the sum is off";
    EXPECT_EQ(settings::ValoreFactMa, 0.0f);
}

TEST_F(ManualFactorTest, TheSumAddsTheCaptionsOfTheTickedFactors) {
    fact[0]->setChecked(true);
    fact[2]->setChecked(true);
    sommaOn->setChecked(true);
    Mostra();
    // 1.50 + 12.34 = 13.84. No direct call to the sum is needed: showing a factor brings the sum
    // up to date.
    EXPECT_EQ(somma->text(), "13.84");
    EXPECT_FLOAT_EQ(settings::ValoreFactMa, 13.84f);

    // The sum is taken from what the captions show.
    livello[0]->setText("2,25");
    modes::SommaValoreFact();
    EXPECT_EQ(somma->text(), "14.59");

    fact[2]->setChecked(false);
    modes::VisualizzaValoreFact(2);
    // Only factor 2 was shown again, so the edited caption of factor 0 remains and is the whole
    // sum.
    EXPECT_EQ(somma->text(), "2.25") << "unticking a factor changes the sum at once";
    EXPECT_TRUE(sommaOn->isChecked());
}

TEST_F(ManualFactorTest, TheSumUnticksItselfWithNoFactorTicked) {
    sommaOn->setChecked(true);
    // A stale value that the call must reset to 0.
    settings::ValoreFactMa = 3;
    // Emptied just before the call, so the queue checked below holds only what the sum itself
    // adds: one entry carrying the value 0.
    settings::AzzeraCodaImpRx();
    modes::SommaValoreFact();
    EXPECT_FALSE(sommaOn->isChecked());
    EXPECT_EQ(somma->text(), "....");
    EXPECT_EQ(settings::ValoreFactMa, 0.0f);
    EXPECT_EQ(Coda(),
              (std::vector<std::pair<int16_t, double>>{{settings::TabIDParRx.IDParFattoreMa, 0}}))
        << "the Manual view is redrawn with the new sum";
}

} // namespace
