#pragma once

// What the table editor's window tests share: a clean program state in a working folder of
// their own, and the editor window opened over a working list of points.

#include "core/freq_tab_rec.h"
#include "core/globals.h"
#include "core/load_save_rec.h"
#include "platform/flex_grid.h"
#include "platform/xp_text.h"
#include "settings/main_window_state.h"
#include "tables/editor/box_placement.h"
#include "tables/editor/editor_window.h"
#include "tables/editor/frm_table_lim_fac_ft.h"
#include "tables/editor/grid_display.h"
#include "tables/lim_fac_rec.h"
#include "tables/mast_test_state.h"

#include <QString>
#include <QTemporaryDir>
#include <QTest>
#include <cstdint>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace tables::testing {

/// The records as at the program's start, with the program's title and unit names and a
/// temporary working folder; no editor kind and no mast-table test once the test is over.
class EditorStateTest : public ::testing::Test {
protected:
    void SetUp() override {
        core::g::Reset();
        ASSERT_TRUE(dir.isValid());
        core::g::DirBase = dir.path() + "/";
        core::g::TitoloProgramma = QStringLiteral("Spectrane");
        core::g::TabNomiUnita = {"dBm   ",      "dB\u00b5V  ", "dB\u00b5A  ", "dBpW  ",
                                 "dB\u00b5V/m", "dB\u00b5A/m", "dBpT  "};
        // The tables' own records, which core::g::Reset leaves alone.
        core::g::LimFacTab = {};
        settings::StatoStep2MT = 0;
        core::g::NomeTabFreqMT.clear();
        core::g::NomeFileFTMCorrente.clear();
        core::g::FlagEditorTabAperto = false;
        core::g::NoFocusTBCella = false;
        core::g::ImportTabInCorso = false;
    }
    void TearDown() override {
        core::g::TipoTabellaEditor = -1;
        settings::StatoStep2MT = 0;
    }

    QString file(const QString& relativo) const { return dir.path() + "/" + relativo; }

    QTemporaryDir dir;
};

/// An entry of the working list `core::g::FreqTabMTRec`.
using Punto = core::FreqTabMTEntry;

/// The editor window over the working list, hidden and destroyed at the end of the test.
class EditorTest : public EditorStateTest {
protected:
    void TearDown() override {
        if (editor)
            editor->hide();
        editor.reset();
        EditorStateTest::TearDown();
    }

    /// The working list of an editor of kind `tipo`: `punti` from the first entry on, in the
    /// table unit `unita`.
    static void preparaLista(int16_t tipo, const std::vector<Punto>& punti, int16_t unita) {
        core::g::TipoTabellaEditor = tipo;
        core::g::ParComuniRec.UnitaTabella = unita;
        core::g::FreqTabMTRec = {};
        for (size_t i = 0; i < punti.size(); ++i)
            core::g::FreqTabMTRec.Voci[i] = punti[i];
    }
    /// A new editor over the working list, shown and the active window.
    void mostra() {
        editor = std::make_unique<FrmTableLimFacFT>();
        editor->show();
        editor->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(editor.get()));
    }
    /// The editor of kind `tipo` over `punti`, its table unit dBµV unless `unita` says otherwise.
    void apri(int16_t tipo, const std::vector<Punto>& punti = {}, int16_t unita = 1) {
        preparaLista(tipo, punti, unita);
        mostra();
    }

    FlexGrid& grid() { return *editor->TabFreqTable; }
    XPText& box() { return *editor->TBCella; }
    core::FreqTabMTEntry& voce(int i) { return core::g::FreqTabMTRec.Voci[size_t(i)]; }

    std::unique_ptr<FrmTableLimFacFT> editor;
};

} // namespace tables::testing
