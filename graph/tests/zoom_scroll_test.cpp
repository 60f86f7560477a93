/*
 * Checks the wheel zoom and the zoom scroll bar at two levels. The first tests feed plain numbers
 * to the window arithmetic: the cut around the pointer, rounding, the mapping onto the bar's range
 * and the shifts. The fixture tests then send real wheel events and bar actions through the main
 * window and read the resulting window from the sweep settings, with the archive redraw replaced
 * by a recorder. The zoom factor, the pointer frequency and the bar's last value are global state,
 * so the fixture resets them before each test.
 */
#include "graph/scale.h"
#include "graph/sweep_zoom.h"
#include "graph/tests/picture_pixels.h"
#include "graph/zoom_controls.h"
#include "graph/zoom_scroll.h"
#include "graph/zoom_window.h"
#include "settings/main_window_state.h"
#include "shell/colours/colour_calls.h"
#include "shell/mode_calls.h"

#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>
#include <vector>

namespace {

using graph::FinestraMHz;

// The pointer frequency is in Hz, while the windows are in MHz.
struct CasoRotella {
    double puntatoreHz;
    double fattore;
    FinestraMHz atteso;
};

// With the pointer at 0 and factor 2 the raw window is -25 to 25 MHz; the 35 MHz cut off below 10
// are added to the upper end, giving 10 to 60.
TEST(ZoomWindow, WheelWindowHalvesAroundThePointerInsideTheSpan) {
    const FinestraMHz span{10, 110};
    const std::vector<CasoRotella> casi{
        {60e6, 2, {35, 85}},
        {60e6, 4, {47.5, 72.5}},
        // No pointer yet: the cut at the low end moves the window up.
        {0, 2, {10, 60}},
        // Near the top: the window ends at the span and keeps its width.
        {108e6, 2, {60, 110}},
        {60e6, 1, {10, 110}},
    };
    for (const auto& c : casi)
        EXPECT_EQ(graph::FinestraZoomRotella(c.puntatoreHz, span, c.fattore, 0.5), c.atteso)
            << c.puntatoreHz << " x" << c.fattore;
}

// The step sets the number of decimals, not a grid: 12.346 is no multiple of 0.005 but has its
// three decimals.
TEST(ZoomWindow, RoundsToTheDecimalsOfTheStep) {
    EXPECT_DOUBLE_EQ(graph::ArrotondaAlPasso(12.34567, 0.005), 12.346);
    EXPECT_DOUBLE_EQ(graph::ArrotondaAlPasso(12.5, 1), 13);
    EXPECT_DOUBLE_EQ(graph::ArrotondaAlPasso(0.1234567, 0.00001), 0.12346);
}

TEST(ZoomWindow, ScrollMapFitsSixteenBitsAndShowsTheLowerEnd) {
    const auto m = graph::MappaScrollZoom({0, 1000}, {250, 750}, 0.001);
    EXPECT_LE(m.nPos, 65535);
    // At 0.001 the lower edge would have 1000000 - 500000 + 1 = 500001 positions; doubling gives
    // 250001, 125001 and at last 62501, which fits.
    EXPECT_DOUBLE_EQ(m.passo, 0.008); // 0.001 doubled three times
    EXPECT_EQ(m.nPos, 62501);
    EXPECT_EQ(m.min, -32768);
    EXPECT_EQ(m.max, 62501 - 32768);
    // The lower end lies 250 / 0.008 = 31250 steps above the drawn start, and offset 0 stands at
    // -32767.
    EXPECT_EQ(m.valore, 31250 - 32767);
    // A zero step (nothing drawn) gives a range, not an endless doubling.
    const auto vuoto = graph::MappaScrollZoom({0, 100}, {0, 50}, 0);
    EXPECT_GT(vuoto.passo, 0);
    EXPECT_LE(vuoto.nPos, 65535);
}

TEST(ZoomWindow, ShiftsAreCutAtTheSpanAndNeverEmpty) {
    const FinestraMHz tot{10, 110};
    // Change from 0: nothing moves.
    EXPECT_EQ(graph::SpostaFinestraZoom({20, 40}, 10, 0, 1, true, tot), (FinestraMHz{20, 40}));
    // The bar went from 5 to 15, ten units of 1 MHz, so both ends move by 10.
    EXPECT_EQ(graph::SpostaFinestraZoom({20, 40}, 15, 5, 1, true, tot), (FinestraMHz{30, 50}));
    // The low end is cut: the window narrows.
    EXPECT_EQ(graph::SpostaFinestraZoom({20, 40}, -20, -5, 1, false, tot), (FinestraMHz{10, 25}));
    // Pushed past the top the window would be empty: the old one stays.
    EXPECT_EQ(graph::SpostaFinestraZoom({90, 100}, 30, 10, 1, false, tot), (FinestraMHz{90, 100}));
}

TEST(ZoomWindow, ScrollSteps) {
    EXPECT_EQ(graph::SmallChangeZoom(0, 7), 1);
    EXPECT_EQ(graph::SmallChangeZoom(1, 7), 10);
    EXPECT_EQ(graph::SmallChangeZoom(2, 7), 100);
    // An index outside the three sizes keeps the step passed in.
    EXPECT_EQ(graph::SmallChangeZoom(3, 7), 7);
}

/// The archive graph on the real main window, the redraw recorded.
class WheelZoomTest : public graph::testing::MainPictTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(MainPictTest::SetUp());
        graph::CollegaSBZoomSweep();
        core::g::StatoZoomSweep = {};
        core::g::StatoScrollZoom = {};
        // Mode A, the mode in which a wheel turn zooms.
        core::g::ParComuniRec.ModoZoom = 0;
        core::g::ParComuniRec.PassoScroll = 0;
        auto& t = core::g::ScanTabRec;
        t = {};
        // The full range that each wheel step starts from comes from this table row.
        t.RigheScanTab[0].FreqStartRiga = 10;
        t.RigheScanTab[0].FreqStopRiga = 110;
        core::g::SweepDisegnato = {10, 110, 0.5, 500};
        settings::FreqGrafSweep = {110, 10, 110, 10};
        shell::colourRefreshCalls().RidisegnaSweepArchivio = [this](int16_t, const QString&,
                                                                    int16_t, int16_t) {
            finestre.push_back({settings::FreqGrafSweep.MinMHz, settings::FreqGrafSweep.MaxMHz});
        };
        form->resize(1000, 700);
        form->show();
        // The wheel path needs both: a disabled picture ignores the zoom, and another cursor sends
        // the turn to the result sets.
        pict->setEnabled(true);
        pict->SetMousePointer(platform::VbCustomPointer);
    }
    void TearDown() override {
        shell::colourRefreshCalls().RidisegnaSweepArchivio = nullptr;
        MainPictTest::TearDown();
    }
    // Sent to the form, as the window handles the wheel; the global position at the picture's
    // centre is what picks the box under the pointer. A positive delta zooms in.
    void ruota(int delta) {
        const QPoint centro = pict->rect().center();
        QWheelEvent e(centro, pict->mapToGlobal(centro), {}, {0, delta}, Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(form.get(), &e);
    }
    FinestraMHz vis() const {
        return {settings::FreqGrafSweep.MinMHz, settings::FreqGrafSweep.MaxMHz};
    }
    std::vector<FinestraMHz> finestre;
};

TEST_F(WheelZoomTest, WheelAwayZoomsInAndTowardsUndoesDownToOne) {
    shell::modeCalls().MouseWheel = [](int32_t& k, int32_t& r, int32_t& x, int32_t& y) {
        graph::MouseWheel(k, r, x, y);
    };
    core::g::StatoZoomSweep.FreqPuntatore = 60e6;
    ruota(120);
    EXPECT_EQ(core::g::StatoZoomSweep.FattoreZoom, 2);
    EXPECT_EQ(vis(), (FinestraMHz{35, 85}));
    EXPECT_FALSE(graph::mw::SBZoomSweep()->isHidden());
    ruota(120);
    // Factor 4 is taken from the full 100 MHz, not from the 50 MHz on show: 60 plus and minus
    // 12.5.
    EXPECT_EQ(vis(), (FinestraMHz{47.5, 72.5}));
    ruota(-120);
    ruota(-120);
    EXPECT_EQ(core::g::StatoZoomSweep.FattoreZoom, 1);
    EXPECT_EQ(vis(), (FinestraMHz{10, 110}));
    EXPECT_TRUE(graph::mw::SBZoomSweep()->isHidden());
    // At factor 1 a turn towards the user redraws nothing.
    const size_t ridisegni = finestre.size();
    ruota(-120);
    EXPECT_EQ(finestre.size(), ridisegni);
    EXPECT_EQ(core::g::StatoZoomSweep.FattoreZoom, 1);
    shell::modeCalls().MouseWheel = nullptr;
}

TEST_F(WheelZoomTest, ZoomInRefusedAtTenPointsUntilMoreAreDrawn) {
    core::g::SweepDisegnato.NPuntiDisegnati = 10;
    graph::InterceptMousewheelZoom(40);
    EXPECT_TRUE(finestre.empty());
    // The unused factor 0 has become 1 before the refusal, so 1 is expected here and not 0.
    EXPECT_EQ(core::g::StatoZoomSweep.FattoreZoom, 1);
    core::g::SweepDisegnato.NPuntiDisegnati = 11;
    // This also shows that the refusal released the busy flag; left set, it would block this zoom.
    graph::InterceptMousewheelZoom(40);
    // A factor never used (0) counts as 1.
    EXPECT_EQ(core::g::StatoZoomSweep.FattoreZoom, 2);
    EXPECT_EQ(vis(), (FinestraMHz{10, 60}));
}

TEST_F(WheelZoomTest, ScrollBarMovesTheWindowInItsThreeStepSizes) {
    core::g::StatoZoomSweep.FreqPuntatore = 0;
    core::g::StatoZoomSweep.FattoreZoom = 2;
    graph::InterceptMousewheelZoom(40); // factor 4: 10..35
    ASSERT_EQ(vis(), (FinestraMHz{10, 35}));
    QScrollBar* barra = graph::mw::SBZoomSweep();
    ASSERT_FALSE(barra->isHidden());
    // The drawn start maps to -32767, one above the bar's minimum.
    EXPECT_EQ(barra->value(), -32767);
    // One bar unit is the drawn step of 0.5 MHz, so steps of 1, 10 and 100 units move the window
    // by 0.5, 5 and 50 MHz.
    const struct {
        int16_t indice;
        double spostamentoMHz;
    } casi[] = {{0, 0.5}, {1, 5}, {2, 50}};
    for (const auto& c : casi) {
        graph::SelectZoomScale(c.indice);
        EXPECT_TRUE(graph::mw::MNUSetpScrol(c.indice)->isChecked());
        EXPECT_EQ(barra->pageStep(), 10 * barra->singleStep());
        // The shifts add up from case to case: the window starts at 10.5, then 15.5, then 65.5
        // MHz.
        const FinestraMHz prima = vis();
        barra->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        const double fine = std::min(prima.max + c.spostamentoMHz, 110.0);
        EXPECT_EQ(vis(), (FinestraMHz{prima.min + c.spostamentoMHz, fine})) << c.indice;
        ASSERT_FALSE(finestre.empty());
        EXPECT_EQ(finestre.back(), vis());
    }
}

} // namespace
