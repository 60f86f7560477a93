/*
 * Builds a small window holding just the controls that the marker code finds by name, so tests can
 * run that code without the real main window. Setup resets the globals, creates and names the
 * controls, registers the window, and then fills both point tables with cleared points. Tests put
 * measured points into a table with the helper and look at the picture, the readout box and the
 * marker globals. Those globals outlive a test, so setup and teardown both reset state.
 */
#pragma once

// A bare registered window with the sweep view's marker controls on a `MainPict` of x 0..1000
// and levels 0..100 dB, and a clean marker state.

#include "core/globals.h"
#include "core/testing/registered_window.h"
#include "graph/marker_controls.h"
#include "graph/marker_readout.h"
#include "graph/scale.h"
#include "graph/sweep_points.h"
#include "link/vocabulary.h"
#include "platform/picture_box.h"
#include "platform/xp_check.h"
#include "platform/xp_combo.h"
#include "settings/rules/sweep_detectors.h"
#include "shell/main_controls.h"
#include "tables/editor/editor_window.h"

#include <QTabWidget>
#include <gtest/gtest.h>
#include <memory>

namespace graph::testing {

class BareMarkerWindow : public ::testing::Test {
protected:
    void SetUp() override {
        core::g::Reset();
        NPuntiGraf = 1000;
        // The level bounds match the picture's Scale below, so a level of 5000 (50 dB) falls
        // halfway up.
        auto& s = core::g::ScalaGrafRec;
        s.OffsetCampioni = 0;
        s.Ymin = 0;
        s.Ymax = 10000;
        window = std::make_unique<core::testing::RegisteredWindow>();
        window->resize(1100, 700);
        auto* tabs = shell::NameControl(new QTabWidget(window.get()), "SSTabMode");
        // The first tab added becomes the current one, so tests start on the archive view.
        for (const char* t : {"Sweeps Archive", "Sweep", "Analyzer", "Manual", "Click"})
            tabs->addTab(new QWidget, QString::fromLatin1(t));
        tabs->setGeometry(0, 0, 1100, 30);
        pict = shell::NameControl(new platform::PictureBox(window.get()), "MainPict");
        pict->setGeometry(0, 40, 1000, 500);
        pict->SetAutoRedraw(true);
        pict->Scale(0, 10000, 1000, 0);
        for (int i = 0; i < NumLBMultiMK; ++i)
            shell::NameControl(new DiamondLabel(pict), "LBMultiMK", i)->setGeometry(0, 0, 10, 10);
        // A child of the picture, so its position is relative to the graph and not to the window.
        box = shell::NameControl(new platform::PictureBox(pict), "PictToolTipText");
        box->setGeometry(100, 50, 220, 80);
        box->SetAutoRedraw(true);
        box->SetBackColor(0xFFFFFF);
        for (int i = 0; i < 12; ++i) {
            // Hidden explicitly, because showing the window would otherwise show these lines as
            // well.
            shell::NameControl(new MarkerLine(pict), "LineMarkerSweep", i)->hide();
            shell::NameControl(new MarkerLine(box), "LineDet", i)->hide();
        }
        for (int i = 0; i < 6; ++i)
            shell::NameControl(new MarkerLine(box), "LineBorderTTT", i);
        // Check box i takes the name of detector i, and the combo below lists the same table in
        // the same order, so one index serves both.
        for (int i = 0; i < 6; ++i)
            shell::NameControl(new XPCheck(rxlink::TabNomiDet[size_t(i)].Nome, window.get()),
                               "CHKDetector", i);
        combo = shell::NameControl(new XPCombo(window.get()), "CBXDetectorMeasSweep");
        for (const auto& d : rxlink::TabNomiDet)
            combo->addItem(d.Nome);
        highest = shell::NameControl(new XPCheck(window.get()), "CHKShowHighestPeaks");
        shell::NameControl(new XPCheck(window.get()), "CHKLock");
        // Registered once every control has its name, and shown afterwards so that visibility
        // checks on the children can succeed.
        core::mainwin::Register(window.get());
        window->show();
        // One point for each x from 0 to 1000, hence NPuntiGraf + 1. The loops below then clear
        // every point, so none counts as measured.
        core::g::PuntiSweep.assign(1001, SweepPointRec{});
        core::g::PuntiSweep2.assign(1001, SweepPointRec{});
        for (auto& p : core::g::PuntiSweep)
            AzzeraPuntoSweep(p);
        for (auto& p : core::g::PuntiSweep2)
            AzzeraPuntoSweep(p);
        core::g::MultiMKTab = {};
        settings::DetVisSweep = {};
        settings::DetMisuraSweep = {};
        // Read after setGeometry, since it takes the picture's final height.
        RefAltezzaGraf = float(pict->HeightTwips());
        XMarkerSweep = 0;
        YFineBloccoTTT = 0;
        OffsetLineaTTT = 0;
        TipoNodoMTSel = 0;
        SottoTipoNodoMTSel = 0;
    }
    void TearDown() override {
        // Destroys the window and its child controls first, while the tables they display still
        // exist.
        window.reset();
        core::g::PuntiSweep.clear();
        core::g::PuntiSweep2.clear();
        core::g::MultiMKTab = {};
        core::g::FlagEditorTabAperto = false;
        core::g::ConfrontoAttivo = 0;
        core::g::Reset();
    }

    /// A measured point at x with levels by detector (-20000 none).
    static void punto(std::vector<SweepPointRec>& t, int x, std::array<int16_t, 6> livelli,
                      double mhz, int16_t mast = -20000, int16_t table = -20000) {
        // The index is not checked: x must lie within the table, 0 to 1000 here.
        SweepPointRec& p = t[size_t(x)];
        p.LivDet = livelli;
        p.FreqMis = mhz;
        p.Freq = mhz;
        // The point names itself as its measured position, so it counts as measured there and not
        // as spread from a neighbour.
        p.XMis = int16_t(x);
        p.PosMast = mast;
        p.PosTable = table;
    }

    std::unique_ptr<core::testing::RegisteredWindow> window;
    // These pointers do not own anything: the controls belong to the window through their Qt
    // parents and are gone once it is reset.
    platform::PictureBox* pict = nullptr;
    platform::PictureBox* box = nullptr;
    XPCombo* combo = nullptr;
    XPCheck* highest = nullptr;
};

} // namespace graph::testing
