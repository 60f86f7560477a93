// The multi-marker list on a bare window: the highest peaks of the chosen detector labelled at
// their x and level, the frequency list that replaces them, and the detector boxes.

#include "graph/multi_marker_list.h"
#include "graph/multi_marker_tab.h"
#include "graph/picture_labels.h"
#include "graph/tests/absent_level.h"
#include "graph/tests/sweep_marker_window.h"

#include <QDir>
#include <QTemporaryDir>
#include <cmath>
#include <initializer_list>

namespace {

using graph::PeakMKRec;
using graph::testing::N;

class MultiMarkerList : public graph::testing::BareMarkerWindow {
protected:
    /// A trace in column c over x 100..900 at 20 dB with triangular peaks (x, level): each
    /// falls 1 dB per point, so two peaks 30 points apart are separated by a fall of more
    /// than 5 dB.
    void traccia(int c, std::initializer_list<std::pair<int, int>> picchi, int fondo = 2000) {
        for (int x = 100; x <= 900; ++x) {
            int livello = fondo;
            for (const auto& [px, pl] : picchi)
                livello = std::max(livello, pl - 100 * std::abs(x - px));
            std::array<int16_t, 6> l{N, N, N, N, N, N};
            l[size_t(c)] = int16_t(livello);
            punto(core::g::PuntiSweep, x, l, 10.0 + x, int16_t(x), int16_t(-x));
        }
    }
    /// Peak list mode with detector d chosen and shown.
    void scegli(int d) {
        combo->setCurrentText(rxlink::TabNomiDet[size_t(d)].Nome);
        graph::mw::CHKDetector(d)->setChecked(true);
        highest->setChecked(true);
    }
    std::vector<int> xVisibili() const {
        std::vector<int> xs;
        for (int i = 0; i < graph::NumLBMultiMK; ++i) {
            const auto* l = graph::mw::LBMultiMK(i);
            if (!l->isHidden())
                xs.push_back(int(std::lround(graph::LabelLeft(l) + graph::LabelWidth(l) / 2)));
        }
        return xs;
    }
};

TEST_F(MultiMarkerList, TheHighestPeaksOfTheChosenDetectorAreLabelledAtTheirPointAndLevel) {
    core::g::ParStandRec.ColoreDetRif[2] = 0x00FF00;
    traccia(2, {{800, 5000}, {500, 7000}, {200, 6000}});
    core::g::ParComuniRec.NumeroPicchi = 2;
    scegli(2);
    graph::AggiornaLBMultiMK(1);

    EXPECT_EQ(core::g::ParComuniRec.ColonnaDetMultiMK, 2);
    EXPECT_EQ(core::g::MultiMKTab.ValMKSel, -1);
    const auto& picchi = core::g::MultiMKTab.PicchiMK;
    ASSERT_EQ(picchi.size(), 501U);
    EXPECT_EQ(picchi[0], (PeakMKRec{510, 7000, 500, 500, -500}));
    EXPECT_EQ(picchi[1], (PeakMKRec{210, 6000, 200, 200, -200}));
    EXPECT_EQ(picchi[2], (PeakMKRec{810, 5000, 800, 800, -800}));
    EXPECT_EQ(picchi[3].Liv, N);
    EXPECT_EQ(xVisibili(), (std::vector<int>{500, 200}));

    // The label's lower edge sits on the level, in the detector's trace colour.
    const auto* l = graph::mw::LBMultiMK(0);
    EXPECT_NEAR(graph::LabelTop(l) - graph::LabelHeight(l), 7000, graph::LabelHeight(l) / 2);
    EXPECT_EQ(l->ForeColor(), 0x00FF00);
}

TEST_F(MultiMarkerList, PeakSearchEdges) {
    struct Caso {
        const char* nome;
        std::initializer_list<std::pair<int, int>> picchi;
        int16_t count;
        int16_t atteso;
        std::vector<int> xs;
    };
    const Caso casi[] = {
        // A flat trace has no fall: its maximum, met first from the top, is the one entry.
        {"flat", {}, 5, 1, {900}},
        // Of two equal peaks the one at the higher frequency comes first.
        {"equal", {{300, 6000}, {700, 6000}}, 1, 1, {700}},
        {"more asked than found", {{300, 6000}, {700, 5000}}, 10, 2, {300, 700}},
        {"none asked", {{300, 6000}}, 0, 0, {}},
        // The empty points below the trace count as its fall: a rise at its low end is a peak.
        {"low end", {{700, 6000}, {100, 9000}}, 5, 2, {100, 700}},
    };
    for (const Caso& c : casi) {
        for (auto& p : core::g::PuntiSweep)
            graph::AzzeraPuntoSweep(p);
        traccia(1, c.picchi);
        core::g::ParComuniRec.NumeroPicchi = c.count;
        scegli(1);
        graph::AggiornaLBMultiMK(1);
        EXPECT_EQ(graph::CompilaMultiMKDaPicchi(c.count), c.atteso) << c.nome;
        graph::PosizionaLBMultiMK(c.atteso);
        EXPECT_EQ(xVisibili(), c.xs) << c.nome;
    }
}

TEST_F(MultiMarkerList, ABadTableGivesAnEmptyListNotACrash) {
    core::g::PuntiSweep.clear();
    EXPECT_EQ(graph::CompilaMultiMKDaPicchi(5), 0);
    EXPECT_EQ(core::g::MultiMKTab.PicchiMK.size(), 501U);
    // Every other point measured alone: each stands as a peak of its own.
    core::g::PuntiSweep.assign(1001, graph::SweepPointRec{});
    for (auto& p : core::g::PuntiSweep) {
        graph::AzzeraPuntoSweep(p);
        p.FreqMis = 1;
    }
    for (int x = 1; x < 1000; x += 2)
        core::g::PuntiSweep[size_t(x)].LivDet[0] = int16_t(x);
    EXPECT_EQ(graph::CompilaMultiMKDaPicchi(600), 500);
    EXPECT_EQ(core::g::MultiMKTab.PicchiMK.size(), 501U);
}

TEST_F(MultiMarkerList, ALinkedFrequencyListReplacesThePeaks) {
    traccia(2, {{500, 7000}, {200, 6000}});
    scegli(2);
    core::g::ParComuniRec.NumeroPicchi = 2;
    core::g::FlagEditorTabAperto = true;
    core::g::FreqTabMTRec = {};
    core::g::FreqTabMTRec.Voci[0].Frequenza = 160;   // x 150
    core::g::FreqTabMTRec.Voci[1].Frequenza = 160.5; // no point carries it: skipped
    core::g::FreqTabMTRec.Voci[2].Frequenza = 710;   // x 700
    graph::AggiornaLBMultiMK(1);
    EXPECT_EQ(xVisibili(), (std::vector<int>{150, 700}));
    EXPECT_EQ(core::g::MultiMKTab.PicchiMK[1], (PeakMKRec{710, 2000, 700, 700, -700}));
    EXPECT_EQ(core::g::MultiMKTab.PicchiMK[2], PeakMKRec{}) << "cleared, Liv 0";

    // A listed point without a level in the column raises the flag and shows no labels (the
    // frequency mode reads column 0, where this trace has none).
    graph::AggiornaLBMultiMK(0);
    EXPECT_EQ(core::g::MultiMKTab.FlagLivVuotoMK, core::True);
    EXPECT_TRUE(xVisibili().empty());

    // Without the link the frequency mode only hides the labels.
    core::g::FlagEditorTabAperto = false;
    graph::AggiornaLBMultiMK(1);
    graph::AggiornaLBMultiMK(0);
    EXPECT_TRUE(xVisibili().empty());
}

TEST_F(MultiMarkerList, TheColumnIsTheCheckedBoxNamedByTheCombo) {
    combo->setCurrentText("Avg");
    EXPECT_EQ(graph::TrovaColonnaDetMultiMK(1), 0) << "Avg not checked";
    graph::mw::CHKDetector(3)->setChecked(true);
    EXPECT_EQ(graph::TrovaColonnaDetMultiMK(1), 3);
    EXPECT_EQ(graph::TrovaColonnaDetMultiMK(0), 0) << "frequency mode";
}

TEST_F(MultiMarkerList, TheLastCheckedDetectorCannotBeSwitchedOff) {
    QTemporaryDir dir;
    core::g::DirBase = dir.path() + "/";
    ASSERT_TRUE(QDir().mkpath(dir.path() + "/Panels"));
    graph::CollegaControlliMultiMK();
    for (int i = 0; i < 6; ++i)
        graph::mw::CHKDetector(i)->setEnabled(i == 1 || i == 4);
    graph::mw::CHKDetector(4)->setChecked(true);
    EXPECT_EQ(settings::DetVisSweep[4], 1);
    // Unchecking the only checked box checks the next enabled one instead.
    graph::mw::CHKDetector(4)->setChecked(false);
    EXPECT_TRUE(graph::mw::CHKDetector(1)->isChecked());
    EXPECT_EQ(settings::DetVisSweep, (std::array<int16_t, 6>{0, 1, 0, 0, 0, 0}));
    EXPECT_EQ(core::g::ParComuniRec.ColonnaDetMultiMK, 1);
    // With one enabled box, unchecking it is undone.
    graph::mw::CHKDetector(4)->setEnabled(false);
    graph::mw::CHKDetector(1)->setChecked(false);
    EXPECT_TRUE(graph::mw::CHKDetector(1)->isChecked());
}

} // namespace
