// Limit lines on the sweep graph, drawn on the real main window's `MainPict` under the offscreen
// platform: the corners each limit is drawn through, and the pixels of the kept image.

#include "core/globals.h"
#include "graph/analyzer_limit.h"
#include "graph/graph_border.h"
#include "graph/graph_colours.h"
#include "graph/main_window_controls.h"
#include "graph/scale.h"
#include "graph/sweep_limits.h"
#include "graph/tests/picture_pixels.h"
#include "link/vocabulary.h"
#include "platform/testing/fake_dialogs.h"
#include "settings/main_window_controls.h"
#include "settings/main_window_state.h"
#include "shell/tests/main_window_fixture.h"
#include "tables/lim_fac_rec.h"

#include <QDir>
#include <QFile>
#include <cmath>
#include <gtest/gtest.h>
#include <initializer_list>
#include <utility>

namespace {

using namespace graph::testing;

/// A limit table of (MHz, 1/100 dB) points.
tables::LimFacRec limite(std::initializer_list<std::pair<double, int16_t>> punti,
                         int16_t lineare = 0) {
    // Points go in from index 0 in the order given, and two points may share one frequency, which
    // is how the step limits below are written.
    tables::LimFacRec t;
    size_t k = 0;
    for (const auto& [mhz, livello] : punti) {
        // Frequencies become Hz in single precision, so a check may compare them exactly with
        // literals such as 0.5e6F.
        t.Freq[k] = static_cast<float>(mhz * 1e6);
        t.Liv[k++] = livello;
    }
    t.Lineare = lineare;
    return t;
}

// 66 dB at 150 kHz falls to 56 dB at 500 kHz and 50 dB at 5 MHz, then stays flat to 30 MHz. The
// tests rely on these corners for their expected pixels.
const tables::LimFacRec Cispr = limite({{0.15, 6600}, {0.5, 5600}, {5, 5000}, {30, 5000}});

/// The sweep graph from 9 kHz to 30 MHz over x 0..1000, levels 40 to 100 dB, on a white
/// picture; the lock box clear.
class SweepLimits : public MainPictTest {
protected:
    // Each colour stands for one source, so a pixel count shows who drew it: green, blue and red
    // are entries 0 to 2, yellow is entry 11 of the second set, and violet is the grid in either
    // set. The other entries equal the white background, so a line drawn with one of them leaves
    // no coloured pixel.
    void beforeWindow() override {
        auto& colori = core::g::ParStandRec;
        colori.ColoreLimit.fill(Bianco);
        colori.ColoreLimit[0] = Verde;
        colori.ColoreLimit[1] = Blu;
        colori.ColoreLimit[2] = Rosso;
        colori.ColoreLimit[11] = Giallo;
        colori.ColoreGriglia = {Viola, Viola};
    }
    void SetUp() override {
        // Stops here if the base setup failed, because the lines below use the window's picture
        // and controls.
        ASSERT_NO_FATAL_FAILURE(MainPictTest::SetUp());
        settings::ColoriImmagine = 0;
        graph::NPuntiGraf = 1000;
        rxlink::OffsetUnitaRx.OffsetTotale = 0;
        auto& par = core::g::ParComuniRec;
        // A reference of 100 dB with a 60 dB range gives the same 40 to 100 dB window as Ymin and
        // Ymax below. Keep the two in step: one test narrows Ymin and Ymax alone to tell them
        // apart.
        par.RefLevel = 100;
        par.Dinamica = 3; // 60 dB
        span(0.009, 30);
        auto& s = core::g::ScalaGrafRec;
        s.OffsetScala = 0;
        s.Ymax = 10000;
        s.Ymin = 4000;
        pict->resize(800, 400);
        pict->SetAutoRedraw(true);
        pict->SetBackColor(Bianco);
        // Leaves 50 x units and 5 dB free around the graph on every side, so the border lies
        // inside the picture and can be read as pixels.
        pict->Scale(-50, 10500, 1050, 3500);
        settings::mw::CHKLock()->setChecked(false);
        // Starts with no selector ticked, so a test sees only the limits it selects itself.
        for (int i = 0; i < 5; ++i)
            settings::mw::ChkLimit(i)->setChecked(false);
        ASSERT_TRUE(QDir().mkpath(core::g::DirBase + "Limits"));
    }

    /// The log axis maps the span onto x 0..1000.
    static void span(double startMHz, double stopMHz) {
        // With x = LogA * ln(Hz) - LogB, the start falls on 0 and the stop on 1000. For 10 to 1000
        // MHz, LogA is 1000 / ln(100), about 217.1, and 100 MHz lands on x 500. The ratio is free
        // of units, but LogB needs the start in Hz.
        settings::FreqGrafSweep.MinMHz = static_cast<float>(startMHz);
        settings::FreqGrafSweep.MaxMHz = static_cast<float>(stopMHz);
        auto& s = core::g::ScalaGrafRec;
        s.LogA = 1000 / std::log(stopMHz / startMHz);
        s.LogB = s.LogA * std::log(startMHz * 1e6);
        s.Xmin = 0;
        s.Xmax = 1000;
    }
    static void scriviLimite(const QString& nome, const tables::LimFacRec& t) {
        // The bytes reach the disk when the local QFile is destroyed at the end. A failed open
        // ends only this helper, and the calling test goes on.
        QFile file(core::g::DirBase + "Limits/" + nome + ".VSL");
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(tables::ScriviLimFacRec(t));
    }
    void seleziona(int i, const QString& nome) {
        // The name is added before it is selected so that the text has an entry to match, and the
        // box is ticked once the name is in place.
        settings::mw::ComboLimit(i)->addItem(nome);
        settings::mw::ComboLimit(i)->setCurrentText(nome);
        settings::mw::ChkLimit(i)->setChecked(true);
    }

    // Takes the level in 1/100 dB and reads the current scale globals, so call it after any change
    // made through span().
    QPoint pixel(double mhz, double livello) const {
        return pict->ToPixels(graph::DetXLogFreq(static_cast<float>(mhz * 1e6)), livello).toPoint();
    }
};

TEST_F(SweepLimits, ALogLimitRunsThroughItsPointsAndIsCutAtTheSpan) {
    using P = graph::PuntoLimiteSweep;
    // The span is in MHz and becomes Hz at the call; the offset is in dB while the levels are in
    // 1/100 dB.
    struct Caso {
        const char* nome;
        tables::LimFacRec tabella;
        double startMHz, stopMHz;
        float offsetDb;
        std::vector<P> attesi;
    };
    // The interpolation is linear in log frequency: 1 MHz lies 0.301 of the way from 0.5 to 5 MHz,
    // so 5600 - 600 * 0.301 gives 5419. The -107 dB offset takes 10700 off each level, so 6600
    // becomes -4100. In that case the span also stops exactly on a table point, which therefore
    // appears twice: as the point and as the cut end.
    const Caso casi[] = {
        {"inside the span: its own points",
         Cispr,
         0.009,
         30,
         0,
         {{0.15e6F, 6600, true}, {0.5e6F, 5600, true}, {5e6F, 5000, true}, {30e6F, 5000, true}}},
        {"span inside the limit: ends interpolated",
         Cispr,
         1,
         10,
         0,
         {{1e6F, 5419, true}, {5e6F, 5000, true}, {10e6F, 5000, true}}},
        {"dBm: display levels shifted by the unit",
         Cispr,
         0.009,
         0.5,
         -107,
         {{0.15e6F, -4100, true}, {0.5e6F, -5100, true}, {0.5e6F, -5100, true}}},
        {"a step is two corners at one frequency",
         limite({{30, 3000}, {230, 3000}, {230, 3700}, {1000, 3700}}),
         10,
         1000,
         0,
         {{30e6F, 3000, true}, {230e6F, 3000, true}, {230e6F, 3700, true}, {1000e6F, 3700, true}}},
        {"starting above the span: nothing", Cispr, 0.009, 0.1, 0, {}},
        {"ending below the span: no corner with a limit",
         Cispr,
         40,
         100,
         0,
         {{40e6F, 16383, false}}},
        {"an empty table: nothing", tables::LimFacRec{}, 0.009, 30, 0, {}},
    };
    for (const Caso& c : casi) {
        core::g::LimFacTab[1] = c.tabella;
        EXPECT_EQ(graph::PuntiLimFacSweep(1, static_cast<float>(c.startMHz * 1e6),
                                          static_cast<float>(c.stopMHz * 1e6), c.offsetDb),
                  c.attesi)
            << c.nome;
    }
}

TEST_F(SweepLimits, ALogLimitIsDrawnInTheSweepWindowAndTheCallersWindowIsKept) {
    // The 90 dB part lies far above the caller's 50 to 60 dB window, so its pixels appear only if
    // the drawing uses the sweep's own window.
    core::g::LimFacTab[1] = limite({{0.15, 6600}, {0.5, 5600}, {5, 9000}, {30, 9000}});
    // The caller's window is narrower than the graph: the limit is clipped to the graph's.
    auto& s = core::g::ScalaGrafRec;
    s.Ymax = 6000;
    s.Ymin = 5000;
    graph::DisegnaLimFacSweep(1, *pict, 0.009e6F, 30e6F, 0);
    EXPECT_EQ(s.Ymax, 6000);
    EXPECT_EQ(s.Ymin, 5000);
    EXPECT_EQ(pict->DrawWidth(), 1);
    EXPECT_TRUE(coloreVicino(pixel(0.15, 6600), Verde));
    EXPECT_TRUE(coloreVicino(pixel(10, 9000), Verde));
    EXPECT_FALSE(coloreVicino(pixel(0.1, 6600), Verde, 2)) << "nothing before the first point";
    // The border is drawn again while the lock box is clear.
    EXPECT_TRUE(coloreVicino(pict->ToPixels(0, 7000).toPoint(), Viola));
    // 10000 and 4000 are the reference level and 60 dB below it, not the caller's 6000 and 5000,
    // so the border follows the sweep window too.
    EXPECT_TRUE(coloreVicino(pict->ToPixels(500, 10000).toPoint(), Viola));
    EXPECT_TRUE(coloreVicino(pict->ToPixels(1000, 4000).toPoint(), Viola));

    // The kept image still holds the first border; without clearing it the violet count below
    // could not be 0.
    pict->Cls();
    settings::mw::CHKLock()->setChecked(true);
    graph::DisegnaLimFacSweep(1, *pict, 0.009e6F, 30e6F, 1);
    EXPECT_TRUE(coloreVicino(pixel(0.15, 6600), Blu));
    EXPECT_EQ(contaColore(Viola), 0) << "no border while locked";
}

TEST_F(SweepLimits, AStepShowsAsAVerticalSegment) {
    span(10, 1000);
    core::g::LimFacTab[1] = limite({{30, 5000}, {230, 5000}, {230, 7000}, {1000, 7000}});
    graph::DisegnaLimFacSweep(1, *pict, 10e6F, 1000e6F, 0);
    // Stays 2 dB clear of the horizontal parts at 50 and 70 dB, so only the vertical segment can
    // colour these pixels.
    for (int livello = 5200; livello <= 6800; livello += 400)
        EXPECT_TRUE(coloreVicino(pixel(230, livello), Verde)) << livello;
    // 200 MHz lies at x 650 and the step at x 681, about 22 pixels apart, well outside the line
    // itself.
    EXPECT_FALSE(coloreVicino(pixel(200, 6000), Verde, 2));
}

TEST_F(SweepLimits, ALinearLimitIsSampledOverThePartOfTheSpanItCovers) {
    span(10, 1000);
    core::g::LimFacTab[1] = limite({{30, 6000}, {230, 8000}}, 1);
    double start = 10;
    double stop = 1000;
    // Start and stop are changed in place: 10 to 1000 MHz shrinks to the limit's own 30 to 230
    // MHz. The sampling and the drawing below both need the narrowed values.
    graph::DetRangeFreqLimite(0, start, stop);
    const auto campioni = graph::LimitSamples(start, stop, 0, graph::NPuntiGraf, 0);
    // 1000 intervals need 1001 samples, since both ends are included.
    ASSERT_EQ(campioni.size(), 1001U);
    EXPECT_NEAR(campioni.front().freqMHz, 30, 1e-4);
    EXPECT_NEAR(campioni.back().freqMHz, 230, 1e-4);
    EXPECT_TRUE(campioni.back().hasLimit);

    graph::VisualizzaLimiteLin(0, start, stop, 0);
    EXPECT_TRUE(pict->AutoRedraw());
    EXPECT_EQ(pict->DrawWidth(), 1);
    // Linear in frequency: 100 MHz lies at 67 dB, not at the 71.8 dB of a straight log line.
    EXPECT_TRUE(coloreVicino(pixel(100, 6700), Verde));
    EXPECT_FALSE(coloreVicino(pixel(100, 7180), Verde, 2));
    EXPECT_TRUE(coloreVicino(pixel(230, 8000), Verde));
    // 20 and 300 MHz are inside the graph but outside the limit, so a line carried on flat past
    // its ends would show here.
    EXPECT_FALSE(coloreVicino(pixel(20, 6000), Verde, 2));
    EXPECT_FALSE(coloreVicino(pixel(300, 8000), Verde, 2));
    EXPECT_TRUE(coloreVicino(pict->ToPixels(0, 7000).toPoint(), Viola)) << "the border follows";
}

TEST_F(SweepLimits, SelectorsDrawTheirOwnSlotsAndNeverOverwriteTheFactors) {
    scriviLimite("A", Cispr);
    scriviLimite("C", limite({{1, 8000}, {30, 8000}}));
    // Selector 0 loads into slot 1 and selector 2 into slot 11. Slot 3 belongs to a factor, and
    // its distinct contents reveal any limit loaded over it.
    const tables::LimFacRec fattore0 = limite({{1, 150}, {10, 250}});
    core::g::LimFacTab[3] = fattore0;
    seleziona(0, "A");
    seleziona(2, "C");
    graph::VisualizzaLimitiSweep();
    EXPECT_EQ(core::g::LimFacTab[1], Cispr);
    EXPECT_EQ(core::g::LimFacTab[11], limite({{1, 8000}, {30, 8000}}));
    EXPECT_EQ(core::g::LimFacTab[3], fattore0) << "factor 0 is untouched";
    EXPECT_TRUE(coloreVicino(pixel(0.15, 6600), Verde));
    EXPECT_TRUE(coloreVicino(pixel(5, 8000), Rosso)) << "selector 2 in colour 2";
    EXPECT_EQ(contaColore(Blu), 0) << "selector 1 is not ticked";
}

TEST_F(SweepLimits, ASelectorWhoseFileCannotBeLoadedDrawsNothing) {
    // "../Limits/A" would reach a real file if the name were taken as a path.
    scriviLimite("A", Cispr);
    scriviLimite("Corto", Cispr);
    QFile corto(core::g::DirBase + "Limits/Corto.VSL");
    // The file is complete until this point, so its changed length is the only reason to refuse
    // it.
    ASSERT_TRUE(corto.resize(1971));
    platform::testing::FakeDialogs& dialogs = platform::testing::fakeDialogs();
    // One message is queued for all three names, and the check after the loop requires that it was
    // used.
    dialogs.expectMsgBox("This file is not as expected", platform::MsgResult::OK);
    for (const char* nome : {"Assente", "../Limits/A", "Corto"}) {
        core::g::LimFacTab[1] = Cispr; // what an earlier load left there
        pict->Cls();
        // Removes the previous name, so each pass has a single entry to select.
        settings::mw::ComboLimit(0)->clear();
        seleziona(0, nome);
        graph::VisualizzaLimitiSweep();
        EXPECT_EQ(contaColore(Verde), 0) << nome;
    }
    dialogs.verifyAllConsumed();
    ASSERT_FALSE(dialogs.calls().isEmpty());
    EXPECT_EQ(dialogs.calls().back().icon, platform::MsgIcon::Exclamation);
}

TEST_F(SweepLimits, ARowsLimitIsLoadedIntoSlotOneAndDrawnInItsColour) {
    scriviLimite("A", Cispr);
    // Differs from the file's table, so an unwanted load into slot 1 shows up as a changed slot.
    const tables::LimFacRec prima = limite({{1, 1000}, {2, 1000}});
    // A blank name or NONE means no limit, and the enable value must be exactly 1: both 0 and 2
    // leave the slot as it was.
    for (const auto& [nome, abilitato] :
         {std::pair{"NONE", 1}, {"", 1}, {"  ", 1}, {"A", 0}, {"A", 2}}) {
        core::g::LimFacTab[1] = prima;
        graph::VisualizzaLimiteSweep(nome, int16_t(abilitato), 1);
        EXPECT_EQ(core::g::LimFacTab[1], prima) << nome << " " << abilitato;
    }
    EXPECT_EQ(contaColore(Blu), 0);

    // The blanks around the name are dropped before the file is looked up.
    graph::VisualizzaLimiteSweep(" A ", 1, 1);
    EXPECT_EQ(core::g::LimFacTab[1], Cispr);
    EXPECT_TRUE(coloreVicino(pixel(0.15, 6600), Blu));
}

TEST_F(SweepLimits, TheSecondColourSetTakesTheEntriesFromTen) {
    core::g::LimFacTab[1] = Cispr;
    // The second set starts at entry 10, so colour 1 is read from entry 10 + 1 = 11, the yellow
    // one.
    settings::ColoriImmagine = 1;
    graph::DisegnaLimFacSweep(1, *pict, 0.009e6F, 30e6F, 1);
    settings::ColoriImmagine = 0;
    EXPECT_TRUE(coloreVicino(pixel(0.15, 6600), Giallo));
    EXPECT_EQ(contaColore(Blu), 0);
}

TEST_F(SweepLimits, APointOfASlotOutsideTheTablesIsNone) {
    // Slot 13 is the last one accepted, and points count from 0, so point 1 is the 0.5 MHz corner.
    // Slots 14 and -1 and points 202 and -1 give an empty result instead of a read outside the
    // arrays.
    core::g::LimFacTab[13] = Cispr;
    const auto p = graph::LeggiPuntoLimFac(13, 1);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->freqHz, 0.5e6F);
    EXPECT_EQ(p->livello, 5600);
    for (const auto& [slot, k] : {std::pair{14, 0}, {-1, 0}, {1, 202}, {1, -1}})
        EXPECT_FALSE(graph::LeggiPuntoLimFac(int16_t(slot), int16_t(k))) << slot << " " << k;
}

TEST_F(SweepLimits, TheBorderIsDrawnAtTheScaleBoundsInTheActiveGridColour) {
    // The two grid colours differ here, so the pixels show which set was used.
    core::g::ParStandRec.ColoreGriglia = {Viola, Giallo};
    auto& s = core::g::ScalaGrafRec;
    s.Ymax = 9000;
    s.Ymin = 5000;
    s.Xmin = 100;
    s.Xmax = 900;
    settings::ColoriImmagine = 1;
    // Starts from a width other than 1, so the check after the call proves that the border drawing
    // sets it.
    pict->SetDrawWidth(3);
    graph::DisegnaCorniceGraf();
    settings::ColoriImmagine = 0;
    EXPECT_EQ(pict->DrawWidth(), 1) << "the grid lines after the border are one pixel wide";
    // The middle of each side: left, right, top and bottom. The centre, checked after them, must
    // stay free because only the outline is drawn.
    for (const auto& [x, y] :
         {std::pair{100.0, 7000.0}, {900.0, 7000.0}, {500.0, 9000.0}, {500.0, 5000.0}})
        EXPECT_TRUE(coloreVicino(pict->ToPixels(x, y).toPoint(), Giallo)) << x << " " << y;
    EXPECT_FALSE(coloreVicino(pict->ToPixels(500, 7000).toPoint(), Giallo, 3));
    EXPECT_EQ(contaColore(Viola), 0);
}

} // namespace
