// The highest-peak symbols on a test window's `MainPict` under the offscreen platform: where
// they stand, what they show when hovered, what a click selects; the hint they arm, and the
// highest-peak count box.

#include "core/globals.h"
#include "core/main_window.h"
#include "core/testing/registered_window.h"
#include "core/text_entry.h"
#include "graph/highest_peaks.h"
#include "graph/peak_ranking.h"
#include "graph/peak_symbol_controls.h"
#include "graph/peak_symbols.h"
#include "graph/scale.h"
#include "graph/sweep_markers.h"
#include "graph/sweep_points.h"
#include "graph/sweep_view_controls.h"
#include "graph/tests/ole_colours.h"
#include "platform/ole_color.h"
#include "platform/picture_box.h"
#include "platform/xp_check.h"
#include "platform/xp_text.h"
#include "settings/main_window_state.h"
#include "settings/rules/sweep_detectors.h"
#include "shell/analyzer_tab_controls.h"
#include "shell/mode_calls.h"
#include "shell/peak_symbol_controls.h"

#include <QAction>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>
#include <gtest/gtest.h>
#include <memory>

namespace {

using graph::PiccoSweepRec;

using graph::testing::Rosso;
using graph::testing::Verde;

PiccoSweepRec picco(int16_t x, double mhz, int16_t peak, int16_t qpeak = -20000) {
    PiccoSweepRec p;
    p.X = x;
    p.Freq = mhz;
    p.LivDet.fill(-20000);
    p.LivDet[0] = peak;
    p.LivDet[1] = qpeak;
    return p;
}

/// A window with `MainPict` 1000 x 400 pixels scaled x 0..1000, levels 10000 (top) to 0; the
/// sweep view shows 1 to 100 MHz, levels 1000 to 9000; Peak red and QPeak green shown.
class PeakSymbols : public ::testing::Test {
protected:
    void SetUp() override {
        core::g::Reset();
        ASSERT_TRUE(dir.isValid());
        core::g::DirBase = dir.path() + "/";
        core::g::TabNomiUnita = {"dBm   ", "dBuV  ", "dBuA  ", "dBpW  ",
                                 "dBuV/m", "dBuA/m", "dBpT"};
        core::g::ParStandRec.ColoreDetRif[0] = Rosso;
        core::g::ParStandRec.ColoreDetRif[1] = Verde;
        auto& s = core::g::ScalaGrafRec;
        s.Ymax = 9000;
        s.Ymin = 1000;
        s.OffsetCampioni = 0;
        settings::FreqGrafSweep.MinMHz = 1;
        settings::FreqGrafSweep.MaxMHz = 100;
        settings::DetVisSweep = {1, 1, 0, 0, 0, 0};
        core::g::SelArchivioTab = {1};
        core::g::ParComuniRec.SimboliPicchi = core::True;
        core::g::PuntiSweep.assign(1001, graph::SweepPointRec{});
        graph::StatoPictMouse = {};
        shell::ManualeDaSintonia = 0;
        shell::AttivazioneFatta = core::True;
        shell::modeCalls() = {};

        win = std::make_unique<core::testing::RegisteredWindow>();
        win->resize(1100, 500);
        pict = new platform::PictureBox(win.get());
        pict->setObjectName("MainPict");
        pict->setGeometry(0, 0, 1000, 400);
        pict->Scale(0, 10000, 1000, 0);
        tabs = new QTabWidget(win.get());
        tabs->setObjectName("SSTabMode");
        for (int i = 0; i < 5; ++i)
            tabs->addTab(new QWidget, QString::number(i));
        tabs->move(0, 420);
        menu = new QAction(win.get());
        menu->setObjectName("MNUSymbolOnPeaks");
        menu->setCheckable(true);
        menu->setChecked(true);
        auto* archivio = new QWidget(win.get());
        archivio->setGeometry(0, 400, 1000, 100);
        (new XPCheck(archivio))->setObjectName("CHKShowHighestPeaks");
        shell::CreatePeakSymbolControlsOn(*win, *pict, archivio);
        core::mainwin::Register(win.get());
        win->show();
        graph::CollegaControlliPicchi();
    }
    void TearDown() override {
        graph::ResettaSimboliPicchi();
        win.reset();
        core::g::Reset();
    }

    /// j0 and j2 tie for Peak; j1 lies beyond the span; j3 above the graph, j4 below it.
    static void listaTipo() {
        core::g::ListaPicchiSweep = {picco(100, 5, 5000, 4000), picco(200, 200, 6000),
                                     picco(300, 10, 5000),      picco(400, 20, 9900),
                                     picco(500, 30, 500),       PiccoSweepRec{}};
    }
    /// Top edge and centre of a symbol in the picture's user scale.
    double topUtente(const QLabel* s) const { return 10000 - std::abs(pict->UserHeight(s->y())); }
    double altezza(const QLabel* s) const { return std::abs(pict->UserHeight(s->height())); }
    double centroX(const QLabel* s) const { return pict->UserWidth(s->x() + s->width() / 2.0); }

    QTemporaryDir dir;
    std::unique_ptr<core::testing::RegisteredWindow> win;
    platform::PictureBox* pict = nullptr;
    QTabWidget* tabs = nullptr;
    QAction* menu = nullptr;
};

TEST(PeakSymbolTop, SitsOnTheLevelAndStaysInsideTheGraph) {
    core::g::Reset();
    auto& s = core::g::ScalaGrafRec;
    s.Ymax = 9000;
    s.Ymin = 1000;
    s.OffsetCampioni = 200;
    struct Caso {
        int16_t livello;
        float altezza, atteso;
    };
    const Caso casi[] = {
        {5200, 300, 5300},  // shown level 5000: the lower edge sits on it
        {9000, 300, 9000},  // reaching above the top: clamped to the top line
        {12000, 300, 9000}, // far above
        {1000, 300, 1300},  // below the bottom: the symbol sits on the bottom line
        {-20000, 300, 1300}, {1400, 0, 1200},
    };
    for (const auto& c : casi)
        EXPECT_FLOAT_EQ(graph::DetTopSimboloPicco(c.livello, c.altezza), c.atteso)
            << c.livello << " / " << c.altezza;
}

TEST(PeakSymbolSelection, OneMeasureOrTheMeasureOrDifferenceOfThree) {
    struct Caso {
        std::vector<int16_t> sel;
        bool atteso;
    };
    const Caso casi[] = {{{}, false},          {{1}, true},       {{0}, false},
                         {{1, 1}, false},      {{0, 1}, true},    {{1, 0, 0}, false},
                         {{0, 1, 0}, true},    {{0, 0, 1}, true}, {{1, 1, 1}, true},
                         {{0, 1, 0, 1}, false}};
    for (const auto& c : casi)
        EXPECT_EQ(graph::ControllaSelPerSimboli(c.sel), c.atteso) << c.sel.size();
}

TEST_F(PeakSymbols, EachShownDetectorMarksItsPeaksInTheSpanAtTheirXAndLevel) {
    listaTipo();
    graph::VisualizzaSimboliPicchi();
    const auto peak = graph::SimboliDet(0);
    ASSERT_EQ(peak.size(), 4u);
    const int picchi[] = {0, 2, 3, 4};
    for (size_t m = 0; m < peak.size(); ++m) {
        const QLabel* s = peak[m];
        const auto& p = core::g::ListaPicchiSweep[size_t(picchi[m])];
        EXPECT_TRUE(s->isVisible()) << m;
        EXPECT_EQ(s->property("PiccoLista").toInt(), picchi[m]) << m;
        EXPECT_NEAR(centroX(s), p.X, 1.0) << m;
        EXPECT_NEAR(topUtente(s), graph::DetTopSimboloPicco(p.LivDet[0], float(altezza(s))), 26)
            << m;
    }
    // The peak above the graph has its top on the top line, the one below sits on the bottom.
    EXPECT_NEAR(topUtente(peak[2]), 9000, 26);
    EXPECT_NEAR(topUtente(peak[3]) - altezza(peak[3]), 1000, 26);
    EXPECT_EQ(peak[0], graph::mw::LBSymbolP(0));

    // QPeak: only the first peak has a level in the span.
    const auto qpeak = graph::SimboliDet(1);
    ASSERT_EQ(qpeak.size(), 1u);
    EXPECT_NEAR(centroX(qpeak[0]), 100, 1.0);
    for (int d = 2; d < 6; ++d)
        EXPECT_TRUE(graph::SimboliDet(d).empty()) << d;

    // Painted in the trace colour, each detector its own shape, never the plain letter.
    const QImage p0 = peak[0]->grab().toImage();
    const QImage q0 = qpeak[0]->grab().toImage();
    EXPECT_EQ(p0.pixelColor(p0.rect().center()), QColor(255, 0, 0));
    EXPECT_EQ(q0.pixelColor(q0.width() / 2, 3), QColor(0, 255, 0));
    EXPECT_NE(p0.pixelColor(2, 2), QColor(255, 0, 0)); // a diamond leaves its corners empty
    EXPECT_EQ(peak[0]->text(), "2");
    EXPECT_EQ(qpeak[0]->text(), "v");
}

TEST_F(PeakSymbols, NothingIsShownWithoutTheMenuTheSettingOrOneMeasure) {
    const std::function<void()> casi[] = {
        [this] { menu->setChecked(false); },
        [this] { menu->setEnabled(false); },
        [] { core::g::ParComuniRec.SimboliPicchi = 0; },
        [] {
            core::g::SelArchivioTab = {1, 1};
        },
        [] {
            core::g::SelArchivioTab = {1, 0, 0};
        },
    };
    for (size_t i = 0; i < std::size(casi); ++i) {
        listaTipo();
        core::g::ParComuniRec.SimboliPicchi = core::True;
        core::g::SelArchivioTab = {1};
        menu->setEnabled(true);
        menu->setChecked(true);
        graph::VisualizzaSimboliPicchi();
        ASSERT_EQ(graph::SimboliDet(0).size(), 4u);
        casi[i]();
        graph::VisualizzaSimboliPicchi();
        EXPECT_TRUE(graph::SimboliDet(0).empty()) << i;
        EXPECT_FALSE(graph::mw::LBSymbolP(0)->isVisible()) << i;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(pict->findChildren<QLabel*>("LBSymbolP").size(), 1) << i;
    }
}

TEST_F(PeakSymbols, HoverTellsThePeakItMarksAndKeepsTheOrderOverARefresh) {
    listaTipo();
    graph::VisualizzaSimboliPicchi();
    const QString gradi = core::DetSimboloGradi();
    // The second Peak symbol marks j2 (j1 lies beyond the span): equal level, later in the
    // list, so the fourth.
    QLabel* secondo = graph::SimboliDet(0)[1];
    QTest::mouseMove(secondo, QPoint(5, 5));
    EXPECT_EQ(secondo->toolTip(), "Freq: 10 MHz, (4" + gradi + ") Peak: 50 dBm   ");
    core::g::ScalaGrafRec.OffsetCampioni = 25;
    QLabel* q = graph::SimboliDet(1)[0];
    QTest::mouseMove(q, QPoint(4, 4));
    EXPECT_EQ(q->toolTip(), "Freq: 5 MHz, (1" + gradi + ") QPeak: 39.75 dBm   ");

    // Switched off and on over the same list: the same order numbers.
    core::g::ListaPicchiSweep[2].LivDet[0] = 9999;
    graph::ResettaSimboliPicchi();
    graph::VisualizzaSimboliPicchi();
    EXPECT_EQ(graph::TestoSimboloPicco(2, 0).section(',', 1, 1).left(4), " (4" + gradi);
    EXPECT_EQ(graph::TestoSimboloPicco(1, 0).section(',', 1, 1).left(4), " (2" + gradi);
    EXPECT_TRUE(graph::TestoSimboloPicco(6, 0).isEmpty());
    EXPECT_TRUE(graph::TestoSimboloPicco(-1, 0).isEmpty());
}

TEST_F(PeakSymbols, HoverArmsTheHintWhichShowsOnceUnderTheSymbol) {
    listaTipo();
    graph::VisualizzaSimboliPicchi();
    QTimer* armato = graph::mw::TimerShowHidePictMouse(2);
    armato->stop();
    QLabel* s = graph::SimboliDet(0)[2];
    QTest::mouseMove(s, QPoint(3, 3));
    EXPECT_TRUE(armato->isActive());
    EXPECT_EQ(graph::StatoPictMouse.DetSimboloMouse, 0);
    EXPECT_EQ(graph::StatoPictMouse.IndiceSimboloMouse[0], 3);

    graph::ShowPictMouseSR(); // the tick, without waiting for it
    platform::PictureBox* hint = graph::mw::PictMouse(1);
    EXPECT_TRUE(hint->isVisible());
    EXPECT_FALSE(armato->isActive());
    EXPECT_TRUE(graph::mw::TimerShowHidePictMouse(0)->isActive());
    EXPECT_EQ(hint->x(), std::lround(s->x() + s->width() / 2.0 - hint->width() / 2.0));
    EXPECT_EQ(hint->y(), s->y() + hint->height());

    // While it shows, no other symbol arms it.
    QTest::mouseMove(graph::SimboliDet(0)[0], QPoint(3, 3));
    EXPECT_FALSE(armato->isActive());
    graph::NascondiPictMouse();
    EXPECT_FALSE(hint->isVisible());
    // The same symbol again, without crossing the bare graph: no second hint.
    QTest::mouseMove(s, QPoint(4, 4));
    graph::ShowPictMouseSR();
    EXPECT_FALSE(hint->isVisible());
    // Crossing the bare graph forgets it, so the same symbol shows its hint again.
    graph::AzzeraSuggerimenti();
    EXPECT_FALSE(graph::mw::TimerShowHidePictMouse(0)->isActive());
    QTest::mouseMove(s, QPoint(5, 5));
    graph::ShowPictMouseSR();
    EXPECT_TRUE(hint->isVisible());
    graph::AzzeraSuggerimenti();
    EXPECT_FALSE(hint->isVisible());
    EXPECT_EQ(graph::StatoPictMouse.PictMouseVisibile, 0);
    // Before the first activation: none.
    shell::AttivazioneFatta = 0;
    QTest::mouseMove(graph::SimboliDet(0)[1], QPoint(4, 4));
    graph::ShowPictMouseSR();
    EXPECT_FALSE(hint->isVisible());
}

TEST_F(PeakSymbols, TheHintKeepsItsStrokesVisibleOnDarkAndLightBackgrounds) {
    listaTipo();
    graph::VisualizzaSimboliPicchi();
    platform::PictureBox* hint = graph::mw::PictMouse(1);
    struct Caso {
        int32_t sfondo;
        bool trattoChiaro;
    };
    for (const Caso c : {Caso{0x000000, true}, Caso{0xFFFFFF, false}, Caso{0x6464C8, true}}) {
        core::g::ParStandRec.ColoreSfondoGrafico[0] = c.sfondo;
        graph::PaintPictMouse();
        const QImage img = hint->Image();
        EXPECT_TRUE(hint->isVisible());
        // The mouse's button line, and a corner that the picture leaves white.
        EXPECT_EQ(qGray(img.pixel(50, 36)) >= 128, c.trattoChiaro) << std::hex << c.sfondo;
        EXPECT_EQ(img.pixel(0, 61), QColor(platform::OleColorToQColor(c.sfondo)).rgb())
            << std::hex << c.sfondo;
    }
}

TEST(PeakHint, DarkBackgroundsAndThePicture) {
    struct Caso {
        int32_t ole;
        bool scuro;
    };
    const Caso casi[] = {{0x6464C8, true}, // RGB(200, 100, 100)
                         {0xC8C864, false},
                         {0x000000, true},
                         {0xFFFFFF, false}};
    for (const auto& c : casi)
        EXPECT_EQ(graph::SfondoScuro(c.ole), c.scuro) << std::hex << c.ole;
    const QImage img = graph::ImmagineSuggerimento();
    EXPECT_EQ(img.size(), QSize(100, 62));
    EXPECT_EQ(img.pixelColor(0, 61), QColor(Qt::white));
    EXPECT_LT(qGray(img.pixel(50, 36)), 128); // the mouse's button line
}

TEST_F(PeakSymbols, AClickSelectsTheModeAtTheNearestPointWithAPeakLevel) {
    listaTipo();
    auto& punti = core::g::PuntiSweep;
    for (auto& p : punti)
        p.LivDet[0] = -20000;
    punti[96].LivDet[0] = 3000;
    EXPECT_EQ(graph::PuntoSintoniaPicco(0), 96);
    punti[100].LivDet[0] = 3000;
    EXPECT_EQ(graph::PuntoSintoniaPicco(0), 100);
    EXPECT_EQ(graph::PuntoSintoniaPicco(4), 100); // steps left over the points without one
    EXPECT_EQ(graph::PuntoSintoniaPicco(5), 0);   // a free entry at x 0
    punti[96].LivDet[0] = punti[100].LivDet[0] = -20000;
    EXPECT_EQ(graph::PuntoSintoniaPicco(4), 0); // stops at point 0
    EXPECT_EQ(graph::PuntoSintoniaPicco(6), -1);
    EXPECT_EQ(graph::PuntoSintoniaPicco(-1), -1);

    graph::VisualizzaSimboliPicchi();
    // The mode change removes the symbols, also the one clicked, from within its own click.
    QObject::connect(tabs, &QTabWidget::currentChanged, [] { graph::ResettaSimboliPicchi(); });
    platform::PictureBox* hint = graph::mw::PictMouse(1);
    hint->show();
    QTest::mouseClick(graph::SimboliDet(0)[1], Qt::LeftButton);
    EXPECT_EQ(tabs->currentIndex(), core::mainwin::TabAnalyzer);
    EXPECT_EQ(shell::ManualeDaSintonia, 0);
    EXPECT_FALSE(hint->isVisible());

    EXPECT_TRUE(graph::SimboliDet(0).empty());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The right button: the Manual mode at the measured point left of the QPeak's x.
    tabs->setCurrentIndex(core::mainwin::TabSweepsArchive);
    punti[96].LivDet[0] = 3000;
    punti[96].FreqMis = 12.5;
    punti[96].RangeMis = 0;
    core::g::ScanTabRec.RigheScanTab[0].FreqStepRiga = 0.01;
    graph::VisualizzaSimboliPicchi();
    QTest::mouseClick(graph::SimboliDet(1)[0], Qt::RightButton);
    EXPECT_EQ(tabs->currentIndex(), core::mainwin::TabManual);
    EXPECT_EQ(shell::ManualeDaSintonia, core::True);
    EXPECT_EQ(graph::SintoniaDaGraf, core::True);
    EXPECT_DOUBLE_EQ(core::g::ParComuniRec.FreqMa, 12.5);

    // A click on an entry outside the list changes nothing.
    tabs->setCurrentIndex(core::mainwin::TabSweepsArchive);
    graph::MouseDownLBSymbol(99, 1);
    EXPECT_EQ(tabs->currentIndex(), core::mainwin::TabSweepsArchive);
}

TEST(HighestPeakCount, TheBoxTextGivesOneToAHundred) {
    struct Caso {
        const char* testo;
        int16_t atteso;
    };
    const Caso casi[] = {{"abc", 1},   {"0", 1},   {"", 1},    {"250", 100}, {"-7", 7},
                         {"40000", 1}, {"2.5", 2}, {"3.5", 4}, {"2,6", 2},   {" 1 2", 12}};
    for (const auto& c : casi)
        EXPECT_EQ(graph::NumeroPicchiDaTesto(c.testo), c.atteso) << c.testo;
    EXPECT_FALSE(graph::NumOFPeaksCambiato("05", 5));
    EXPECT_TRUE(graph::NumOFPeaksCambiato("-5", 5));
    EXPECT_TRUE(graph::NumOFPeaksCambiato("5.5", 5));
}

TEST_F(PeakSymbols, EnterCommitsTheCountAndShowsTheHighestPeaks) {
    int16_t mostrati = -1;
    shell::modeCalls().AggiornaLBMultiMK = [&](int16_t v) { mostrati = v; };
    graph::StatoPictMouse.UltimoMKMostrato = 3;
    XPText* box = graph::mw::TBNumOFPeaks();
    ASSERT_NE(box, nullptr);
    box->setText("250");
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(core::g::ParComuniRec.NumeroPicchi, 100);
    EXPECT_EQ(box->text(), "100");
    EXPECT_TRUE(win->findChild<XPCheck*>("CHKShowHighestPeaks")->isChecked());
    EXPECT_EQ(mostrati, 1);
    EXPECT_EQ(graph::StatoPictMouse.UltimoMKMostrato, -1);
    EXPECT_TRUE(QFile::exists(core::g::DirBase + "Panels/Untitled.EAM"));
}

} // namespace
