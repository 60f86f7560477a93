// The Manual bar layout: which detectors get a bar for each filter mode and detector option,
// where the bars and their labels stand, the value labels with max hold on and off, the data
// log's heading, the filter mode of the IF bandwidth, and the resize timer's one layout.

#include "modes/bar_layout.h"
#include "modes/bar_resize.h"
#include "modes/install_calls.h"
#include "modes/manual_colours.h"
#include "modes/manual_filter.h"
#include "modes/tests/bar_meter_fixture.h"
#include "settings/queue/pending_queue.h"
#include "shell/main_layout.h"
#include "shell/main_visibility.h"

#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

using modes::testing::Banda30kHz;
using modes::testing::BarMeterTest;
using modes::testing::Cispr1MHz;
using modes::testing::Cispr9kHz;
namespace mw = modes::mw;

TEST(BarLayoutRules, TheDetectorsOfEachFilterModeAndDetectorOption) {
    struct Case {
        int16_t modo;
        int16_t detManual;
        std::vector<int16_t> ids;
    };
    const Case cases[] = {
        {1, 0, {0, 1, 4, 5}}, {1, 1, {0, 1, 2, 3}}, {1, 2, {0, 1, 4, 2}}, {1, 3, {0, 1, 5, 3}},
        {2, 0, {0, 4, 5}},    {2, 3, {0, 5, 3}},    {3, 0, {0, 2, 3}},    {3, 2, {0, 2, 3}},
        {0, 0, {}},           {4, 1, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(modes::ElencoDetMa(c.modo, c.detManual), c.ids)
            << "mode " << c.modo << ", option " << c.detManual;
    EXPECT_EQ(modes::NumeroBarreMa(1), 4);
    EXPECT_EQ(modes::NumeroBarreMa(2), 3);
    EXPECT_EQ(modes::NumeroBarreMa(3), 3);
}

TEST(BarLayoutRules, EvenWidths) {
    EXPECT_EQ(modes::CalcolaNumDivisibile(49, 2), 50);
    EXPECT_EQ(modes::CalcolaNumDivisibile(50, 2), 50);
    EXPECT_EQ(modes::CalcolaNumDivisibile(55, 2), 56);
    EXPECT_EQ(modes::CalcolaNumDivisibile(0, 2), 0);
}

TEST(BarLayoutRules, TheFilterModeOfTheBandwidth) {
    const rxlink::ListaRBWTQRec nessuna;
    const modes::CodiciCispr base = modes::CodiciCisprPer(false, nessuna, 10, 28, 1);
    EXPECT_EQ(modes::ModoFiltroDaCodice(6, base), 1);
    EXPECT_EQ(modes::ModoFiltroDaCodice(7, base), 1);
    EXPECT_EQ(modes::ModoFiltroDaCodice(10, base), 1);
    EXPECT_EQ(modes::ModoFiltroDaCodice(9, base), 2);
    EXPECT_EQ(modes::ModoFiltroDaCodice(3, base), 3);
    // The 9 kHz filter counts only up to 30.1 MHz, and above the conducted input's limit
    // only with a known input.
    EXPECT_EQ(modes::ModoFiltroDaCodice(6, modes::CodiciCisprPer(false, nessuna, 30.2, 28, 1)), 3);
    EXPECT_EQ(modes::ModoFiltroDaCodice(6, modes::CodiciCisprPer(false, nessuna, 29, 28, 0)), 3);
    EXPECT_EQ(modes::ModoFiltroDaCodice(6, modes::CodiciCisprPer(false, nessuna, 29, 28, 2)), 1);

    // A newer receiver's codes come from its list by name; a missing name is no filter, not
    // the code 0 of its first entry.
    const rxlink::ListaRBWTQRec tq{{"3 MHz", "120 kHz-C", "1 MHz-C", "9 kHz-C"}, {0, 23, 24, 25}};
    const modes::CodiciCispr nuovi = modes::CodiciCisprPer(true, tq, 10, 28, 1);
    EXPECT_EQ(modes::ModoFiltroDaCodice(23, nuovi), 1);
    EXPECT_EQ(modes::ModoFiltroDaCodice(25, nuovi), 1);
    EXPECT_EQ(modes::ModoFiltroDaCodice(24, nuovi), 2);
    EXPECT_EQ(modes::ModoFiltroDaCodice(0, nuovi), 3) << "no 200 Hz-C in the list";
    EXPECT_EQ(modes::ModoFiltroDaCodice(6, nuovi), 3);

    EXPECT_TRUE(modes::DetLettoNelModo(1, modes::IdDetQPeak));
    EXPECT_FALSE(modes::DetLettoNelModo(2, modes::IdDetQPeak));
    EXPECT_TRUE(modes::DetLettoNelModo(2, modes::IdDetRmsAvg));
    EXPECT_FALSE(modes::DetLettoNelModo(3, modes::IdDetRmsAvg));
    EXPECT_TRUE(modes::DetLettoNelModo(3, 2));
}

class BarLayoutTest : public BarMeterTest {
protected:
    /// The shown bars, left to right.
    std::vector<int16_t> BarreMostrate() const {
        std::vector<std::pair<int, int16_t>> barre;
        for (int16_t i = 0; i < modes::NumBarreMa; ++i)
            if (modes::Visibile(mw::BarMeter(i)))
                barre.push_back({mw::BarMeter(i)->x(), i});
        std::sort(barre.begin(), barre.end());
        std::vector<int16_t> ids;
        for (const auto& b : barre)
            ids.push_back(b.second);
        return ids;
    }
};

TEST_F(BarLayoutTest, FourCisprBarsAreSpreadAcrossThePanelWithTheirLabelsAndTheLogHeading) {
    core::g::ParComuniRec.DetectorMa = 2;
    modes::SistemaBarreEdEtichette();

    EXPECT_FALSE(mw::ScalePict()->isHidden());
    ASSERT_EQ(BarreMostrate(), (std::vector<int16_t>{0, 1, 4, 2}));
    EXPECT_EQ(shell::IntestLogMa, "\tPeak\tQPeak\tRms-Avg\tRms");
    for (int16_t hidden : {3, 5}) {
        for (QWidget* w :
             {static_cast<QWidget*>(mw::PCTTacche(hidden)), mw::LBTitoloBarMeter(hidden),
              mw::LevelPnl(hidden), mw::MaxLevelPnl(hidden), mw::CorrLevelPnl(hidden),
              static_cast<QWidget*>(mw::BarLimS(hidden))})
            EXPECT_TRUE(w->isHidden()) << w->objectName().toStdString() << " " << hidden;
    }

    // 900 pixels less the 100 of the margin, four bars: centres at 200, 400, 600 and 800.
    const int16_t ordine[] = {0, 1, 4, 2};
    for (int k = 0; k < 4; ++k) {
        const int16_t id = ordine[k];
        SCOPED_TRACE(id);
        const int centro = 200 + 200 * k;
        EXPECT_EQ(mw::BarMeter(id)->geometry(), QRect(centro - 25, 20, 50, 360));
        EXPECT_EQ(mw::BarLimS(id)->x(), centro - 25);
        EXPECT_EQ(mw::BarLimD(id)->x(), centro + 25 - 10);
        EXPECT_EQ(mw::PCTTacche(id)->x(), centro - 25 - 55 - 2);
        EXPECT_EQ(mw::MaxLevelPnl(id)->x(), centro - 50 - 5);
        EXPECT_EQ(mw::LevelPnl(id)->x(), centro - 55);
        EXPECT_EQ(mw::CorrLevelPnl(id)->x(), centro - 55);
        EXPECT_EQ(mw::LBTitoloBarMeter(id)->x(), centro - 40);
        EXPECT_FALSE(mw::LBTitoloBarMeter(id)->isHidden());
        EXPECT_FALSE(mw::LevelPnl(id)->isHidden());
    }
    // The over-range label spans the titles.
    EXPECT_EQ(mw::LBOverRange()->x(), 160);
    EXPECT_EQ(mw::LBOverRange()->width(), 760 + 70 - 160);
}

TEST_F(BarLayoutTest, ANonCisprBandwidthShowsPeakRmsAvgWhateverTheOption) {
    rxlink::UltimoCodiceRBWRx = Banda30kHz;
    for (int16_t opzione = 0; opzione <= 3; ++opzione) {
        core::g::ParComuniRec.DetectorMa = opzione;
        modes::SistemaBarreEdEtichette();
        EXPECT_EQ(BarreMostrate(), (std::vector<int16_t>{0, 2, 3})) << opzione;
        EXPECT_EQ(shell::IntestLogMa, "\tPeak\tRms\tAvg");
    }
    // Three bars: centres at 233.3, 500 and 766.7 pixels.
    EXPECT_EQ(mw::BarMeter(0)->x(), 208);
    EXPECT_EQ(mw::BarMeter(3)->x(), 742);

    rxlink::UltimoCodiceRBWRx = Cispr1MHz;
    core::g::ParComuniRec.DetectorMa = 3;
    modes::SistemaBarreEdEtichette();
    EXPECT_EQ(BarreMostrate(), (std::vector<int16_t>{0, 5, 3}));
}

TEST_F(BarLayoutTest, TheValueLabelsFollowTheMaxHoldAndStackFromTheBottom) {
    modes::SistemaBarreEdEtichette();
    // Max hold on: the max-hold row above the smaller current values.
    EXPECT_FALSE(mw::MaxLevelPnl(0)->isHidden());
    EXPECT_FALSE(mw::LBMaxOld()->isHidden());
    EXPECT_EQ(mw::LevelPnl(0)->height(), 20);
    EXPECT_EQ(mw::LBLevel()->height(), 20);
    EXPECT_EQ(mw::CorrLevelPnl(0)->y(), 460 - 20 - 1);
    EXPECT_EQ(mw::LevelPnl(0)->y(), 439 - 20 - 2);
    EXPECT_EQ(mw::MaxLevelPnl(0)->y(), 417 - 25 - 2);
    EXPECT_EQ(mw::LBLevel()->y(), mw::LevelPnl(0)->y());
    EXPECT_EQ(mw::LBMaxOld()->y(), mw::MaxLevelPnl(0)->y());
    EXPECT_EQ(mw::LevelPnl(0)->property("Font").value<QFont>().pointSize(), 14);

    // Equal hold and max-hold times: no max hold, the larger current values.
    core::g::ParComuniRec.MaxHoldTimeMa = core::g::ParComuniRec.HoldTimeMa;
    for (int16_t id = 0; id < modes::NumBarreMa; ++id)
        modes::VisualizzaLBMaxHold(id);
    modes::TopLbValMa();
    for (int16_t id = 0; id < modes::NumBarreMa; ++id) {
        EXPECT_TRUE(mw::MaxLevelPnl(id)->isHidden()) << id;
        EXPECT_EQ(mw::LevelPnl(id)->height(), 25) << id;
    }
    EXPECT_EQ(mw::LevelPnl(0)->property("Font").value<QFont>().pointSize(), 18);
    EXPECT_TRUE(mw::LBMaxOld()->isHidden());
    EXPECT_EQ(mw::LBLevel()->height(), 25);
    EXPECT_EQ(mw::LevelPnl(0)->y(), 439 - 25 - 2);
    EXPECT_EQ(mw::LBLevel()->y(), mw::LevelPnl(0)->y());

    // Max hold back on for every id, as the hold-time handler asks: only the bars on show
    // get their max-hold label.
    core::g::ParComuniRec.MaxHoldTimeMa = 1000;
    for (int16_t id = 0; id < modes::NumBarreMa; ++id)
        modes::VisualizzaLBMaxHold(id);
    EXPECT_FALSE(mw::MaxLevelPnl(0)->isHidden());
    EXPECT_TRUE(mw::MaxLevelPnl(3)->isHidden()) << "Avg has no bar with option 0";
}

TEST_F(BarLayoutTest, TheLayoutRestartsTheInfiniteMaxHoldWhenAsked) {
    modes::MaxHoldInfValori = {7, 7, 7, 7, 7, 7};
    modes::AzzeraMaxHoldInf.fill(false);
    core::g::ParComuniRec.ModoMisuraMa = 1;
    std::vector<int16_t> ids;
    modes::DeterminaIDDetSelMa(ids, 1);
    EXPECT_FALSE(modes::AzzeraMaxHoldInf[0]) << "not asked";

    settings::ResetMaxHoldInfMa = core::True;
    modes::DeterminaIDDetSelMa(ids, 1);
    EXPECT_EQ(settings::ResetMaxHoldInfMa, core::False);
    for (int16_t id = 0; id < modes::NumBarreMa; ++id) {
        EXPECT_TRUE(modes::AzzeraMaxHoldInf[size_t(id)]) << id;
        EXPECT_EQ(modes::MaxHoldInfValori[size_t(id)], 0) << id;
    }
    // Another filter mode leaves the list as it was.
    ids = {9};
    modes::DeterminaIDDetSelMa(ids, 0);
    EXPECT_EQ(ids, std::vector<int16_t>{9});
}

TEST_F(BarLayoutTest, TheResizeTimerQueuesOneLayoutOnceTheSizeHolds) {
    modes::InstallCalls();
    settings::NumeraSlotManual();
    settings::AzzeraCodaImpRx();
    const int16_t slot = settings::TabIDParRx.IDParBarreMa;
    ASSERT_GT(slot, 0);
    settings::AltezzaBarreMa = 370;

    shell::ResizeManual(*form);
    QTimer* timer = mw::TimerResizeMa();
    ASSERT_TRUE(timer->isActive());
    EXPECT_EQ(timer->interval(), 200);
    // Ticks of the timer itself, sooner than the 200 ms for the test's sake.
    timer->setInterval(1);
    ASSERT_TRUE(QTest::qWaitFor([timer] { return !timer->isActive(); }, 2000));
    ASSERT_EQ(settings::CodaImpRx.Conteggio, 1);
    EXPECT_EQ(settings::CodaImpRx.Voci[0].Slot, slot);
    EXPECT_EQ(settings::AltezzaBarreMa, 0);

    // A size change keeps the timer going; the next stop would queue the same slot again
    // right after it, and takes it back.
    settings::AltezzaBarreMa = 370;
    mw::ScalePict()->resize(800, 400);
    modes::TimerResizeMaTimer();
    EXPECT_EQ(settings::CodaImpRx.Conteggio, 1);
    EXPECT_EQ(settings::AltezzaBarreMa, 370);
    modes::TimerResizeMaTimer();
    EXPECT_EQ(settings::CodaImpRx.Conteggio, 1);
    EXPECT_EQ(settings::CodaImpRx.Voci.size(), 1u);
    EXPECT_EQ(settings::AltezzaBarreMa, 0);
    EXPECT_EQ(mw::CorrLevelPnl(0)->y(), 400 - 20 - 1);

    // Behind another setting, a layout is queued again.
    settings::AccodaImpRx(settings::TabIDParRx.IDParAtt, int16_t{10});
    modes::TimerResizeMaTimer();
    ASSERT_EQ(settings::CodaImpRx.Conteggio, 3);
    EXPECT_EQ(settings::CodaImpRx.Voci[2].Slot, slot);
}

TEST_F(BarLayoutTest, TheManualColoursGoOntoThePanelItsTickPicturesAndItsLabels) {
    core::g::ParStandRec.ColoreSfondoMa = 0x112233;
    core::g::ParStandRec.ColoreEtichetteMa = 0x445566;
    modes::ImpostaColoriManual();
    EXPECT_EQ(mw::ScalePict()->BackColor(), 0x112233);
    EXPECT_EQ(mw::PCTTacche(5)->BackColor(), 0x112233);
    for (QWidget* w : {mw::LBTitoloBarMeter(0), mw::MaxLevelPnl(3), mw::LevelPnl(5),
                       mw::CorrLevelPnl(2), mw::LBOverRange(), mw::LBLevel(), mw::LBMaxOld()}) {
        SCOPED_TRACE(w->objectName().toStdString());
        EXPECT_EQ(w->property("ColoreSfondo").toInt(), 0x112233);
        EXPECT_EQ(w->property("ColoreCaption").toInt(), 0x445566);
        EXPECT_EQ(w->property("ColoreBordo").toInt(), 0x445566);
    }
}

} // namespace
