// A click on a peak symbol of the real main window: the mode it opens takes the panel's own
// limit, factor and low-noise selections, not the copy that a plain tab change restores.

#include "core/globals.h"
#include "core/panel_files.h"
#include "graph/install_calls.h"
#include "graph/peak_ranking.h"
#include "graph/peak_symbols.h"
#include "graph/scale.h"
#include "graph/sweep_frame.h"
#include "graph/sweep_points.h"
#include "graph/tests/picture_pixels.h"
#include "settings/controls/lisn_helpers.h"
#include "settings/main_window_controls.h"
#include "settings/rules/sweep_detectors.h"

#include <QAction>
#include <QTest>
#include <gtest/gtest.h>

namespace {

/// The real window on the Sweeps Archive tab, 1 to 1000 MHz framed, one stored measure with a
/// Peak symbol at x 500; the working panel holds limit "FILE", the copy limit "COPY".
class PeakSymbolWindow : public graph::testing::MainPictTest {
protected:
    void beforeWindow() override { graph::InstallCalls(); }
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(MainPictTest::SetUp());
        form->resize(1400, 900);
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        graph::NPuntiGraf = 1000;
        graph::DisegnaScalaGrafSweep(1e6f, 1e9f, pict);
        settings::FreqGrafSweep.MinMHz = 1;
        settings::FreqGrafSweep.MaxMHz = 1000;
        settings::DetVisSweep = {1, 0, 0, 0, 0, 0};
        core::g::SelArchivioTab = {1};
        core::g::ParComuniRec.SimboliPicchi = core::True;
        QAction* menu = settings::mw::MNUSymbolOnPeaks();
        menu->setEnabled(true);
        menu->setChecked(true);

        const double mhz = graph::DetFreqDaXLog(500) / 1e6;
        for (auto& p : core::g::PuntiSweep)
            graph::AzzeraPuntoSweep(p);
        graph::SweepPointRec& p = core::g::PuntiSweep[500];
        p.LivDet[0] = 5000;
        p.Freq = p.FreqMis = mhz;
        p.XMis = 500;
        p.RangeMis = 0;
        auto& riga = core::g::ScanTabRec.RigheScanTab[0];
        riga.FreqStartRiga = 1;
        riga.FreqStopRiga = 1000;
        riga.FreqStepRiga = 0.01f;
        graph::PiccoSweepRec picco;
        picco.X = 500;
        picco.Freq = mhz;
        picco.LivDet.fill(graph::LivelloAssente);
        picco.LivDet[0] = 5000;
        core::g::ListaPicchiSweep = {picco};
        graph::VisualizzaSimboliPicchi();

        core::g::ParComuniRec.NomeLimit[0] = "FILE";
        core::g::ParComuniRec.LimitOn[0] = 1;
        core::SalvaFileEAM(pannello());
        core::g::ParComuniCopia.NomeLimit[0] = "COPY";
        core::g::ParComuniCopia.LimitOn[0] = 0;
    }
    void TearDown() override {
        graph::ResettaSimboliPicchi();
        core::g::PuntiSweep.clear();
        core::g::ListaPicchiSweep.clear();
        core::g::SelArchivioTab.clear();
        settings::DetVisSweep = {};
        settings::OrigineCattura = settings::OrigineNormale;
        MainPictTest::TearDown();
    }
    QString pannello() const { return core::g::DirBase + "Panels/Untitled.EAM"; }
};

TEST_F(PeakSymbolWindow, TheModeOpenedFromASymbolKeepsThePanelsOwnSelections) {
    const auto simboli = graph::SimboliDet(0);
    ASSERT_EQ(simboli.size(), 1u);
    QTest::mouseClick(simboli[0], Qt::LeftButton);
    ASSERT_EQ(form->SSTabMode()->currentIndex(), core::mainwin::TabAnalyzer);
    EXPECT_EQ(core::g::ConservaSelCopia, core::False);
    core::CaricaFileEAM(pannello());
    EXPECT_TRUE(core::g::ParComuniRec.NomeLimit[0].startsWith("FILE"));
    EXPECT_EQ(core::g::ParComuniRec.LimitOn[0], 1);

    // A plain change to the Analyzer tab does take the copy's selections.
    form->SSTabMode()->setCurrentIndex(core::mainwin::TabSweepsArchive);
    settings::OrigineCattura = settings::OrigineNormale;
    form->SSTabMode()->setCurrentIndex(core::mainwin::TabAnalyzer);
    EXPECT_EQ(core::g::ConservaSelCopia, core::True);
    core::g::CopiaOperatorePresa = true;
    core::CaricaFileEAM(pannello());
    EXPECT_TRUE(core::g::ParComuniRec.NomeLimit[0].startsWith("COPY"));
}

} // namespace
