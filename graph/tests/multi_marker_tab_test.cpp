// The multi-marker list as the table editor feeds it, and what the graph hands the editor: the
// detector column and the sample offset of the level axis.

#include "graph/install_calls.h"
#include "graph/multi_marker_tab.h"
#include "graph/tests/absent_level.h"
#include "graph/tests/sweep_marker_window.h"
#include "link/vocabulary.h"
#include "tables/editor/editor_calls.h"

#include <initializer_list>

namespace {

using graph::PeakMKRec;
using graph::testing::N;

class MultiMarkerTab : public graph::testing::BareMarkerWindow {
protected:
    void TearDown() override {
        rxlink::OffsetUnitaRx.OffsetTotale = 0;
        BareMarkerWindow::TearDown();
    }
    static void lista(std::initializer_list<double> frequenze) {
        core::g::FreqTabMTRec = {};
        size_t k = 0;
        for (double f : frequenze)
            core::g::FreqTabMTRec.Voci[k++].Frequenza = f;
    }
};

TEST_F(MultiMarkerTab, ListedFrequenciesMatchPointsExactlyAndInAscendingOrder) {
    punto(core::g::PuntiSweep, 100, {N, N, -4000, N, N, N}, 100, 150, 90);
    punto(core::g::PuntiSweep, 200, {N, N, -2500, N, N, N}, 200, 300, 270);
    punto(core::g::PuntiSweep, 300, {N, N, -1500, N, N, N}, 300);
    core::g::ParComuniRec.ColonnaDetMultiMK = 2;
    core::g::FlagEditorTabAperto = true;
    // 100.000001 MHz is no point's frequency; 100 after 200 lies behind the search; the list
    // ends at its first zero.
    lista({100.000001, 200, 100, 300, 0, 100});
    graph::CompilaMultiMKDaTabFreq();
    const auto& picchi = core::g::MultiMKTab.PicchiMK;
    ASSERT_EQ(picchi.size(), 501U);
    EXPECT_EQ(picchi[0], (PeakMKRec{200, -2500, 200, 300, 270}));
    EXPECT_EQ(picchi[1], (PeakMKRec{300, -1500, 300, N, N}));
    EXPECT_EQ(picchi[2], PeakMKRec{});
    EXPECT_EQ(core::g::MultiMKTab.FlagLivVuotoMK, 0);
    EXPECT_FALSE(graph::mw::LBMultiMK(1)->isHidden());
    EXPECT_TRUE(graph::mw::LBMultiMK(2)->isHidden());

    // Without a linked list nothing is rebuilt.
    core::g::FlagEditorTabAperto = false;
    lista({100});
    graph::CompilaMultiMKDaTabFreq();
    EXPECT_EQ(picchi[0].Freq, 200);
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
    punto(core::g::PuntiSweep, 100, {N, N, N, N, N, -4000}, 100);
    core::g::FlagEditorTabAperto = true;
    lista({100});
    core::g::ParComuniRec.ColonnaDetMultiMK = 9;
    calls.CompilaMultiMKDaTabFreq();
    EXPECT_EQ(core::g::MultiMKTab.PicchiMK[0].Liv, -4000);
}

} // namespace
