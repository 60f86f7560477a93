// The sweep view's frame: the axis texts, the grid plans of the log frequency axis and of the
// level axis, and the frame drawn on the real main window's `MainPict` (offscreen), read back
// from its labels and the pixels of its kept image.

#include "core/globals.h"
#include "core/main_window.h"
#include "graph/difference_scale.h"
#include "graph/graph_colours.h"
#include "graph/main_window_controls.h"
#include "graph/picture_labels.h"
#include "graph/scale.h"
#include "graph/sweep_axis_text.h"
#include "graph/sweep_frame.h"
#include "graph/sweep_grid_plan.h"
#include "graph/sweep_points.h"
#include "graph/sweep_view_controls.h"
#include "graph/tests/picture_pixels.h"
#include "link/vocabulary.h"
#include "settings/main_window_state.h"
#include "settings/rules/model_texts.h"
#include "shell/sweep_entry.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QSignalBlocker>
#include <cmath>
#include <gtest/gtest.h>
#include <map>
#include <optional>

namespace {

using namespace graph::testing;

/// The log axis over 0..1000 for the span (Hz), as the frame sets it.
void asse(float fStartHz, float fStopHz) {
    // The plan takes its label positions from these globals through DetXLogFreq, so this must run
    // before a plan is made for a new span. For 150 kHz to 30 MHz, 1 MHz falls at about 358 and 10
    // MHz at about 793.
    graph::NPuntiGraf = 1000;
    auto& s = core::g::ScalaGrafRec;
    s.LogA = 1000 / std::log(double(fStopHz) / fStartHz);
    s.LogB = s.LogA * std::log(double(fStartHz));
}

TEST(SweepAxisText, FrequencyLabelsAndMaskedValues) {
    // The input text is in MHz: .15 becomes 150 k and .0005 becomes 500 Hz. Leading blanks and a
    // decimal comma are accepted.
    const std::pair<const char*, const char*> freq[] = {
        {".15", "150 k"},  {"  .009", "9 k"}, {"1", "1 M"},        {"30", "30 M"},
        {"2500", "2.5 G"}, {"1000", "1 G"},   {".0005", "500 Hz"}, {"0,2", "200 k"}};
    for (const auto& [testo, atteso] : freq)
        EXPECT_EQ(graph::FormattaFreqAsse(testo), atteso) << testo;

    // The mask drops the leading zero and a bare decimal point. It does not cut the whole part
    // either: 1000 prints in full under a mask with three places before the point.
    EXPECT_EQ(graph::FormattaValoreAsse(30, "###.#####"), "30");
    EXPECT_EQ(graph::FormattaValoreAsse(0.15f, "###.#####"), ".15");
    EXPECT_EQ(graph::FormattaValoreAsse(0.009f, "#####.#####"), ".009");
    EXPECT_EQ(graph::FormattaValoreAsse(1000, "###.#####"), "1000");
}

TEST(SweepAxisText, PowersOfTenBelowTheLimitAndTheTopMargin) {
    EXPECT_TRUE(graph::ControllaPotenzaDieci(10000, 100000));
    EXPECT_TRUE(graph::ControllaPotenzaDieci(1, 10));
    EXPECT_FALSE(graph::ControllaPotenzaDieci(100000, 100000)) << "the limit itself";
    EXPECT_FALSE(graph::ControllaPotenzaDieci(20000, 100000));

    // The margin is in hundredths of a dB and goes by the index in Dinamica, not by the dB value:
    // index 3, which is 60 dB, leaves 20 dB above the grid.
    const std::map<int16_t, int16_t> margini = {{0, 150}, {1, 250}, {2, 450}, {3, 2000}};
    for (const auto& [indice, margine] : margini) {
        core::g::ParComuniRec.Dinamica = indice;
        EXPECT_EQ(graph::DetMargineSupGrafSweep(), margine) << indice;
    }
}

struct Linee {
    std::vector<float> principali, secondarie;
};
// Splits the lines by kind and keeps the plan's order within each, so the tests can compare whole
// lists.
Linee linee(const graph::PianoFreqSweep& p) {
    Linee l;
    for (const auto& linea : p.linee)
        (linea.principale ? l.principali : l.secondarie).push_back(linea.freqHz);
    return l;
}

TEST(SweepGridPlan, DecadesOfAConductedAndARadiatedSpan) {
    asse(150e3f, 30e6f);
    const graph::PianoFreqSweep c = graph::PianoGrigliaFreqSweep(150e3f, 30e6f);
    const Linee lc = linee(c);
    // The stop frequency gets a main line although 30 MHz is no power of ten.
    EXPECT_EQ(lc.principali, (std::vector<float>{1e6f, 10e6f, 30e6f}));
    std::vector<float> sub;
    // The step grows with the decade: 100 kHz up to 1 MHz, 1 MHz up to 10 MHz, then 10 MHz, which
    // leaves only 20 MHz before the stop.
    for (int k = 2; k <= 9; ++k)
        sub.push_back(k * 100e3f);
    for (int k = 2; k <= 9; ++k)
        sub.push_back(k * 1e6f);
    sub.push_back(20e6f);
    EXPECT_EQ(lc.secondarie, sub);
    ASSERT_EQ(c.etichette.size(), 3u);
    EXPECT_EQ(c.etichette[0].caption, "1 M");
    EXPECT_EQ(c.etichette[1].caption, "10 M");
    EXPECT_EQ(c.etichette[1].x, graph::DetXLogFreq(10e6f));
    // The stop line's decade label gives way to the stop label at the same index.
    EXPECT_EQ(c.etichette[2].indice, 3);
    EXPECT_FALSE(c.etichette[2].stampata);
    EXPECT_EQ(c.indiceStop, 3);

    // Here the stop is itself a power of ten and must appear once among the main lines. The label
    // for 100 MHz has index 1, so the stop takes index 2.
    asse(30e6f, 1e9f);
    const graph::PianoFreqSweep r = graph::PianoGrigliaFreqSweep(30e6f, 1e9f);
    EXPECT_EQ(linee(r).principali, (std::vector<float>{100e6f, 1e9f}));
    ASSERT_GE(r.etichette.size(), 1u);
    EXPECT_EQ(r.etichette[0].caption, "100 M");
    EXPECT_TRUE(r.etichette[0].visibile);
    EXPECT_EQ(r.indiceStop, 2);
}

TEST(SweepGridPlan, PowerOfTenInTheFirstDecadeAndANarrowSpan) {
    asse(9e3f, 30e6f);
    const graph::PianoFreqSweep p = graph::PianoGrigliaFreqSweep(9e3f, 30e6f);
    ASSERT_FALSE(p.linee.empty());
    EXPECT_EQ(p.linee[0].freqHz, 10e3f);
    EXPECT_TRUE(p.linee[0].principale);
    ASSERT_GE(p.etichette.size(), 2u);
    EXPECT_EQ(p.etichette[0].indice, 1);
    EXPECT_EQ(p.etichette[0].caption, "10 k");
    // x of 10 kHz is about 14: too close to the start label.
    EXPECT_FALSE(p.etichette[0].visibile);
    // A hidden label still uses up its index, so 100 kHz gets 2 and not 1. It lies near x 297, far
    // enough from the start label to be shown.
    EXPECT_EQ(p.etichette[1].indice, 2);
    EXPECT_EQ(p.etichette[1].caption, "100 k");
    EXPECT_TRUE(p.etichette[1].visibile);

    // Within one decade a 100 kHz step would leave nothing but the stop line, so the step is 10
    // kHz. From 150 to 200 kHz that makes six secondary lines, the last at the same frequency as
    // the main stop line.
    asse(150e3f, 200e3f);
    const graph::PianoFreqSweep n = graph::PianoGrigliaFreqSweep(150e3f, 200e3f);
    const Linee ln = linee(n);
    EXPECT_EQ(ln.principali, (std::vector<float>{200e3f}));
    EXPECT_EQ(ln.secondarie.front(), 150e3f);
    EXPECT_EQ(ln.secondarie.size(), 6u) << "every 10 kHz";
}

TEST(SweepGridPlan, BadSpansAndTinyStartsEndWithoutLooping) {
    // The axis is not set for these two spans: a start of 0 has no logarithm and would make LogB
    // not a number.
    EXPECT_TRUE(graph::PianoGrigliaFreqSweep(0, 1e6f).linee.empty());
    EXPECT_TRUE(graph::PianoGrigliaFreqSweep(2e6f, 1e6f).linee.empty());
    // A span below 1 Hz has a step of 0 Hz: the plan must still end.
    asse(0.2f, 0.5f);
    EXPECT_TRUE(graph::PianoGrigliaFreqSweep(0.2f, 0.5f).linee.empty());
}

TEST(SweepGridPlan, LevelLinesByDynamics) {
    struct Caso {
        int16_t dinamica;
        size_t linee, numerate;
    };
    // With 20 dB there is a line for each dB and all are numbered. With 10 dB the lines are 0.5 dB
    // apart and the whole dB are numbered. With 40 and 60 dB they are 5 dB apart and numbered
    // every 20 dB, so 80 to 20 dB gives 13 lines and 4 numbers.
    for (const Caso& c : {Caso{20, 21, 21}, Caso{10, 21, 11}, Caso{60, 13, 4}, Caso{40, 9, 3}}) {
        SCOPED_TRACE(c.dinamica);
        const auto piano = graph::PianoGrigliaLivSweep(8000, 8000 - 100 * c.dinamica, c.dinamica);
        EXPECT_EQ(piano.size(), c.linee);
        EXPECT_EQ(size_t(std::count_if(piano.begin(), piano.end(),
                                       [](const auto& l) { return l.etichettata; })),
                  c.numerate);
        EXPECT_TRUE(piano.front().etichettata && piano.back().etichettata);
        EXPECT_EQ(piano.back().y, 8000 - 100 * c.dinamica);
    }
    // Top and bottom are numbered even off the 20 dB multiples.
    const auto dispari = graph::PianoGrigliaLivSweep(7500, 1500, 60);
    EXPECT_TRUE(dispari.front().etichettata);
    EXPECT_EQ(dispari[1], (graph::LineaLivSweep{7000, false}));
    EXPECT_EQ(dispari[3], (graph::LineaLivSweep{6000, true}));
}

/// The frame on the real window in dBm, 100 dB reference, 60 dB dynamics: levels 20..80 dB.
class SweepFrame : public MainPictTest {
protected:
    // Each part of the picture gets its own colour, so a pixel tells which part painted it. Both
    // entries of a pair are equal, so it does not matter which one the drawing reads.
    void beforeWindow() override {
        auto& c = core::g::ParStandRec;
        c.ColoreSfondoGrafico = {Bianco, Bianco};
        c.ColoreEtichetteGrafico = {Blu, Blu};
        c.ColoreGriglia = {Viola, Viola};
        c.ColoreSottoGriglia = {Verde, Verde};
        c.ColoreGrigliaTratteggiata = {Grigio, Grigio};
        c.TipoGriglia = 0;
    }
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(MainPictTest::SetUp());
        settings::ColoriImmagine = 0;
        graph::NPuntiGraf = 1000;
        // This total belongs to dBm and puts the level axis 2000 lower: a reference of 100 dB
        // gives a top of 10000 - 2000 = 8000. Index 3 is 60 dB, so the bottom is 2000.
        rxlink::OffsetUnitaRx.OffsetTotale = -107;
        core::g::TabNomiUnita = {"dBm   ", "dBuV  ", "", "", "", "", ""};
        auto& par = core::g::ParComuniRec;
        par.UnitaMisura = 0;
        par.RefLevel = 100;
        par.Dinamica = 3;
        pict->resize(900, 450);
        // The frequency labels must exist before the frame writes its captions into them.
        shell::CreaLBFR();
        // Three points with values that are not zero let a test see whether the frame has resized
        // and cleared the array or left it alone.
        core::g::PuntiSweep.assign(3, graph::SweepPointRec{{1, 2, 3, 4, 5, 6}, 7});
    }
    QString caption(int i) const { return graph::mw::LBFr(i)->text(); }
    // Goes through the picture's current scale, so it is right only after the frame has been
    // drawn.
    QPoint pixel(double x, double livello) const { return pict->ToPixels(x, livello).toPoint(); }
    // Asks for the exact pixel at two heights, both between the 5 dB lines at 5000 and 5500 and at
    // 3000 and 3500, so a level line cannot pass for a vertical one.
    bool lineaVerticale(float hz, int32_t colore) {
        const double x = graph::DetXLogFreq(hz);
        // Clear of the level lines, which are drawn over the vertical ones.
        return coloreVicino(pixel(x, 5200), colore, 0) && coloreVicino(pixel(x, 3300), colore, 0);
    }
};

TEST_F(SweepFrame, ConductedSpanLabelsGridAndScale) {
    graph::DisegnaScalaGrafSweep(150e3f, 30e6f, pict);

    EXPECT_EQ(caption(0), "150 k");
    EXPECT_EQ(caption(1), "1 M");
    EXPECT_EQ(caption(2), "10 M");
    // The stop label takes index 3, the one the plan left unprinted for its own 30 MHz label.
    // Index 10 holds the unit, with the padding of its name removed.
    EXPECT_EQ(caption(3), "30 M");
    EXPECT_EQ(caption(9), "");
    EXPECT_EQ(caption(10), "dBm");
    EXPECT_TRUE(graph::mw::LBFr(1)->isVisibleTo(pict));
    // The decade labels sit at their lines, 10 points to the left, on the bottom line.
    EXPECT_NEAR(graph::LabelLeft(graph::mw::LBFr(1)), graph::DetXLogFreq(1e6f) - 10, 2);
    EXPECT_NEAR(graph::LabelLeft(graph::mw::LBFr(3)), 990, 2);
    EXPECT_NEAR(graph::LabelTop(graph::mw::LBFr(2)), 2000, 20);

    const auto& s = core::g::ScalaGrafRec;
    EXPECT_EQ(s.Xmin, 0);
    EXPECT_EQ(s.Xmax, 1000);
    // The grid is 8000 to 2000. The scale of the picture reaches further, up to 8000 + 2000 =
    // 10000, to make room for the top margin, and starts at x -50.
    EXPECT_EQ(s.Ymax, 8000);
    EXPECT_EQ(s.Ymin, 2000);
    EXPECT_DOUBLE_EQ(s.FMax, 30);
    EXPECT_NEAR(pict->ScaleLeft(), -50, 1e-9);
    EXPECT_NEAR(pict->ScaleTop(), 10000, 1e-9);
    EXPECT_EQ(graph::ScalaSweepPronta, core::True);

    EXPECT_TRUE(lineaVerticale(1e6f, Viola));
    EXPECT_TRUE(lineaVerticale(10e6f, Viola));
    EXPECT_TRUE(lineaVerticale(2e6f, Verde));
    EXPECT_TRUE(lineaVerticale(500e3f, Verde));
    // 1.5 MHz lies between the vertical lines at 1 and 2 MHz, so only level lines can colour a
    // pixel at this x.
    const double traLinee = graph::DetXLogFreq(1.5e6f);
    EXPECT_TRUE(coloreVicino(pixel(traLinee, 6000), Viola, 0)) << "a numbered level";
    EXPECT_TRUE(coloreVicino(pixel(traLinee, 5500), Verde, 0)) << "a 5 dB level";
    EXPECT_FALSE(coloreVicino(pixel(traLinee, 5700), Verde, 0));

    // The level numbers are printed right of the frame, between its top and bottom lines.
    const QImage img = pict->Image();
    // Starts three pixels to the right of the frame's edge, so that the border itself is not
    // counted as text.
    const int xFrame = pixel(1000, 0).x() + 3;
    int testo = 0;
    for (int y = pixel(0, 8000).y(); y < pixel(0, 2000).y(); ++y)
        for (int x = xFrame; x < img.width(); ++x)
            testo += img.pixel(x, y) != rgb(Bianco);
    // Counts whatever differs from the background, which ties the check neither to a font nor to
    // the exact shape of the digits.
    EXPECT_GT(testo, 50);

    // NPuntiGraf is 1000 and x runs from 0 to 1000 with both ends included, hence 1001 points.
    // Point 1 held values from SetUp and must now be zero.
    ASSERT_EQ(core::g::PuntiSweep.size(), 1001u);
    ASSERT_EQ(core::g::PuntiSweep2.size(), 1001u);
    EXPECT_EQ(core::g::PuntiSweep[1].LivDet, (std::array<int16_t, 6>{}));
    EXPECT_EQ(core::g::PuntiSweep[1].FreqMis, 0);
}

TEST_F(SweepFrame, RadiatedSpanAndTheDottedGrid) {
    // Type 1 draws the grid in the dotted colour instead of the main one, so the whole image must
    // hold no pixel of Viola.
    core::g::ParStandRec.TipoGriglia = 1;
    graph::DisegnaScalaGrafSweep(30e6f, 1e9f, pict);

    EXPECT_EQ(caption(0), "30 M");
    EXPECT_EQ(caption(1), "100 M");
    EXPECT_EQ(caption(2), "1 G");
    EXPECT_TRUE(graph::mw::LBFr(1)->isVisibleTo(pict));
    EXPECT_TRUE(lineaVerticale(100e6f, Grigio));
    EXPECT_FALSE(coloreVicino(pixel(graph::DetXLogFreq(100e6f), 5000), Viola, 2));
    // The border takes the dotted grid's colour.
    EXPECT_TRUE(coloreVicino(pixel(500, 8000), Grigio, 1));
    EXPECT_EQ(contaColore(Viola), 0);
}

TEST_F(SweepFrame, TwentyDbDynamicsDrawsOnlyTheWholeDbLevels) {
    core::g::ParComuniRec.Dinamica = 1; // 20 dB
    graph::DisegnaScalaGrafSweep(150e3f, 30e6f, pict);
    EXPECT_EQ(core::g::ScalaGrafRec.Ymin, 6000);
    // Index 1 has a top margin of 250, and the scale ends 100 below the bottom line: 8250 down to
    // 5900.
    EXPECT_NEAR(pict->ScaleTop(), 8000 + 250, 1e-9);
    EXPECT_NEAR(pict->ScaleTop() + pict->ScaleHeight(), 6000 - 100, 1e-9);
    const double x = graph::DetXLogFreq(1.5e6f);
    EXPECT_TRUE(coloreVicino(pixel(x, 7000), Viola, 0));
    EXPECT_FALSE(coloreVicino(pixel(x, 7050), Verde, 0)) << "no half-dB lines at 20 dB";
}

TEST_F(SweepFrame, TheDifferenceViewStartsAtTheHighestReferenceOncePerMode) {
    {
        // The frame reads the current tab, but a real tab change would also run the mode's entry
        // code; with the signals blocked only the index moves.
        const QSignalBlocker blocco(form->SSTabMode());
        form->SSTabMode()->setCurrentIndex(core::mainwin::TabSweepsArchive);
    }
    core::g::ParComuniRec.InsertionLoss = 1;
    settings::VistaDifferenza = 1;
    // Zero means that the start level has not been applied yet in this mode. With no stored
    // measure to go by, the first drawing then sets 145.
    graph::RefLevInsLossForzato = 0;
    graph::DisegnaScalaGrafSweep(150e3f, 30e6f, pict);
    EXPECT_EQ(core::g::ParComuniRec.RefLevel, 145);

    // Stands for a level chosen by the operator; the second drawing finds the start already
    // applied and must not overwrite it.
    core::g::ParComuniRec.RefLevel = 120;
    graph::DisegnaScalaGrafSweep(150e3f, 30e6f, pict);
    EXPECT_EQ(core::g::ParComuniRec.RefLevel, 120) << "the operator's level stays";

    graph::AzzeraScalaSweepArchivio();
    graph::DisegnaScalaGrafSweep(150e3f, 30e6f, pict);
    EXPECT_EQ(core::g::ParComuniRec.RefLevel, 145) << "a mode change starts it again";
    // The flag is a global that outlives the window, so it is put back for the tests that follow.
    settings::VistaDifferenza = 0;
}

TEST(DifferenceScale, TheStartReferenceShowsTheLargestDifferenceAtTheTop) {
    // In the dB view (dBm's level-axis offset, -20 dB) the grid's top is the level - 20 dB.
    struct Caso {
        // An empty maximum means that there is no measured difference to place on the grid.
        std::optional<int32_t> massimo;
        int16_t dinamica, livello;
    };
    const Caso casi[] = {
        {2000, 10, 45},   // 20 dB: top 25, bottom 15
        {2000, 100, 45},  // the lowest reference at 100 dB: top 25
        {600, 100, 45},   // 6 dB, below the lowest top of 100 dB dynamics: still in view
        {600, 10, 35},    // 6 dB: top 15
        {2001, 10, 50},   // rounded up to 5 dB, then 5 dB above
        {-300, 10, 25},   // a measure pass louder than the reference: top 5
        {19000, 10, 200}, // the highest reference
        {std::nullopt, 10, 145},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(::testing::Message() << c.massimo.value_or(-1) << " " << c.dinamica);
        // The maximum is rounded up to 5 dB, 5 dB is added, and the 20 dB of the axis offset are
        // added back. So 2001 gives 25 + 5 + 20 = 50, while 600 gives 10 + 5 + 20 = 35, which the
        // lowest reference for 100 dB dynamics raises to 45.
        const int16_t livello = graph::RefLevInizioDifferenza(c.massimo, c.dinamica, -2000);
        EXPECT_EQ(livello, c.livello);
        const int cima = -2000 + 100 * livello;
        // At the highest reference the top is 18000, below the 19000 of that row, so the capped
        // case cannot be asked to show its maximum.
        if (c.massimo && livello < 200) {
            EXPECT_GT(cima, *c.massimo);
            EXPECT_LT(cima - 100 * c.dinamica, *c.massimo);
        }
    }
}

TEST_F(SweepFrame, TheDifferenceViewStartsWithTheStoredDifferenceInsideTheGrid) {
    {
        const QSignalBlocker blocco(form->SSTabMode());
        form->SSTabMode()->setCurrentIndex(core::mainwin::TabSweepsArchive);
    }
    // A finished measure: 20 dB of insertion loss at every point of range 0, Peak and Avg.
    core::g::ParStandRec.NomeMisura = QStringLiteral("Ins");
    // Opening a file for writing does not create its folder, so the folder comes first. Folder and
    // file both carry the name set in NomeMisura.
    QDir().mkpath(dir.path() + "/Sweep/Ins");
    QByteArray record;
    // A record is six 16-bit levels, low byte first, 12 bytes in all. Only slots 0 and 3 hold
    // differences, 20 and 19.5 dB; the -20000 in the others lies far below them and cannot become
    // the maximum.
    for (int16_t livello : {2000, -20000, -20000, 1950, -20000, -20000})
        record.append(char(livello & 0xff)).append(char((livello >> 8) & 0xff));
    QFile rs0(dir.path() + "/Sweep/Ins/Ins.RS0");
    ASSERT_TRUE(rs0.open(QIODevice::WriteOnly));
    rs0.write(record.repeated(271));
    // Closing writes out the buffered records before the drawing reads the file.
    rs0.close();
    core::g::ParComuniRec.InsertionLoss = 1;
    core::g::ParComuniRec.Dinamica = 0; // 10 dB
    settings::VistaDifferenza = 1;
    graph::RefLevInsLossForzato = 0;

    graph::DisegnaScalaGrafSweep(150e3f, 30e6f, pict);
    const auto& s = core::g::ScalaGrafRec;
    // The largest difference is 2000, so the start reference is 45 dB: the top is -2000 + 4500 =
    // 2500, and 10 dB dynamics put the bottom at 1500, with both stored levels in between.
    EXPECT_EQ(s.Ymax, 2500);
    EXPECT_EQ(s.Ymin, 1500);
    // The start level goes into the panel's copy too, so the two agree.
    EXPECT_EQ(core::g::ParComuniCopia.RefLevel, core::g::ParComuniRec.RefLevel);
    settings::VistaDifferenza = 0;
}

TEST_F(SweepFrame, ASpanThatIsNoSpanDrawsNothing) {
    // 123 is a mark that a real drawing would replace with 1000. A start of 0 has no logarithm and
    // equal ends make the axis divide by ln(1) = 0, so both calls must return before they change
    // the scale or the three points from SetUp.
    core::g::ScalaGrafRec.Xmax = 123;
    graph::DisegnaScalaGrafSweep(0, 30e6f, pict);
    graph::DisegnaScalaGrafSweep(30e6f, 30e6f, pict);
    EXPECT_EQ(core::g::ScalaGrafRec.Xmax, 123);
    EXPECT_EQ(core::g::PuntiSweep.size(), 3u);
}

} // namespace
