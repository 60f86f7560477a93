// The graph drawn on the real main window's `MainPict` under the offscreen platform: the
// pixels of its kept image show the grid, the traces and the limit lines where they belong.

#include "core/globals.h"
#include "core/main_window.h"
#include "graph/analyzer_entry_calls.h"
#include "graph/analyzer_limit.h"
#include "graph/analyzer_state.h"
#include "graph/analyzer_traces.h"
#include "graph/analyzer_view.h"
#include "graph/gradient_panel.h"
#include "graph/graph_colours.h"
#include "graph/grid.h"
#include "graph/hold_time_readout.h"
#include "graph/install_calls.h"
#include "graph/label_borders.h"
#include "graph/main_window_controls.h"
#include "graph/marker_state.h"
#include "graph/picture_labels.h"
#include "graph/scale.h"
#include "graph/segment_plotter.h"
#include "graph/tests/picture_pixels.h"
#include "link/vocabulary.h"
#include "settings/main_window_controls.h"
#include "settings/main_window_state.h"
#include "settings/upper_calls.h"
#include "shell/colours/redraw_requests.h"
#include "shell/main_controls.h"
#include "shell/mode_calls.h"
#include "shell/sweep_entry.h"
#include "shell/tests/main_window_fixture.h"
#include "tables/lim_fac_rec.h"

#include <QCoreApplication>
#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using namespace graph::testing;

constexpr int32_t Nero = 0;

class AnalyzerGraphWindow : public MainPictTest {
protected:
    void beforeWindow() override {
        core::g::TabNomiUnita = {"dBm   ", "dBuV  ", "dBuA  ", "dBpW  ",
                                 "dBuV/m", "dBuA/m", "dBpT  "};
        auto& colori = core::g::ParStandRec;
        colori.ColoreSfondoGrafico = {Bianco, Bianco};
        colori.ColoreEtichetteGrafico = {Nero, Nero};
        colori.TipoGriglia = 0;
        colori.ColoreGriglia = {Rosso, Rosso};
        colori.ColoreSottoGriglia = {Grigio, Grigio};
        colori.ColoreGrigliaTratteggiata = {Grigio, Grigio};
        colori.ColoreMaxHoldAn = {Giallo, Giallo};
        colori.ColoreDetRif.fill(Nero);
        colori.ColoreDetRif[0] = Blu;
        colori.ColoreDetRif[3] = Verde;
        colori.ColoreLimit.fill(Nero);
        colori.ColoreLimit[0] = Verde;
        colori.ColoreLimit[1] = Blu;
    }
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(MainPictTest::SetUp());
        graph::InstallCalls();
        graph::ResetAnalyzerState();
        settings::ColoriImmagine = 0;
        graph::NPuntiGraf = 1000;
        settings::ModoAnMaPronto = core::True;
        auto& par = core::g::ParComuniRec;
        par.FreqStartAn = 10;
        par.FreqStopAn = 20;
        par.RefLevel = 0;
        par.Dinamica = 0; // 10 dB
        par.UnitaMisura = 1;
        par.MaxHoldAn = 0;
        par.DetectorAn = 0;
        rxlink::OffsetUnitaRx.OffsetTotale = 0; // dBuV: scale offset 9000
        settings::OffsetDinamica[3] = 0;
        core::g::ScalaAnRec.OffsetAttAn = 0;
        pict->SetBackColor(Bianco);
    }
    void TearDown() override {
        settings::ModoAnMaPronto = 0;
        core::g::TracceAnalyzer = {};
        MainFormTest::TearDown();
    }

    QPoint pixel(double x, double livello) const { return pict->ToPixels(x, livello).toPoint(); }

    /// Text is smoothed: its pixels are dark rather than exactly black.
    int contaScuri() {
        const QImage img = pict->Image();
        int n = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                n += qGray(img.pixel(x, y)) < 80;
        return n;
    }
};

TEST_F(AnalyzerGraphWindow, TheGridDrawsItsLinesFrameAndLabels) {
    graph::DrawGrid();
    const auto& s = core::g::ScalaGrafRec;
    // Reference 0 in dBuV at 10 dB dynamics: the grid runs from 80 to 90 dB on the axis.
    const float top = 9000;
    EXPECT_FLOAT_EQ(s.Ymax, top - 2);
    EXPECT_FLOAT_EQ(s.Ymin, top - 1000 + 3);
    EXPECT_EQ(s.FStart, 10);
    EXPECT_EQ(s.FStop, 20);
    EXPECT_FALSE(pict->AutoRedraw());

    const QImage img = pict->Image();
    // A 2 dB line in the main colour, a 0.5 dB one in the secondary colour, halfway across.
    EXPECT_EQ(img.pixel(pixel(30, 8200)), rgb(Rosso));
    EXPECT_EQ(img.pixel(pixel(30, 8250)), rgb(Grigio));
    // Nothing between two lines.
    EXPECT_EQ(img.pixel(pixel(30, 8225)), rgb(Bianco));
    // The frame at the stop frequency's x, and a vertical line at the centre.
    EXPECT_TRUE(coloreVicino(pixel(graph::DetXGrafDaFreq(20), 8500), Rosso, 1));
    EXPECT_TRUE(coloreVicino(pixel(50, 8420), Grigio, 1));
    // Left of the start frequency the picture is empty.
    EXPECT_EQ(img.pixel(pixel(2, 8200)), rgb(Bianco));

    EXPECT_EQ(graph::mw::LBGraf(0)->text(), "10.000000 MHz");
    EXPECT_EQ(graph::mw::LBGraf(1)->text(), "20.000000 MHz");
    EXPECT_EQ(graph::mw::LBGraf(2)->text(), "F Center:15.000000 MHz");
    EXPECT_EQ(graph::mw::LBGraf(3)->text(), "dBuV");
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(graph::mw::LBGraf(i)->isVisibleTo(pict)) << i;
    // The start label at the start's x, the stop label ending at the stop's x, under the grid.
    EXPECT_NEAR(graph::LabelLeft(graph::mw::LBGraf(0)), graph::DetXGrafDaFreq(10), 0.2);
    EXPECT_NEAR(graph::LabelLeft(graph::mw::LBGraf(1)) + graph::LabelWidth(graph::mw::LBGraf(1)),
                graph::DetXGrafDaFreq(20), 0.2);
    EXPECT_LT(graph::LabelTop(graph::mw::LBGraf(0)), top - 1000);
    // Label text printed in the picture too.
    EXPECT_GT(contaScuri(), 50);
    // The markers go out of sight until they are placed.
    EXPECT_LT(graph::mw::Marker(0)->y() + graph::mw::Marker(0)->height(), 0);
}

TEST_F(AnalyzerGraphWindow, SixtyDbDynamicsHasItsHeaderBandAndTraceBounds) {
    auto& par = core::g::ParComuniRec;
    par.Dinamica = 3;
    settings::OffsetDinamica[3] = -6000;
    par.UnitaMisura = 4; // dBuV/m: a long name
    graph::DrawGrid();
    // Reference 0: LivBase = 5000 - 6000 - 1000, top = LivBase + 9000 + 1000.
    const float top = 8000;
    const auto& s = core::g::ScalaGrafRec;
    EXPECT_FLOAT_EQ(s.Ymax, top - 20);
    EXPECT_FLOAT_EQ(s.Ymin, top - 6000 + 30);
    QLabel* unita = graph::mw::LBGraf(3);
    EXPECT_EQ(unita->text(), "dBuV/m");
    EXPECT_NEAR(graph::LabelTop(unita), top + 950, 30);
    // Moved left of the stop frequency by a hundredth of the width.
    EXPECT_NEAR(graph::LabelLeft(unita), graph::DetXGrafDaFreq(20) - 1, 0.2);
    // A 20 dB line in the main colour, a 5 dB one in the secondary colour.
    EXPECT_EQ(pict->Image().pixel(pixel(30, 4000)), rgb(Rosso));
    EXPECT_EQ(pict->Image().pixel(pixel(30, 4500)), rgb(Grigio));
}

TEST_F(AnalyzerGraphWindow, TheManualTabKeepsThePicture) {
    form->SSTabMode()->setCurrentIndex(core::mainwin::TabManual);
    const QImage prima = pict->Image();
    graph::DrawGrid();
    EXPECT_EQ(pict->Image(), prima);
}

/// A flat trace at `livello` and a max hold `sopra` higher, one point every 0.1 MHz.
void tracciaPiatta(int16_t livello, int16_t sopra) {
    auto& tracce = core::g::TracceAnalyzer;
    ASSERT_TRUE(graph::RidimensionaTracceAnalyzer(tracce, 101));
    for (int i = 0; i <= 100; ++i) {
        auto& p = tracce.PuntiTracciaAn[static_cast<size_t>(i)];
        p.FreqDisegno = 10 + i * 0.1;
        p.FreqPunto = p.FreqDisegno;
        p.LivTraccia = livello;
        p.LivMaxHold = static_cast<int16_t>(livello + sopra);
    }
    graph::PuntiAnCorrenti = 101;
}

TEST_F(AnalyzerGraphWindow, RedrawShowsTheTraceInItsDetectorColourOverTheMaxHold) {
    core::g::ParComuniRec.HoldWhenDone = 1; // the scale keeps the traces
    tracciaPiatta(8500, 200);
    core::g::ParComuniRec.MaxHoldAn = 1;
    core::g::ParComuniRec.DetectorAn = 1; // Average: the Avg colour
    pict->SetAutoRedraw(true);
    graph::RidisegnaGraf();
    EXPECT_TRUE(pict->AutoRedraw());
    EXPECT_TRUE(coloreVicino(pixel(graph::DetXGrafDaFreq(15), 8500), Verde, 1));
    EXPECT_TRUE(coloreVicino(pixel(graph::DetXGrafDaFreq(15), 8700), Giallo, 1));

    // Max hold off: only the current trace.
    core::g::ParComuniRec.MaxHoldAn = 0;
    graph::RidisegnaGraf();
    EXPECT_FALSE(coloreVicino(pixel(graph::DetXGrafDaFreq(15), 8700), Giallo, 1));
    EXPECT_TRUE(coloreVicino(pixel(graph::DetXGrafDaFreq(15), 8500), Verde, 1));
}

TEST_F(AnalyzerGraphWindow, RedrawStopsAtTheFirstPointWithoutSuccessor) {
    core::g::ParComuniRec.HoldWhenDone = 1;
    tracciaPiatta(8500, 0);
    core::g::TracceAnalyzer.PuntiTracciaAn[51].FreqDisegno = 0;
    pict->SetAutoRedraw(true);
    graph::RidisegnaGraf();
    EXPECT_TRUE(coloreVicino(pixel(graph::DetXGrafDaFreq(14), 8500), Blu, 1));
    EXPECT_FALSE(coloreVicino(pixel(graph::DetXGrafDaFreq(18), 8500), Blu, 1));
}

TEST_F(AnalyzerGraphWindow, LevelsBeyondTheGridAreDrawnAlongItsBounds) {
    graph::DrawGrid();
    pict->SetAutoRedraw(true);
    const auto& s = core::g::ScalaGrafRec;
    // A sloped segment wholly above the top: along the top bound between its own x1 and x2.
    graph::DisegnaSegmentoGraf(30, 12000, 40, 11000, Blu);
    EXPECT_TRUE(coloreVicino(pixel(35, s.Ymax), Blu, 1));
    EXPECT_FALSE(coloreVicino(pixel(45, s.Ymax), Blu, 1));
    EXPECT_FALSE(coloreVicino(pixel(25, s.Ymax), Blu, 1));

    // A single point is one pixel, whatever the caller's pen width, which is given back.
    pict->SetDrawWidth(5);
    graph::DisegnaSegmentoGraf(60, 8500, 60, 8500, Verde);
    EXPECT_EQ(pict->DrawWidth(), 5);
    const QPoint p = pixel(60, 8500);
    EXPECT_EQ(pict->Image().pixel(p), rgb(Verde));
    EXPECT_NE(pict->Image().pixel(p + QPoint(2, 0)), rgb(Verde));
}

TEST_F(AnalyzerGraphWindow, TickedLimitsAreDrawnOverThePartTheyCover) {
    // Limit 0 flat at 92 dBuV from 12 to 18 MHz (levels on the dBm-based scale of the tables).
    tables::LimFacRec& lim = core::g::LimFacTab[1];
    lim = {};
    lim.Freq[0] = 12e6F;
    lim.Freq[1] = 18e6F;
    lim.Liv[0] = 8200;
    lim.Liv[1] = 8200;
    lim.Lineare = 1;
    settings::mw::ChkLimit(0)->setChecked(true);
    settings::mw::ChkLimit(1)->setChecked(false);
    graph::DrawGrid();
    graph::VisLimAn();
    EXPECT_TRUE(coloreVicino(pixel(graph::DetXGrafDaFreq(15), 8200), Verde, 1));
    EXPECT_FALSE(coloreVicino(pixel(graph::DetXGrafDaFreq(11), 8200), Verde, 1));
    EXPECT_FALSE(coloreVicino(pixel(graph::DetXGrafDaFreq(19), 8200), Verde, 1));

    // Before the mode entry has finished nothing is drawn.
    settings::ModoAnMaPronto = 0;
    graph::DrawGrid();
    graph::VisLimAn();
    EXPECT_FALSE(coloreVicino(pixel(graph::DetXGrafDaFreq(15), 8200), Verde, 1));
}

TEST_F(AnalyzerGraphWindow, TheRangeOfALimitIsItsFirstToItsLastPoint) {
    tables::LimFacRec& lim = core::g::LimFacTab[2];
    lim = {};
    lim.Freq[0] = 0.15e6F;
    lim.Freq[1] = 5e6F;
    lim.Freq[2] = 30e6F;
    double start = 0.009;
    double stop = 100;
    graph::DetRangeFreqLimite(1, start, stop);
    EXPECT_NEAR(start, 0.15, 1e-6);
    EXPECT_NEAR(stop, 30, 1e-6);
    start = 1;
    stop = 10;
    graph::DetRangeFreqLimite(1, start, stop);
    EXPECT_EQ(start, 1);
    EXPECT_EQ(stop, 10);
    // Samples without a limit are marked, and an empty range gives no samples.
    const auto campioni = graph::LimitSamples(0.1, 0.2, 1, 10, 0);
    ASSERT_EQ(campioni.size(), 11U);
    EXPECT_FALSE(campioni.front().hasLimit);
    EXPECT_TRUE(campioni.back().hasLimit);
    EXPECT_TRUE(graph::LimitSamples(5, 5, 1, 10, 0).empty());
    EXPECT_TRUE(graph::LimitSamples(6, 5, 1, 10, 0).empty());
}

TEST_F(AnalyzerGraphWindow, LimitsFromTheThirdOnReadTheirOwnSlotsNotTheFactors) {
    // Factor 0 (slot 3) spans 1 to 2 MHz; limit 2 (slot 11) a full table of 202 points.
    tables::LimFacRec& fattore = core::g::LimFacTab[3];
    fattore = {};
    fattore.Freq[0] = 1e6F;
    fattore.Freq[1] = 2e6F;
    tables::LimFacRec& lim = core::g::LimFacTab[tables::SlotLimiteSweep(2)];
    lim = {};
    for (size_t k = 0; k < lim.Freq.size(); ++k) {
        lim.Freq[k] = float(10e6 + 1e5 * double(k));
        lim.Liv[k] = 8200;
    }
    double start = 0.009;
    double stop = 100;
    graph::DetRangeFreqLimite(2, start, stop);
    EXPECT_NEAR(start, 10, 1e-6);
    EXPECT_NEAR(stop, 30.1, 1e-4) << "a table without an end marker ends at its last point";
    const auto campioni = graph::LimitSamples(12, 18, 2, 10, 0);
    ASSERT_EQ(campioni.size(), 11U);
    EXPECT_TRUE(campioni.front().hasLimit);
    EXPECT_EQ(campioni.front().level, 8200);
    // No selector beyond the fifth: nothing to narrow, nothing to sample.
    start = 0.009;
    graph::DetRangeFreqLimite(5, start, stop);
    EXPECT_EQ(start, 0.009);
    EXPECT_TRUE(graph::LimitSamples(12, 18, 5, 10, 0).empty());
}

TEST_F(AnalyzerGraphWindow, CheckColorsRedrawsOnlyAfterAColourChange) {
    graph::DrawGrid();
    shell::RichiestaRidisegnoGriglia = 0;
    settings::RidisegnaAn = 0;
    graph::CheckColors();
    EXPECT_EQ(settings::RidisegnaAn, 0);
    core::g::ParStandRec.ColoreGriglia = {Blu, Blu};
    shell::RichiestaRidisegnoGriglia = core::True;
    graph::CheckColors();
    EXPECT_EQ(settings::RidisegnaAn, core::True);
    EXPECT_EQ(shell::RichiestaRidisegnoGriglia, 0);
    EXPECT_EQ(pict->Image().pixel(pixel(30, 8200)), rgb(Blu));
}

TEST_F(AnalyzerGraphWindow, GraphColoursGoOntoThePictureMarkersAndLabels) {
    core::g::ParStandRec.ColoreSfondoGrafico = {Grigio, Nero};
    core::g::ParStandRec.ColoreEtichetteGrafico = {Giallo, Bianco};
    graph::ImpostaColoriGrafico();
    EXPECT_EQ(pict->Image().pixel(5, 5), rgb(Grigio));
    EXPECT_EQ(graph::mw::LBGraf(2)->palette().color(QPalette::WindowText), QColor(rgb(Giallo)));
    // Marker 1 a light blue triangle, marker 2 a light red one, pointing down.
    const QImage m0 = graph::mw::Marker(0)->Image();
    const QImage m1 = graph::mw::Marker(1)->Image();
    EXPECT_EQ(m0.pixel(m0.width() / 2, 0), rgb(0xFF0000));
    EXPECT_EQ(m1.pixel(m1.width() / 2, 0), rgb(0x0000FF));
    EXPECT_EQ(m0.pixel(0, m0.height() - 1), rgb(Grigio));
    // The picture set while an export draws.
    settings::ColoriImmagine = core::True;
    graph::ImpostaColoriGrafico();
    EXPECT_EQ(pict->Image().pixel(5, 5), rgb(Nero));
    settings::ColoriImmagine = 0;
}

TEST_F(AnalyzerGraphWindow, HoldTimeReadBack) {
    XPFrame* frame = graph::mw::FRMHoldTime();
    QWidget* lettura = graph::mw::LBHoldTimeReadAN();
    graph::VisualizzaHTAn(core::True, 12.5F);
    EXPECT_EQ(graph::LabelCaption(lettura), "Actual: 12.5");
    EXPECT_TRUE(lettura->isVisibleTo(frame));
    EXPECT_EQ(frame->height(), shell::twips::ToPixels(1000));
    EXPECT_EQ(frame->y(), shell::twips::ToPixels(1250));
    graph::VisualizzaHTAn(0, 12.5F);
    EXPECT_EQ(graph::LabelCaption(lettura), "");
    EXPECT_FALSE(lettura->isVisibleTo(frame));
    EXPECT_EQ(frame->height(), shell::twips::ToPixels(700));
    EXPECT_EQ(frame->y(), shell::twips::ToPixels(1600));
}

TEST_F(AnalyzerGraphWindow, LabelBordersComeOnlyWhileTheTraceIsNotHeld) {
    graph::DrawGrid();
    QLabel* start = graph::mw::LBGraf(0);
    graph::ImpBordoLB(start, 1);
    EXPECT_EQ(graph::LabelBorderStyle(start), 1);
    const int altezza = start->height();
    graph::ImpBordoLB(start, 1);
    EXPECT_EQ(start->height(), altezza);
    graph::ImpBordoTutteLB();
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(graph::LabelBorderStyle(graph::mw::LBGraf(i)), 0) << i;
    core::g::ParComuniRec.HoldWhenDone = 1;
    graph::ImpBordoLB(start, 1);
    EXPECT_EQ(graph::LabelBorderStyle(start), 0);
    core::g::ParComuniRec.HoldWhenDone = 0;
}

TEST_F(AnalyzerGraphWindow, CancellaGrafClearsThePictureAndHidesItsLabels) {
    graph::DrawGrid();
    graph::CancellaGraf();
    EXPECT_EQ(contaColore(Rosso), 0);
    for (int i = 0; i < 4; ++i)
        EXPECT_FALSE(graph::mw::LBGraf(i)->isVisibleTo(pict)) << i;
    EXPECT_FALSE(graph::mw::LBFreqTrc()->isVisibleTo(pict));
}

TEST_F(AnalyzerGraphWindow, TheTraceLabelIsPrintedAndItsOldTextErased) {
    graph::DrawGrid();
    pict->SetAutoRedraw(true);
    QLabel* label = graph::mw::LBFreqTrc();
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, QColor(rgb(Blu)));
    label->setPalette(p);
    label->setText("12.345 MHz");
    graph::SetLabelLeft(label, 40);
    graph::SetLabelTop(label, 8800);
    const QRect box = label->geometry();
    const auto bluastri = [&] {
        const QImage img = pict->Image();
        int n = 0;
        for (int y = box.top(); y <= box.bottom(); ++y)
            for (int x = box.left(); x <= box.right(); ++x)
                n += qBlue(img.pixel(x, y)) > 150 && qRed(img.pixel(x, y)) < 100;
        return n;
    };
    const auto bianchi = [&] {
        const QImage img = pict->Image();
        int n = 0;
        for (int y = box.top(); y <= box.bottom(); ++y)
            for (int x = box.left(); x <= box.right(); ++x)
                n += img.pixel(x, y) == rgb(Bianco);
        return n;
    };
    QString ultimo;
    graph::PrintSweepLBFreqTrc(ultimo);
    EXPECT_EQ(ultimo, "12.345 MHz");
    const int testo = bluastri();
    EXPECT_GT(testo, 10);
    // The same caption again: nothing erased, the text printed at the same place.
    graph::PrintSweepLBFreqTrc(ultimo);
    EXPECT_GE(bluastri(), testo);
    // A new caption: the old text and whatever lay under the label are gone.
    label->setText("");
    graph::PrintSweepLBFreqTrc(ultimo);
    EXPECT_EQ(ultimo, "");
    EXPECT_EQ(bluastri(), 0);
    EXPECT_EQ(bianchi(), box.width() * box.height());
}

TEST_F(AnalyzerGraphWindow, RepaintsAreCoalescedHoweverManySegments) {
    struct Contatore : QObject {
        int paints = 0;
        bool eventFilter(QObject*, QEvent* e) override {
            paints += e->type() == QEvent::Paint;
            return false;
        }
    } contatore;
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    QTest::qWait(50);
    pict->installEventFilter(&contatore);
    graph::DrawGrid();
    pict->SetAutoRedraw(true);
    for (int i = 0; i < 5000; ++i)
        graph::DisegnaSegmentoGraf(i % 100, 9100, (i + 1) % 100, 9600, Blu);
    QTest::qWait(100);
    EXPECT_GE(contatore.paints, 1);
    EXPECT_LE(contatore.paints, 10);
    pict->removeEventFilter(&contatore);
}

TEST_F(AnalyzerGraphWindow, TheLegendNamesTheDetectorAndShowsTheTracesColour) {
    platform::PictureBox pic;
    pic.resize(400, 40);
    pic.SetBackColor(Bianco);
    pic.ScaleTwips();
    pic.SetForeColor(Nero);
    core::g::ParComuniRec.DetectorAn = 1;
    core::g::ParComuniRec.MaxHoldAn = 0;
    pic.SetAutoRedraw(true);
    graph::InserisciLegendaAn(0, 150, 0, pic);
    const QImage senza = pic.Image();
    const auto conta = [](const QImage& img, QRgb colore) {
        int n = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                n += img.pixel(x, y) == colore;
        return n;
    };
    // The line sample in the Avg colour, two pixels wide.
    EXPECT_GT(conta(senza, rgb(Verde)), 20);
    core::g::ParComuniRec.MaxHoldAn = 1;
    pic.Cls();
    graph::InserisciLegendaAn(0, 150, 0, pic);
    const QImage con = pic.Image();
    EXPECT_EQ(conta(con, rgb(Verde)), 0);
    EXPECT_GT(conta(con, rgb(Giallo)), 20);
    // " (Max Hold)" makes the text longer: the sample starts further right.
    const auto primaX = [&](const QImage& img, QRgb colore) {
        for (int x = 0; x < img.width(); ++x)
            for (int y = 0; y < img.height(); ++y)
                if (img.pixel(x, y) == colore)
                    return x;
        return -1;
    };
    EXPECT_GT(primaX(con, rgb(Giallo)), primaX(senza, rgb(Verde)) + 30);
}

TEST_F(AnalyzerGraphWindow, TheEntryClearsTheGraphTheTracesAndTheMarkers) {
    settings::upperCalls().DrawGrid();
    EXPECT_GT(contaColore(Rosso), 0);
    tracciaPiatta(8500, 100);
    core::g::StatoMarkerAn.FreqRichiestaMK[0] = 12;
    core::g::StatoMarkerAn.UltimoMK = 0;
    graph::NomeRBWAn = "120 kHz";
    shell::modeCalls().AzzeraTestoBWIFAn();
    EXPECT_TRUE(graph::NomeRBWAn.isEmpty());
    shell::modeCalls().AzzeraGraficoAn();
    EXPECT_EQ(contaColore(Rosso), 0);
    const auto& tracce = core::g::TracceAnalyzer;
    // Emptied, not released: the next sweep of the same size allocates nothing.
    ASSERT_EQ(tracce.TracciaAn.size(), 101U + graph::TraceReserve + 1);
    EXPECT_EQ(tracce.PuntiTracciaAn[5].FreqDisegno, 0);
    EXPECT_EQ(tracce.PuntiTracciaAn[5].LivTraccia, graph::NoLevel);
    EXPECT_EQ(core::g::StatoMarkerAn.FreqRichiestaMK[0], 0);
    EXPECT_EQ(core::g::StatoMarkerAn.UltimoMK, 1);
    EXPECT_EQ(graph::PuntiAnCorrenti, 0);

    settings::upperCalls().DrawGrid();
    shell::modeCalls().CancellaPictureMainPict();
    EXPECT_EQ(contaColore(Rosso), 0);
    settings::upperCalls().DrawGrid();
    shell::sweepEntryHooks().CancellaGraf();
    EXPECT_EQ(contaColore(Rosso), 0);

    graph::NPuntiGraf = 0;
    shell::modeCalls().PreparaGraficoMain();
    EXPECT_EQ(graph::NPuntiGraf, 1000);
    pict->SetMousePointer(platform::VbCustomPointer);
    EXPECT_FALSE(pict->cursor().pixmap().isNull());
}

TEST(GradientPanel, RingsRunFromYellowTowardsRedWithACentredCaption) {
    const auto colori = graph::GradientRingColours(100, 50);
    ASSERT_EQ(colori.size(), 51U);
    // Green drops by 255/100 rounded, ring by ring: about half way at the centre.
    EXPECT_EQ(colori.front(), 0x00FCFF);
    EXPECT_NEAR((colori.back() >> 8) & 0xFF, 255 - 51 * 3, 1);
    EXPECT_TRUE(graph::GradientRingColours(0, 10).empty());

    platform::PictureBox pic;
    pic.resize(200, 100);
    pic.ScaleTwips();
    pic.Scale(0, 0, 200, 100);
    graph::GradConcentrica(10, 10, true, pic, "Insertion Loss");
    const QImage img = pic.Image();
    EXPECT_EQ(qRed(img.pixel(100, 3)), 255);
    EXPECT_GT(qGreen(img.pixel(100, 3)), 230);
    EXPECT_LT(qGreen(img.pixel(20, 48)), qGreen(img.pixel(100, 3)));
    // Black caption pixels near the centre.
    bool testo = false;
    for (int x = 60; x < 140 && !testo; ++x)
        for (int y = 40; y < 60 && !testo; ++y)
            testo = qGray(img.pixel(x, y)) < 80;
    EXPECT_TRUE(testo);
}

} // namespace
