// The sweep view of the Sweeps Archive on the running program, driven with the mouse: the
// highest-peak diamonds, the marker readout, the wheel zoom around the pointer and a diamond's
// click that tunes the Analyzer on its peak, over the emulator's link. The stored measure is
// drawn by a small redraw of the test's own in place of the archive engine.

#include "app/install_calls.h"
#include "core/globals.h"
#include "core/scan_tab_rec.h"
#include "graph/main_window_controls.h"
#include "graph/marker_controls.h"
#include "graph/marker_readout.h"
#include "graph/peak_ranking.h"
#include "graph/peak_symbols.h"
#include "graph/picture_labels.h"
#include "graph/scale.h"
#include "graph/sweep_frame.h"
#include "graph/sweep_pointer_events.h"
#include "graph/sweep_points.h"
#include "graph/sweep_zoom.h"
#include "platform/picture_box.h"
#include "platform/xp_check.h"
#include "platform/xp_combo.h"
#include "scantab/detector_selections.h"
#include "scantab/rows.h"
#include "settings/main_window_controls.h"
#include "settings/main_window_state.h"
#include "settings/queue/working_panel.h"
#include "settings/rules/sweep_detectors.h"
#include "shell/colours/colour_calls.h"
#include "shell/tests/rxsim_start_fixture.h"
#include "sweep/tests/sweep_run_fixture.h"
#include "sweep/view/view_detector_lists.h"
#include "tables/main_window_controls.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSpontaneKeyEvent>
#include <QTest>
#include <QWheelEvent>
#include <array>
#include <cmath>
#include <gtest/gtest.h>
#include <vector>

namespace sweep {
namespace {

using core::True;
using graph::LivelloAssente;
using namespace shell::testing;

// A conducted measure of one scan-table row: 1001 points spaced evenly on the log axis, so that
// at the whole span point i falls on x = i.
constexpr double FreqStartMHz = 0.15;
constexpr double FreqStopMHz = 30;
constexpr int NPuntiMisura = 1001;
constexpr double PassoMHz = 0.004;
using sweep::testing::IndiceRBW9kHz;
constexpr int16_t Fondo = 2000;

struct Picco {
    int punto;
    int16_t livello;
};
// Three peaks of different height on a flat floor, each falling 3 dB a point.
constexpr std::array<Picco, 3> Picchi{{{200, 7000}, {500, 6000}, {800, 8000}}};

double freqMisura(int i) {
    return FreqStartMHz * std::pow(FreqStopMHz / FreqStartMHz, i / 1000.0);
}

int16_t livelloMisura(int i) {
    int livello = Fondo;
    for (const Picco& p : Picchi)
        livello = std::max(livello, p.livello - 300 * std::abs(i - p.punto));
    return int16_t(livello);
}

struct Finestra {
    double min;
    double max;
};

class SweepViewTest : public RxSimStartTest {
protected:
    void SetUp() override {
        RxSimStartTest::SetUp();
        app::InstallCalls();
    }
    void TearDown() override {
        shell::colourRefreshCalls().RidisegnaSweepArchivio = {};
        core::g::PuntiSweep.clear();
        core::g::PuntiSweep2.clear();
        core::g::ListaPicchiSweep.clear();
        core::g::SelArchivioTab.clear();
        graph::ArchivioPronto = 0;
        RxSimStartTest::TearDown();
    }

    /// The least of what the archive does when the operator chooses the measure: its table,
    /// detectors and window set, and the measure drawn.
    void mostraMisura() {
        scantab::AzzeraScanTab();
        scantab::DefaultRigaScanTab(0);
        core::ScanTabRangeRec& riga = core::g::ScanTabRec.RigheScanTab[0];
        riga.FreqStartRiga = FreqStartMHz;
        riga.FreqStopRiga = FreqStopMHz;
        riga.FreqStepRiga = PassoMHz;
        riga.IndiceRBWRiga = IndiceRBW9kHz;
        scantab::ElencoIDDetPresenti = {0, -1, -1, -1, -1, -1};
        settings::DetVisSweep = {1, 0, 0, 0, 0, 0};
        settings::DetMisuraSweep = settings::DetVisSweep;
        CompilaCHKDetector();
        if (XPCombo* combo = tables::mw::CBXDetectorMeasSweep())
            combo->setCurrentText(QStringLiteral("Peak"));
        // More asked than the measure has: only its three peaks are labelled.
        core::g::ParComuniRec.NumeroPicchi = 5;
        core::g::ParComuniRec.ModoZoom = 0;
        core::g::StatoZoomSweep = {};
        core::g::SelArchivioTab = {1};
        settings::FreqGrafSweep = {float(FreqStopMHz), float(FreqStartMHz), float(FreqStopMHz),
                                   float(FreqStartMHz)};
        shell::colourRefreshCalls().RidisegnaSweepArchivio =
            [this](int16_t, const QString&, int16_t, int16_t) { ridisegna(); };
        ridisegna();
        graph::ArchivioPronto = True;
        // The program started on an empty archive, which hides the settings frame.
        if (QWidget* frame = settings::mw::FrmPosCom())
            frame->show();
    }

    /// The measure drawn for the window shown, as the archive engine leaves it.
    void ridisegna() {
        const settings::FreqGrafSweepRec& f = settings::FreqGrafSweep;
        finestre.push_back({f.MinMHz, f.MaxMHz});
        platform::PictureBox* pict = graph::mw::MainPict();
        graph::DisegnaScalaGrafSweep(float(f.MinMHz * 1e6), float(f.MaxMHz * 1e6), pict);
        auto& punti = core::g::PuntiSweep;
        for (auto& p : punti)
            graph::AzzeraPuntoSweep(p);
        const int n = int(punti.size()) - 1;
        const auto offset = int16_t(core::g::ScalaGrafRec.OffsetCampioni);
        const int32_t colore = core::g::ParStandRec.ColoreDetRif[0];
        auto& picchi = core::g::ListaPicchiSweep;
        picchi.clear();
        int disegnati = 0;
        int xPrima = -1;
        int16_t livPrima = 0;
        for (int i = 0; i < NPuntiMisura; ++i) {
            const double mhz = freqMisura(i);
            if (mhz < f.MinMHz || mhz > f.MaxMHz)
                continue;
            const int x = graph::DetXLogFreq(float(mhz * 1e6));
            if (x < 0 || x > n)
                continue;
            const auto livello = int16_t(livelloMisura(i) + offset);
            graph::SweepPointRec& p = punti[size_t(x)];
            if (p.FreqMis == 0 || livello > p.LivDet[0]) {
                p.LivDet = {livello,        LivelloAssente, LivelloAssente,
                            LivelloAssente, LivelloAssente, LivelloAssente};
                p.FreqMis = mhz;
                p.XMis = int16_t(x);
                p.StepMis = float(PassoMHz);
                p.RangeMis = 0;
                p.PosMast = graph::PosizioneAssente;
                p.PosTable = graph::PosizioneAssente;
            }
            p.Freq = mhz;
            for (const Picco& picco : Picchi)
                if (picco.punto == i)
                    picchi.push_back({int16_t(x), mhz, p.LivDet, {}});
            if (xPrima >= 0 && pict != nullptr)
                pict->Line(xPrima, livPrima, x, livello, colore);
            xPrima = x;
            livPrima = livello;
            ++disegnati;
        }
        graph::OrdinaPicchiDet(picchi, 0);
        core::g::SweepDisegnato = {FreqStartMHz, FreqStopMHz, PassoMHz, disegnati};
    }

    platform::PictureBox* pict() const { return graph::mw::MainPict(); }

    /// The pixel of `MainPict` at user x, halfway up the plot.
    QPoint pixel(double x) const {
        const auto& s = core::g::ScalaGrafRec;
        return pict()->ToPixels(x, (s.Ymin + s.Ymax) / 2).toPoint();
    }

    /// The x (user scale) of the diamonds shown, in label order.
    std::vector<double> diamanti() const {
        std::vector<double> xs;
        for (int i = 0; i < graph::NumLBMultiMK; ++i) {
            const QWidget* l = graph::mw::LBMultiMK(i);
            if (l != nullptr && l->isVisible())
                xs.push_back(graph::LabelLeft(l) + graph::LabelWidth(l) / 2);
        }
        return xs;
    }

    /// One wheel notch (+120 away from the operator) with the pointer at `at` of `MainPict`.
    void rotella(QPoint at, int delta) {
        QWheelEvent evento(at, pict()->mapToGlobal(QPointF(at)), QPoint(), QPoint(0, delta),
                           Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        // As the system delivers it: only such a turn goes on to the window's wheel handler.
        QSpontaneKeyEvent::setSpontaneous(&evento);
        QApplication::instance()->notify(pict(), &evento);
    }

    std::vector<Finestra> finestre;
};

TEST_F(SweepViewTest, ADetectorBoxTakesTheMeasuredDetectorsAndTheDetectorListAlong) {
    ASSERT_NO_FATAL_FAILURE(avvia("VR41"));
    mostraMisura();
    // The measure holds Peak and Avg, both displayed.
    core::g::ScanTabRec.RigheScanTab[0].DetectorRiga = {1, 0, 0, 1, 0, 0};
    scantab::ElencoIDDetPresenti = {-1, -1, -1, -1, 0, 3};
    settings::DetVisSweep = {1, 0, 0, 1, 0, 0};
    settings::DetMisuraSweep = settings::DetVisSweep;
    CompilaCHKDetector();
    XPCheck* avg = graph::mw::CHKDetector(3);
    XPCombo* lista = tables::mw::CBXDetectorMeasSweep();
    ASSERT_TRUE(avg != nullptr && lista != nullptr);
    ASSERT_TRUE(avg->isVisible() && avg->isEnabled() && avg->isChecked());
    const auto voci = [lista] {
        QStringList v;
        for (int i = 0; i < lista->count(); ++i)
            v << lista->itemText(i);
        return v;
    };

    QTest::mouseClick(avg, Qt::LeftButton, {}, QPoint(6, avg->height() / 2));
    ASSERT_FALSE(avg->isChecked());
    EXPECT_EQ(settings::DetMisuraSweep, (std::array<int16_t, 6>{1, 0, 0, 0, 0, 0}));
    EXPECT_EQ(voci(), QStringList{QStringLiteral("Peak")});

    QTest::mouseClick(avg, Qt::LeftButton, {}, QPoint(6, avg->height() / 2));
    ASSERT_TRUE(avg->isChecked());
    EXPECT_EQ(settings::DetMisuraSweep, (std::array<int16_t, 6>{1, 0, 0, 1, 0, 0}));
    EXPECT_EQ(voci(), QStringList({QStringLiteral("Peak"), QStringLiteral("Avg")}));
}

TEST_F(SweepViewTest, EnteringTheSweepTabKeepsAFactorTheOperatorSwitchedOff) {
    ASSERT_NO_FATAL_FAILURE(avvia("VR41"));
    ASSERT_TRUE(QDir().mkpath(core::g::DirBase + QStringLiteral("Factors")));
    QFile file(core::g::DirBase + QStringLiteral("Factors/ANT1.VSC"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(1972, '\0'));
    file.close();
    shell::modeCalls().CompilaCBXFactor();
    auto& par = core::g::ParComuniRec;
    par.NomeFattore[0] = QStringLiteral("ANT1");
    par.FattoreOn[0] = 0;
    settings::SalvaPannelloLavoro();

    clickTab(Sweep);
    ASSERT_TRUE(QTest::qWaitFor([this] { return tabAttivo(Sweep); }, AttesaMs));
    XPCheck* fattore = settings::mw::ChkFact(0);
    ASSERT_NE(fattore, nullptr);
    EXPECT_EQ(settings::mw::ComboFact(0)->currentText(), QStringLiteral("ANT1"));
    EXPECT_TRUE(fattore->isEnabled());
    EXPECT_FALSE(fattore->isChecked());
    EXPECT_EQ(par.FattoreOn[0], 0);
}

TEST_F(SweepViewTest, PeaksReadoutWheelZoomAndTuningFromADiamond) {
    ASSERT_NO_FATAL_FAILURE(avvia("VR41"));
    mostraMisura();
    ASSERT_NE(pict(), nullptr);
    ASSERT_EQ(graph::DetXLogFreq(float(freqMisura(800) * 1e6)), 800);

    // The tick labels the three peaks, highest first, and no fourth on the floor.
    XPCheck* highest = tables::mw::CHKShowHighestPeaks();
    ASSERT_NE(highest, nullptr);
    ASSERT_TRUE(highest->isVisible() && highest->isEnabled());
    QTest::mouseClick(highest, Qt::LeftButton, {}, QPoint(6, highest->height() / 2));
    ASSERT_TRUE(highest->isChecked());
    std::vector<double> xs = diamanti();
    ASSERT_EQ(xs.size(), 3U);
    const std::array<int, 3> ordine{800, 200, 500};
    for (size_t k = 0; k < ordine.size(); ++k)
        EXPECT_NEAR(xs[k], ordine[k], 1) << "diamond " << k;

    // A press and a short drag on the highest peak: the readout shows its point.
    const QPoint suPicco = pixel(800);
    QTest::mousePress(pict(), Qt::LeftButton, {}, suPicco);
    QTest::mouseMove(pict(), suPicco);
    QTest::mouseRelease(pict(), Qt::LeftButton, {}, suPicco);
    ASSERT_NE(graph::mw::PictToolTipText(), nullptr);
    EXPECT_TRUE(graph::mw::PictToolTipText()->isVisible());
    const double xPuntato = pict()->ToUser(QPointF(suPicco)).x();
    EXPECT_NEAR(graph::XMarkerSweep, xPuntato, 0.5);
    EXPECT_NEAR(graph::XMarkerSweep, 800, 2);
    EXPECT_DOUBLE_EQ(graph::FreqPuntoMK, core::g::PuntiSweep[size_t(graph::XMarkerSweep)].FreqMis);

    // The middle button gives the zoom cursor; a notch away halves the window around the
    // frequency under the pointer, one towards the operator gives the whole span back.
    QTest::mouseClick(pict(), Qt::MiddleButton, {}, suPicco);
    ASSERT_EQ(pict()->MousePointer(), platform::VbCustomPointer);
    const double centroMHz = graph::DetFreqDaXLog(float(xPuntato)) / 1e6;
    const size_t ridisegniPrima = finestre.size();
    rotella(suPicco, 120);
    EXPECT_EQ(core::g::StatoZoomSweep.FattoreZoom, 2);
    // One redraw: the scroll bar's new range shifts nothing of its own.
    ASSERT_EQ(finestre.size(), ridisegniPrima + 1);
    const Finestra zoom = finestre.back();
    EXPECT_NEAR(zoom.max - zoom.min, (FreqStopMHz - FreqStartMHz) / 2, 2 * PassoMHz);
    EXPECT_NEAR((zoom.min + zoom.max) / 2, centroMHz, 2 * PassoMHz);
    EXPECT_DOUBLE_EQ(settings::FreqGrafSweep.MinMHz, float(zoom.min));
    EXPECT_DOUBLE_EQ(settings::FreqGrafSweep.MaxMHz, float(zoom.max));
    // Only the peak under the pointer lies in the zoomed window: its diamond moved with it.
    xs = diamanti();
    ASSERT_EQ(xs.size(), 1U);
    EXPECT_NEAR(xs[0], graph::DetXLogFreq(float(freqMisura(800) * 1e6)), 1);

    const size_t ridisegniZoom = finestre.size();
    rotella(suPicco, -120);
    EXPECT_EQ(core::g::StatoZoomSweep.FattoreZoom, 1);
    ASSERT_EQ(finestre.size(), ridisegniZoom + 1);
    EXPECT_NEAR(finestre.back().min, FreqStartMHz, 1e-6);
    EXPECT_NEAR(finestre.back().max, FreqStopMHz, 1e-6);
    xs = diamanti();
    ASSERT_EQ(xs.size(), 3U);
    EXPECT_NEAR(xs[0], 800, 1);

    // A left click on the highest diamond tunes the Analyzer on its peak.
    const double piccoMHz = freqMisura(800);
    auto& par = core::g::ParComuniRec;
    const qsizetype prima = sim.receivedCommands().size();
    QByteArrayList range;
    const auto comandiRange = [&] {
        QByteArrayList trovati;
        for (const QByteArray& comando : sim.receivedCommands().mid(prima))
            if (comando.startsWith("#SAFF"))
                trovati << comando;
        return trovati;
    };
    double start = 0;
    double stop = 0;
    quando(
        [&] {
            return settings::ModoAnMaPronto == True && settings::LoopModoAttivo == True &&
                   tabs()->isEnabled() && !comandiRange().isEmpty();
        },
        [&] {
            start = par.FreqStartAn;
            stop = par.FreqStopAn;
            range = comandiRange();
            clickTab(Archivio);
        });
    QWidget* diamante = graph::mw::LBMultiMK(0);
    ASSERT_NE(diamante, nullptr);
    QTest::mouseClick(diamante, Qt::LeftButton, {}, diamante->rect().center());
    ASSERT_TRUE(QTest::qWaitFor([this] { return tabAttivo(Archivio); }, AttesaMs));

    ASSERT_FALSE(range.isEmpty()) << sim.receivedCommands().mid(prima).join(' ').toStdString();
    EXPECT_LT(start, piccoMHz);
    EXPECT_GT(stop, piccoMHz);
    EXPECT_NEAR((start + stop) / 2, piccoMHz, 1e-6);
    // The receiver is given the same range, in kHz.
    static const QRegularExpression formato(QStringLiteral("^#SAFF([0-9.]+)e3,([0-9.]+)e3"));
    const QRegularExpressionMatch m = formato.match(QString::fromLatin1(range.last()));
    ASSERT_TRUE(m.hasMatch()) << range.last().toStdString();
    EXPECT_NEAR(m.captured(1).toDouble() / 1000, start, 1e-6);
    EXPECT_NEAR(m.captured(2).toDouble() / 1000, stop, 1e-6);
}

} // namespace
} // namespace sweep
