// The highest peaks on the real main window's Sweeps Archive view: the count and the check
// that show them with the detector choice and the "File Table" button, the frequency table
// built from them beside the graph, and that table following the count and the detectors.

#include "core/globals.h"
#include "core/load_save_rec.h"
#include "core/number_text.h"
#include "graph/install_calls.h"
#include "graph/main_window_controls.h"
#include "graph/marker_controls.h"
#include "graph/marker_readout.h"
#include "graph/multi_marker_list.h"
#include "graph/peak_controls.h"
#include "graph/peak_symbols.h"
#include "graph/scale.h"
#include "graph/sweep_frame.h"
#include "graph/sweep_points.h"
#include "graph/sweep_view_controls.h"
#include "graph/tests/absent_level.h"
#include "graph/tests/picture_pixels.h"
#include "link/vocabulary.h"
#include "platform/flex_grid.h"
#include "platform/picture_box.h"
#include "platform/xp_controls.h"
#include "settings/rules/sweep_detectors.h"
#include "tables/editor/editor_window.h"
#include "tables/editor/frm_table_lim_fac_ft.h"
#include "tables/editor/grid_display.h"
#include "tables/editor/open_editor.h"
#include "tables/install_calls.h"
#include "tables/main_window_controls.h"

#include <QAction>
#include <QMenu>
#include <QTest>
#include <gtest/gtest.h>
#include <vector>

namespace {

using graph::testing::N;

/// The frequency (MHz) at x of the sweep view framed 1 to 1000 MHz.
double mhz(int x) {
    return graph::DetFreqDaXLog(float(x)) / 1e6;
}

/// The real window on the Sweeps Archive tab over one stored measure of Peak and QPeak: Peak a
/// floor of 10 dB with peaks at x 200 (40 dB), 500 (60 dB) and 800 (50 dB); QPeak the floor,
/// no level at x 500, and peaks at x 300 (55 dB) and 700 (45 dB). The archive has offered the
/// peak tools for it.
class HighestPeaksWindow : public graph::testing::MainPictTest {
protected:
    void beforeWindow() override {
        tables::InstallCalls();
        graph::InstallCalls();
    }
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(MainPictTest::SetUp());
        form->resize(1400, 900);
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        ASSERT_EQ(core::mainwin::CurrentTab(), core::mainwin::TabSweepsArchive);
        core::g::ParStandRec.ColoreDetRif[0] = graph::testing::Rosso;
        graph::NPuntiGraf = 1000;
        settings::DetVisSweep = {1, 1, 0, 0, 0, 0};
        settings::DetMisuraSweep = settings::DetVisSweep;
        core::g::SelArchivioTab = {0, 1};
        core::g::ScanTabRec.RigheScanTab[0].FreqStartRiga = 1;
        core::g::ScanTabRec.RigheScanTab[0].FreqStopRiga = 1000;
        graph::DisegnaScalaGrafSweep(1e6f, 1e9f, pict);
        auto& punti = core::g::PuntiSweep;
        for (int x = 0; x < int(punti.size()); ++x) {
            graph::SweepPointRec& p = punti[size_t(x)];
            graph::AzzeraPuntoSweep(p);
            p.LivDet[0] = p.LivDet[1] = 1000;
            p.Freq = p.FreqMis = mhz(x);
            p.XMis = int16_t(x);
        }
        punti[200].LivDet[0] = 4000;
        punti[500].LivDet[0] = 6000;
        punti[800].LivDet[0] = 5000;
        punti[300].LivDet[1] = 5500;
        punti[700].LivDet[1] = 4500;
        punti[500].LivDet[1] = N;
        for (int d : {0, 1}) {
            XPCheck* box = graph::mw::CHKDetector(d);
            box->setBlocked(true);
            box->setText(rxlink::TabNomiDet[size_t(d)].Nome);
            box->setEnabled(true);
            box->setChecked(true);
            box->setBlocked(false);
        }
        XPCombo* det = combo();
        det->setBlocked(true);
        det->addItems({"Peak", "QPeak"});
        det->setCurrentIndex(0);
        det->setBlocked(false);
        // Before any measure is shown the button is not usable.
        ASSERT_FALSE(fileTable()->isEnabled());
        graph::AbilitaControlliPicchi(*form, true, false);
        for (QWidget* w = conteggio(); w != nullptr && w != form.get(); w = w->parentWidget())
            w->show();
        graph::mw::FRMMultiMarker()->show();
    }
    void TearDown() override {
        if (tables::FrmTableLimFacFT* aperto = tables::EditorAperto())
            tables::ChiudiEditorDaCodice(*aperto);
        QTest::qWait(1);
        core::g::PuntiSweep.clear();
        core::g::MultiMKTab = {};
        core::g::SelArchivioTab.clear();
        settings::DetVisSweep = {};
        settings::DetMisuraSweep = {};
        MainPictTest::TearDown();
    }

    static XPCheck* picchi() { return tables::mw::CHKShowHighestPeaks(); }
    static XPCombo* combo() { return tables::mw::CBXDetectorMeasSweep(); }
    static XPText* conteggio() { return graph::mw::TBNumOFPeaks(); }
    static XPButton* fileTable() { return graph::mw::CMBFileTable(); }
    static bool sceltaAttiva() { return combo()->isEnabled() && fileTable()->isEnabled(); }

    static void commit(const char* numero) {
        conteggio()->setText(numero);
        QTest::keyClick(conteggio(), Qt::Key_Return);
    }
    /// The x positions the shown labels stand on, in list order.
    static std::vector<int> xEtichette() {
        std::vector<int> x;
        const auto& lista = core::g::MultiMKTab.PicchiMK;
        for (int i = 0; i < graph::NumLBMultiMK && size_t(i) < lista.size(); ++i)
            if (graph::mw::LBMultiMK(i)->isVisible())
                x.push_back(lista[size_t(i)].X);
        return x;
    }
    /// The used entries of the working list: frequency (MHz) and level.
    static std::vector<std::pair<double, int16_t>> lista() {
        std::vector<std::pair<double, int16_t>> voci;
        for (const core::FreqTabMTEntry& v : core::g::FreqTabMTRec.Voci)
            if (v.Frequenza != 0)
                voci.emplace_back(v.Frequenza, v.Livello);
        return voci;
    }
    using Voci = std::vector<std::pair<double, int16_t>>;
};

TEST_F(HighestPeaksWindow, CommittingTheCountShowsThePeaksAndEnablesTheDetectorChoice) {
    EXPECT_FALSE(picchi()->isChecked());
    EXPECT_FALSE(sceltaAttiva());
    commit("2");
    EXPECT_TRUE(picchi()->isChecked());
    EXPECT_TRUE(sceltaAttiva());
    EXPECT_EQ(xEtichette(), (std::vector<int>{500, 800}));
    EXPECT_EQ(graph::mw::LBMultiMK(1)->ForeColor(), graph::testing::Rosso);

    // A new colour of the column reaches the labels already shown.
    core::g::ParStandRec.ColoreDetRif[0] = graph::testing::Verde;
    commit("3");
    EXPECT_EQ(xEtichette(), (std::vector<int>{500, 800, 200}));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(graph::mw::LBMultiMK(i)->ForeColor(), graph::testing::Verde) << i;

    // The operator's untick hides the labels and the choice with them.
    QTest::mouseClick(picchi(), Qt::LeftButton);
    EXPECT_FALSE(picchi()->isChecked());
    EXPECT_TRUE(xEtichette().empty());
    EXPECT_FALSE(sceltaAttiva());
    QTest::mouseClick(picchi(), Qt::LeftButton);
    EXPECT_TRUE(sceltaAttiva());
    EXPECT_EQ(xEtichette().size(), 3U);
}

TEST_F(HighestPeaksWindow, FileTableOpensThePeaksBesideTheGraphAndTheyFollowTheCount) {
    commit("2");
    ASSERT_TRUE(fileTable()->isEnabled());
    QTest::mouseClick(fileTable(), Qt::LeftButton);
    tables::FrmTableLimFacFT* editor = tables::EditorAperto();
    ASSERT_NE(editor, nullptr);
    EXPECT_FALSE(editor->isModal());
    EXPECT_EQ(editor->parentWidget(), form.get());
    EXPECT_EQ(core::g::TipoTabellaEditor, 2);
    EXPECT_TRUE(core::g::FlagEditorTabAperto);
    EXPECT_FALSE(tables::mw::MNUTools()->isEnabled());
    // Ascending in frequency, each with its Peak level.
    EXPECT_EQ(lista(), (Voci{{mhz(500), 6000}, {mhz(800), 5000}}));
    FlexGrid& grid = *editor->TabFreqTable;
    EXPECT_EQ(grid.Rows(), 4);
    EXPECT_EQ(grid.TextMatrix(1, 1), tables::TestoFrequenzaVoce(mhz(500)));

    // A new count rebuilds the open table; a second press opens no second editor.
    commit("3");
    EXPECT_EQ(lista(), (Voci{{mhz(200), 4000}, {mhz(500), 6000}, {mhz(800), 5000}}));
    EXPECT_EQ(grid.Rows(), 5);
    EXPECT_EQ(grid.TextMatrix(1, 1), tables::TestoFrequenzaVoce(mhz(200)));
    QTest::mouseClick(fileTable(), Qt::LeftButton);
    EXPECT_EQ(tables::EditorAperto(), editor);
    EXPECT_EQ(form->findChildren<tables::FrmTableLimFacFT*>().size(), 1);

    // A detector box the operator clicks builds the open table anew from its detector's peaks.
    QTest::mouseClick(graph::mw::CHKDetector(1), Qt::LeftButton);
    EXPECT_EQ(core::g::ParComuniRec.ColonnaDetMultiMK, 1);
    EXPECT_EQ(lista(), (Voci{{mhz(300), 5500}, {mhz(700), 4500}}));

    // A press on the readout box hands the marker's frequency to the table.
    graph::FreqPuntoMK = 31.5;
    platform::PictureBox* lettura = graph::mw::PictToolTipText();
    lettura->show();
    QTest::mouseClick(lettura, Qt::LeftButton);
    EXPECT_EQ(editor->TBCella->text(), core::CStrDbl(31.5));
    EXPECT_TRUE(editor->TimerInsFreqGraf->isActive());
}

TEST_F(HighestPeaksWindow, ADetectorWithoutALevelAtAListedPeakBuildsTheTableFromItsOwnPeaks) {
    commit("2");
    QTest::mouseClick(fileTable(), Qt::LeftButton);
    ASSERT_EQ(lista(), (Voci{{mhz(500), 6000}, {mhz(800), 5000}}));
    // QPeak picked: it has no level at 500 MHz of the list, so its own peaks make the table.
    QTest::keyClick(combo(), Qt::Key_Down);
    ASSERT_EQ(combo()->currentText(), "QPeak");
    EXPECT_EQ(core::g::ParComuniRec.ColonnaDetMultiMK, 1);
    EXPECT_EQ(lista(), (Voci{{mhz(300), 5500}, {mhz(700), 4500}}));
}

TEST_F(HighestPeaksWindow, ToolsFrequenciesOnTheArchiveStartsFromTheShownPeaks) {
    commit("2");
    tables::mw::MNUMakeTabFreq()->trigger();
    ASSERT_NE(tables::EditorAperto(), nullptr);
    EXPECT_EQ(lista(), (Voci{{mhz(500), 6000}, {mhz(800), 5000}}));
    EXPECT_EQ(form->findChildren<tables::FrmTableLimFacFT*>().size(), 1);

    // Without the peaks shown the table starts empty.
    tables::ChiudiEditorDaCodice(*tables::EditorAperto());
    QTest::qWait(1);
    QTest::mouseClick(picchi(), Qt::LeftButton);
    ASSERT_FALSE(picchi()->isChecked());
    tables::mw::MNUMakeTabFreq()->trigger();
    ASSERT_NE(tables::EditorAperto(), nullptr);
    EXPECT_TRUE(lista().empty());
}

} // namespace
