// The multi-marker list the table editor feeds from its working list, and what the graph hands
// the editor: the detector column and the sample offset of the level axis.

#include "core/globals.h"
#include "graph/install_calls.h"
#include "graph/multi_marker_tab.h"
#include "graph/scale.h"
#include "link/vocabulary.h"
#include "tables/editor/editor_calls.h"
#include "tables/sweep_points_vis.h"

#include <gtest/gtest.h>
#include <initializer_list>

namespace {

using graph::PeakMKRec;
constexpr int16_t Nessuno = tables::LivelloSweepAssente;

tables::PuntoSweepVisRec punto(double mhz, int16_t colonna, int16_t livello, int16_t mast = 0,
                               int16_t angolo = 0) {
    tables::PuntoSweepVisRec p;
    p.Frequenza = mhz;
    p.Livelli[static_cast<size_t>(colonna)] = livello;
    p.AltezzaMast = mast;
    p.AngoloTavola = angolo;
    return p;
}

class MultiMarkerTab : public ::testing::Test {
protected:
    void SetUp() override { core::g::Reset(); }
    void TearDown() override {
        core::g::PuntiSweepVis.clear();
        ++core::g::RevisionePuntiSweepVis;
        core::g::MultiMKTab = {};
        rxlink::OffsetUnitaRx.OffsetTotale = 0;
        core::g::Reset();
    }
    static void sweep(std::vector<tables::PuntoSweepVisRec> punti) {
        core::g::PuntiSweepVis = std::move(punti);
        ++core::g::RevisionePuntiSweepVis;
    }
    static void lista(std::initializer_list<double> frequenze) {
        core::g::FreqTabMTRec = {};
        size_t k = 0;
        for (double f : frequenze)
            core::g::FreqTabMTRec.Voci[k++].Frequenza = f;
    }
};

TEST_F(MultiMarkerTab, EachListedFrequencyTakesTheFirstPointWithALevelInTheColumn) {
    sweep({
        punto(100, 2, -4000, 150, 90),
        punto(100, 1, -3000), // another column: no level in column 2
        punto(200, 1, -1000),
        punto(200, 2, -2500, 300, 270),
        punto(200, 2, -2000), // a later point of the same frequency loses
        punto(300, 2, -1500),
    });
    core::g::ParComuniRec.ColonnaDetMultiMK = 2;
    // 300 MHz is absent from the list; a gap in the list is skipped; 100.000001 MHz is 100 MHz
    // as a single.
    lista({200, 0, 100.000001, 150});
    graph::CompilaMultiMKDaTabFreq();
    const std::vector<PeakMKRec> attesi = {
        {200, -2500, 0, 300, 270},
        {100.000001, -4000, 0, 150, 90},
        {150, Nessuno, 0, 0, 0},
    };
    EXPECT_EQ(core::g::MultiMKTab.PicchiMK, attesi);
    EXPECT_EQ(core::g::MultiMKTab.FlagLivVuotoMK, core::True) << "150 MHz has no level";

    // Rebuilt for another column and list: the flag falls when every frequency has a level.
    core::g::ParComuniRec.ColonnaDetMultiMK = 1;
    lista({200, 100});
    graph::CompilaMultiMKDaTabFreq();
    const std::vector<PeakMKRec> colonna1 = {{200, -1000, 0, 0, 0}, {100, -3000, 0, 0, 0}};
    EXPECT_EQ(core::g::MultiMKTab.PicchiMK, colonna1);
    EXPECT_EQ(core::g::MultiMKTab.FlagLivVuotoMK, core::False);
}

TEST_F(MultiMarkerTab, WithoutAStoredSweepEveryFrequencyLacksALevel) {
    sweep({});
    lista({100});
    graph::CompilaMultiMKDaTabFreq();
    ASSERT_EQ(core::g::MultiMKTab.PicchiMK.size(), 1U);
    EXPECT_EQ(core::g::MultiMKTab.PicchiMK[0].Liv, Nessuno);
    EXPECT_EQ(core::g::MultiMKTab.FlagLivVuotoMK, core::True);
    // An empty list leaves an empty readout and no flag.
    lista({});
    graph::CompilaMultiMKDaTabFreq();
    EXPECT_TRUE(core::g::MultiMKTab.PicchiMK.empty());
    EXPECT_EQ(core::g::MultiMKTab.FlagLivVuotoMK, core::False);
}

TEST_F(MultiMarkerTab, TheEditorReadsTheColumnAndTheSampleOffsetFromTheGraph) {
    graph::InstallCalls();
    const tables::EditorCalls& calls = tables::editorCalls();
    ASSERT_TRUE(calls.OffsetCampioniGraf && calls.ColonnaDetMultiMKTab &&
                calls.CompilaMultiMKDaTabFreq);
    struct Caso {
        float offsetDb;
        float campioni;
    };
    // dBuV, dBm, dBuA, dBuA/m, dBpW, dBpT.
    for (const Caso& c : {Caso{0, -10700},
                          {-107, 0},
                          {-34, -7300},
                          {-51.5F, -5550},
                          {-17, -9000},
                          {-49.5F, -5750}}) {
        rxlink::OffsetUnitaRx.OffsetTotale = c.offsetDb;
        graph::ImpOffsetAsseLiv();
        EXPECT_EQ(calls.OffsetCampioniGraf(), c.campioni) << c.offsetDb;
    }
    // A column from a damaged state is kept inside the six detectors, for the lookup too.
    for (const auto& [stored, read] : {std::pair{3, 3}, {9, 5}, {-2, 0}}) {
        core::g::ParComuniRec.ColonnaDetMultiMK = int16_t(stored);
        EXPECT_EQ(calls.ColonnaDetMultiMKTab(), read) << stored;
    }
    sweep({punto(100, 5, -4000)});
    lista({100});
    core::g::ParComuniRec.ColonnaDetMultiMK = 9;
    calls.CompilaMultiMKDaTabFreq();
    ASSERT_EQ(core::g::MultiMKTab.PicchiMK.size(), 1U);
    EXPECT_EQ(core::g::MultiMKTab.PicchiMK[0].Liv, -4000);
}

} // namespace
