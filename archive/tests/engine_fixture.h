#pragma once

// The stored-sweep engine on the real main window, offscreen: a measure folder written byte by
// byte, its scan table in the live records as the header load leaves it, the empty frame drawn
// for the span, and every segment the engine draws recorded.

#include "archive/engine/engine.h"
#include "archive/engine/trace_drawing.h"
#include "archive/tests/stored_files_writer.h"
#include "core/command_line.h"
#include "core/globals.h"
#include "graph/main_window_controls.h"
#include "graph/marker_controls.h"
#include "graph/marker_readout.h"
#include "graph/peak_ranking.h"
#include "graph/scale.h"
#include "graph/sweep_frame.h"
#include "graph/sweep_points.h"
#include "graph/sweep_zoom.h"
#include "platform/xp_check.h"
#include "scantab/rows.h"
#include "settings/main_window_state.h"
#include "settings/rules/sweep_detectors.h"
#include "shell/tests/main_window_fixture.h"
#include "tables/sweep_points_vis.h"

#include <QStringList>
#include <cmath>
#include <gtest/gtest.h>
#include <vector>

namespace archive::testing {

struct Segmento {
    double x1;
    int16_t l1;
    double x2;
    int16_t l2;
    int32_t colore;
    bool operator==(const Segmento&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const Segmento& s) {
    return os << "(" << s.x1 << "," << s.l1 << ")-(" << s.x2 << "," << s.l2 << ") c" << s.colore;
}

class Registratore final : public TracciatoreArchivio {
public:
    void Segmento(double x1, int16_t l1, double x2, int16_t l2, int32_t colore) override {
        segmenti.push_back({x1, l1, x2, l2, colore});
    }
    /// The segments of one colour, in drawing order.
    std::vector<testing::Segmento> DiColore(int32_t colore) const {
        std::vector<testing::Segmento> s;
        for (const testing::Segmento& x : segmenti)
            if (x.colore == colore)
                s.push_back(x);
        return s;
    }
    std::vector<testing::Segmento> segmenti;
};

/// Colours of the detectors' traces: first set 10 + d, second set 20 + d.
inline int32_t ColoreRif(int d) {
    return 10 + d;
}
inline int32_t ColoreConfronto(int d) {
    return 20 + d;
}

class EngineTest : public shell::testing::MainFormTest {
protected:
    void SetUp() override {
        MainFormTest::SetUp();
        form->show();
        // As the main window's load leaves it.
        graph::NPuntiGraf = 1000;
        core::g::ParStandRec.NomeMisura = QStringLiteral("M.EST");
        for (int d = 0; d < 12; ++d) {
            core::g::ParStandRec.ColoreDetRif[size_t(d)] = ColoreRif(d % 6) + (d / 6) * 100;
            core::g::ParStandRec.ColoreDetConfronto[size_t(d)] =
                ColoreConfronto(d % 6) + (d / 6) * 100;
        }
        scantab::AzzeraScanTab();
        settings::DetMisuraSweep = {1, 0, 0, 1, 0, 0};
        settings::DetVisSweep = settings::DetMisuraSweep;
        for (int d = 0; d < 6; ++d)
            if (XPCheck* box = graph::mw::CHKDetector(d))
                box->setChecked(settings::DetMisuraSweep[size_t(d)] == 1);
        core::g::MultiMKTab.DetPicchiSel = 0;
        core::ImpostaRigaComando({});
        ImpostaTracciatoreArchivio(&registro);
    }
    void TearDown() override {
        ImpostaTracciatoreArchivio(nullptr);
        core::ImpostaRigaComando({});
        MainFormTest::TearDown();
    }

    QString cartella() const { return core::g::DirBase + QStringLiteral("Sweep/M/"); }
    QString base() const { return cartella() + QStringLiteral("M"); }

    core::ScanTabRangeRec& riga(int r, double start, double stop, double step) {
        core::ScanTabRangeRec& t = core::g::ScanTabRec.RigheScanTab[size_t(r)];
        t.FreqStartRiga = start;
        t.FreqStopRiga = stop;
        t.FreqStepRiga = step;
        return t;
    }

    /// The empty frame for min..max MHz, as the archive draws it before the engine runs.
    void cornice(float min, float max) {
        settings::FreqGrafSweep = {max, min, max, min};
        graph::DisegnaScalaGrafSweep(min * 1e6f, max * 1e6f, graph::mw::MainPict());
        ASSERT_GT(core::g::PuntiSweep.size(), 100u);
    }

    void disegna(int16_t confronto = 0) {
        registro.segmenti.clear();
        VisualizzaFileRisultati(base(), QString(), false, false, confronto);
    }

public:
    /// The column of the log axis at f MHz, as the frame set it.
    static int16_t col(double f) { return graph::DetXLogFreq(float(f * 1e6)); }
    /// A stored level in the display unit.
    static int16_t lev(int16_t l) {
        return int16_t(std::lround(double(l) - double(core::g::ScalaGrafRec.OffsetCampioni)));
    }
    static int ultima() { return int(core::g::PuntiSweep.size()) - 1; }

    static int vociUsate() {
        int n = 0;
        for (const graph::PiccoSweepRec& p : core::g::ListaPicchiSweep)
            n += p.Freq != 0 ? 1 : 0;
        return n;
    }

protected:
    Registratore registro;
};

} // namespace archive::testing
