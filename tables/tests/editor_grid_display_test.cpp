// The table editor's grid filled from the working list on the real window: columns and
// captions per kind, the cell texts, the levels from the stored sweep on display, the sizes and
// the buttons stacked under the grid.

#include "core/globals.h"
#include "core/load_save_rec.h"
#include "core/main_window.h"
#include "core/testing/registered_window.h"
#include "platform/flex_grid.h"
#include "platform/xp_controls.h"
#include "settings/rules/model_texts.h"
#include "shell/main_controls.h"
#include "tables/editor/editor_calls.h"
#include "tables/editor/editor_window.h"
#include "tables/editor/frm_table_lim_fac_ft.h"
#include "tables/editor/grid_display.h"
#include "tables/editor/sweep_levels.h"
#include "tables/sweep_points_vis.h"
#include "tables/tests/editor_fixture.h"

#include <QScreen>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>
#include <vector>

namespace tables {
namespace {

namespace twips = shell::twips;
using testing::Punto;

// Runs the fill on a real editor window beside a main window that has only the mode tabs. Opening
// an editor already fills the grid once, so `riempi()` in a test is a further fill, which matters
// wherever a fill changes the list or is counted.
class GridDisplayTest : public testing::EditorTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(EditorTest::SetUp());
        // The points and their revision counter change together, here and in the tests that set
        // their own points. Change both whenever you add a test with other points.
        core::g::PuntiSweepVis.clear();
        ++core::g::RevisionePuntiSweepVis;
        // The offset is in hundredths and is subtracted from a stored level: -4000 becomes -4000 +
        // 10700 = 6700, shown as "67.00 ".
        editorCalls().OffsetCampioniGraf = [] { return -10700.0f; };
        editorCalls().ColonnaDetMultiMKTab = [] { return int16_t{0}; };
        editorCalls().CompilaMultiMKDaTabFreq = [this] { ++multiMarker; };
        // The main window's mode tabs, on the Sweeps Archive tab.
        tabs = new QTabWidget(&main);
        tabs->setObjectName("SSTabMode");
        // The first tab added becomes the current one, so a test starts on the archive unless it
        // switches.
        for (const char* nome : {"Archive", "Sweep"})
            tabs->addTab(new QWidget(tabs), nome);
        core::mainwin::Register(&main);
    }
    // The base class destroys the editor first, while the stubs it may call still exist; one of
    // them counts in this object. The import flag is lowered here because the base `TearDown`
    // leaves it alone.
    void TearDown() override {
        EditorTest::TearDown();
        editorCalls() = {};
        core::g::ImportTabInCorso = false;
    }

    /// An editor of kind `tipo` in the table unit the test set, whose list is as opened.
    void apri(int16_t tipo, const std::vector<double>& frequenze,
              const std::vector<int16_t>& livelli = {}) {
        std::vector<Punto> punti;
        // A list of levels shorter than the frequencies is allowed: the remaining entries get
        // level 0, and the mast fields keep their defaults.
        for (size_t i = 0; i < frequenze.size(); ++i)
            punti.push_back({frequenze[i], i < livelli.size() ? livelli[i] : int16_t{0}});
        preparaLista(tipo, punti, core::g::ParComuniRec.UnitaTabella);
        // With the undo copy equal to the list, the Undo button tells whether a fill changed an
        // entry. It must be taken before `mostra()`, because the first fill may already move
        // frequencies.
        core::g::FreqTabMTUndo = core::g::FreqTabMTRec;
        mostra();
    }
    void riempi() { CompilaGrigliaTabFreq(*editor); }

    QStringList riga(int r) {
        QStringList testi;
        for (int c = 0; c < grid().Cols(); ++c)
            testi << grid().TextMatrix(r, c);
        return testi;
    }
    int altezzaSchermo() { return editor->screen()->geometry().height() * twips::PerPixel; }
    /// A length in twips as it reads back once it went through the pixels.
    static int piazzato(int t) { return twips::ToPixels(t) * twips::PerPixel; }

    core::testing::RegisteredWindow main;
    QTabWidget* tabs = nullptr;
    int multiMarker = 0;
};

// Opens one editor after another, each replacing the one before, and checks the whole layout for
// the four kinds. Kind 0 has no unit in its caption; its units are chosen in a list placed over
// the level column.
TEST_F(GridDisplayTest, ColumnsCaptionsAndWidthsFollowTheKind) {
    const QString unita = settings::DetTestoUnitaLivello();
    struct Caso {
        int16_t tipo;
        QStringList titoli;
        std::vector<int> larghezze;
    };
    const std::vector<Caso> casi = {
        {0, {"", "Frequency MHz", "Level"}, {500, 1500, 1550}},
        {1, {"", "Frequency MHz", "Level dB"}, {500, 1500, 1200}},
        {2, {"", "Frequency MHz", "Level " + unita}, {500, 1500, 1200}},
        {3,
         {"", "Frequency MHz", "Level " + unita, "Mast cm", "Table Deg"},
         {500, 1500, 1200, 1200, 1200}},
    };
    for (const Caso& caso : casi) {
        apri(caso.tipo, {10, 20, 30, 40, 50});
        riempi();
        EXPECT_EQ(riga(0), caso.titoli) << caso.tipo;
        int somma = 0;
        for (int c = 0; c < grid().Cols(); ++c) {
            EXPECT_EQ(grid().ColWidth(c), caso.larghezze[size_t(c)]) << caso.tipo << " " << c;
            somma += caso.larghezze[size_t(c)];
        }
        // The caption row, five entries and one empty row for a new entry.
        EXPECT_EQ(grid().Rows(), 7);
        // The grid is 120 twips wider than its columns: for kind 0 that is 500 + 1500 + 1550 + 120
        // = 3670, then rounded to whole pixels.
        EXPECT_EQ(twips::Width(&grid()), piazzato(somma + 120));
        // Five entries fit: the grid is as tall as twelve rows, the buttons stacked beneath.
        const int altezzaRiga = twips::Height(editor->TBCella);
        EXPECT_EQ(grid().RowHeight(0), altezzaRiga);
        EXPECT_EQ(twips::Height(&grid()), piazzato(12 * altezzaRiga + 100));
        const int topRimuovi = twips::Top(editor->CMBRemoveRowTab);
        // Every top is computed from the positions read back and not from one long sum, because
        // each placement is rounded to pixels and the roundings would add up.
        EXPECT_EQ(topRimuovi, piazzato(twips::Top(&grid()) + twips::Height(&grid()) + 150));
        const int topSalva = twips::Top(editor->CMBSaveFTAs);
        EXPECT_EQ(topSalva, piazzato(topRimuovi + twips::Height(editor->CMBRemoveRowTab) + 100));
        EXPECT_EQ(twips::Top(editor->CMBSaveFTAsRTF), topSalva);
        const int topCarica = twips::Top(editor->CMBLoadFT);
        EXPECT_EQ(topCarica, piazzato(topSalva + twips::Height(editor->CMBSaveFTAs) + 100));
        EXPECT_EQ(twips::Top(editor->CMBExitFT), topCarica);
        EXPECT_EQ(twips::Top(editor->CMBStop), topCarica);
        EXPECT_EQ(twips::Height(editor.get()),
                  piazzato(topCarica + 2 * twips::Height(editor->CMBLoadFT) + 150));
        // The halves are rounded separately, so a deviation of up to 15 twips, one pixel at 96
        // dpi, is accepted.
        EXPECT_NEAR(twips::Left(&grid()),
                    twips::Width(editor.get()) / 2 - twips::Width(&grid()) / 2, 15);
        if (caso.tipo == 0) {
            EXPECT_NEAR(twips::Left(editor->CBXUMTableLim), twips::Left(&grid()) + 500 + 1500 + 630,
                        15);
        }
        EXPECT_FALSE(grid().isHidden());
    }
}

TEST_F(GridDisplayTest, CellTextsOfLimitsAndFactors) {
    core::g::ParComuniRec.UnitaTabella = 0; // dBm
    // A step: two entries at 30 MHz.
    apri(0, {0.5, 30, 30, 30.005, 150}, {6000, 0, 100, -50, 12345});
    riempi();
    EXPECT_EQ(riga(1), (QStringList{"1", "0.5 ", "-47.00 "}));
    EXPECT_EQ(riga(2), (QStringList{"2", "30 ", "-107.00 "}));
    EXPECT_EQ(riga(3), (QStringList{"3", "30 ", "-106.00 "}));
    EXPECT_EQ(riga(4), (QStringList{"4", "30.005 ", "-107.50 "}));
    EXPECT_EQ(riga(5), (QStringList{"5", "150 ", "16.45 "}));
    EXPECT_EQ(riga(6), (QStringList{"", "", ""}));

    apri(1, {150}, {-50});
    riempi();
    EXPECT_EQ(riga(1), (QStringList{"1", "150 ", "-.50 "}));

    // Alignment: the number column centred, captions left, data right.
    for (int r = 0; r < grid().Rows(); ++r)
        for (int c = 0; c < grid().Cols(); ++c) {
            // The alignment is read from the current cell, so the row and the column have to be
            // selected first.
            grid().SetRow(r);
            grid().SetCol(c);
            EXPECT_EQ(grid().CellAlignment(), c == 0 ? 4 : (r == 0 ? 1 : 7)) << r << " " << c;
        }
}

// Takes the list to both its limits. Empty, the grid has the caption and the row for a new entry,
// and there is nothing to remove or save. Full, with 202 entries, that extra row must disappear,
// because there is no place left to store what is typed into it.
TEST_F(GridDisplayTest, EmptyAndFullListsAndTheScrollingGrid) {
    apri(1, {});
    riempi();
    EXPECT_EQ(grid().Rows(), 2);
    EXPECT_FALSE(editor->CMBRemoveRowTab->isEnabled());
    for (XPButton* b : {editor->CMBSaveFTAs, editor->CMBSaveFTAsText, editor->CMBSaveFTAsPDF,
                        editor->CMBSaveFTAsRTF})
        EXPECT_FALSE(b->isEnabled());

    std::vector<double> tutte;
    for (int i = 0; i < 202; ++i)
        tutte.push_back(1 + i);
    apri(0, tutte);
    riempi();
    EXPECT_EQ(grid().Rows(), 203) << "a full list has no new-entry row";
    EXPECT_EQ(riga(202)[1], "202 ");
    EXPECT_TRUE(editor->CMBRemoveRowTab->isEnabled());
    EXPECT_TRUE(editor->CMBSaveFTAs->isEnabled());
    // More rows than the screen holds: the grid is cut to the screen and widened for the bar.
    EXPECT_EQ(twips::Height(&grid()), piazzato(altezzaSchermo() - 2815));
    // The margin is 370 twips in place of 120, which leaves 250 for the scroll bar.
    EXPECT_EQ(twips::Width(&grid()), piazzato(500 + 1500 + 1550 + 370));
    // The gap above the buttons is 200 twips when the grid scrolls and 150 when it doesn't.
    EXPECT_EQ(twips::Top(editor->CMBRemoveRowTab),
              piazzato(twips::Top(&grid()) + twips::Height(&grid()) + 200));
    // Placed from the grid's place before it was centred again at its wider width: 130 twips
    // left of where the normal case puts it.
    const double leftNormale = twips::Width(editor.get()) / 2.0 - piazzato(3550 + 120) / 2.0;
    EXPECT_NEAR(twips::Left(editor->CBXUMTableLim), leftNormale + 500 + 1500 + 500, 15);
}

// For a frequency table the fill takes the level from the sweep point at the entry's frequency and
// writes it into the list too. An entry without a point, here 200 MHz, shows "---".
TEST_F(GridDisplayTest, FrequencyTableLevelsFromTheStoredSweep) {
    PuntoSweepVisRec p;
    p.Frequenza = 100;
    p.Livelli[0] = -4000;
    core::g::PuntiSweepVis = {p};
    ++core::g::RevisionePuntiSweepVis;
    apri(2, {100, 200});
    // Opening the editor has already filled the grid, so the counter restarts to count the next
    // fill alone.
    multiMarker = 0;
    riempi();
    EXPECT_EQ(riga(1), (QStringList{"1", "100 ", "67.00 "}));
    EXPECT_EQ(riga(2), (QStringList{"2", "200 ", "---"}));
    EXPECT_EQ(voce(0).Livello, 6700);
    EXPECT_EQ(multiMarker, 1);

    tabs->setCurrentIndex(core::mainwin::TabSweep);
    riempi();
    EXPECT_EQ(riga(1)[2], "---");
    EXPECT_EQ(voce(0).Livello, 6700) << "the level is still taken";
}

// The entries of a mast-table list move to the nearest point of the sweep and take its level,
// height and angle. 100.03 is 0.02 from 100.05 but 0.03 from 100, so it goes up, meets the entry
// already there and is dropped. That leaves the caption, two entries and the empty row, four rows
// in all.
TEST_F(GridDisplayTest, MastTableListRemovesRepeatsAndKeepsEveryEntryShown) {
    std::vector<PuntoSweepVisRec> punti(2);
    punti[0].Frequenza = 100.00;
    punti[0].Livelli[0] = -4000;
    punti[0].AltezzaMast = 5;
    punti[0].AngoloTavola = 270;
    punti[1].Frequenza = 100.05;
    punti[1].Livelli[0] = -3000;
    punti[1].AltezzaMast = 100;
    punti[1].AngoloTavola = -5;
    core::g::PuntiSweepVis = punti;
    ++core::g::RevisionePuntiSweepVis;

    // 100.03 goes to 100.05, which the list holds already: it is removed and the fill restarts.
    apri(3, {100, 100.03, 100.05});
    riempi();
    EXPECT_EQ(grid().Rows(), 4) << "the rows are counted again";
    EXPECT_EQ(riga(1), (QStringList{"1", "100 ", "67.00 ", "005", "270"}));
    // The angle is padded to three digits after its sign, so -5 reads "-005".
    EXPECT_EQ(riga(2), (QStringList{"2", "100.05 ", "77.00 ", "100", "-005"}));
    EXPECT_EQ(riga(3), (QStringList{"", "", "", "", ""}));
    EXPECT_TRUE(editor->CMBUndo->isEnabled());

    // Above the last point, whose frequency is listed: the search ends there, yet the later
    // entries keep their number and frequency.
    apri(3, {100.05, 200, 300});
    riempi();
    EXPECT_EQ(riga(2), (QStringList{"2", "200 ", "", "", ""}));
    EXPECT_EQ(riga(3), (QStringList{"3", "300 ", "", "", ""}));
    EXPECT_TRUE(editor->CMBUndo->isEnabled()) << "the first entry took the point's mast";
    // With the undo copy brought up to date, a second fill finds the entries already in place,
    // changes nothing and must switch Undo off.
    core::g::FreqTabMTUndo = core::g::FreqTabMTRec;
    riempi();
    EXPECT_FALSE(editor->CMBUndo->isEnabled());

    // A move (here in the window's first fill) shows the new frequency without the blank.
    apri(3, {100.04});
    // The result is checked right after opening, without `riempi()`: in a further fill the entry
    // already stands on its point, and such an entry is shown with the blank, as "100.05 " above.
    EXPECT_EQ(riga(1), (QStringList{"1", "100.05", "77.00 ", "100", "-005"}));
}

// Free places between the entries are closed, so 3 and 7 become 0 and 1. Their order is kept and
// not sorted: 20 MHz stays before 10 MHz.
TEST_F(GridDisplayTest, ScatteredEntriesAreBroughtTogether) {
    apri(1, {});
    voce(3) = {20, 200, 0, 0};
    voce(7) = {10, 100, 0, 0};
    riempi();
    EXPECT_EQ(grid().Rows(), 4);
    EXPECT_EQ(riga(1), (QStringList{"1", "20 ", "2.00 "}));
    EXPECT_EQ(riga(2), (QStringList{"2", "10 ", "1.00 "}));
    EXPECT_EQ(voce(0).Frequenza, 20);
    EXPECT_EQ(voce(1).Frequenza, 10);
}

// While the import flag is up, a fill ends with the grid still hidden. With kind -1 the grid has
// only the caption and one empty row, but the stored entries must survive.
TEST_F(GridDisplayTest, GridStaysHiddenDuringAnImportAndAnUnknownKindShowsNoEntry) {
    apri(1, {10});
    core::g::ImportTabInCorso = true;
    riempi();
    EXPECT_TRUE(grid().isHidden());
    core::g::ImportTabInCorso = false;

    core::g::TipoTabellaEditor = -1;
    riempi();
    EXPECT_EQ(grid().Rows(), 2);
    EXPECT_FALSE(editor->CMBSaveFTAs->isEnabled());
    EXPECT_EQ(voce(0).Frequenza, 10) << "the list is kept";
}

// Compares the list with its undo copy directly, with no window open. Frequency, height and angle
// count as changes. The level doesn't, since a fill takes it anew from the sweep.
TEST_F(GridDisplayTest, MastTableChangeIgnoresLevels) {
    core::g::FreqTabMTRec = {};
    core::g::FreqTabMTRec.Voci[0] = {10, 1, 2, 3};
    core::g::FreqTabMTUndo = core::g::FreqTabMTRec;
    core::g::FreqTabMTRec.Voci[0].Livello = 99;
    EXPECT_FALSE(ControllaTabMTModificata());
    // The plus turns each lambda into a plain function pointer. Without it the three would have
    // different types and couldn't stand in one braced list.
    for (auto cambia : {+[](core::FreqTabMTEntry& v) { v.Frequenza = 11; },
                        +[](core::FreqTabMTEntry& v) { v.AltezzaMast = 0; },
                        +[](core::FreqTabMTEntry& v) { v.AngoloTavola = 0; }}) {
        // Each round starts again from the undo copy, so exactly one field differs when the check
        // runs.
        core::g::FreqTabMTRec = core::g::FreqTabMTUndo;
        cambia(core::g::FreqTabMTRec.Voci[0]);
        EXPECT_TRUE(ControllaTabMTModificata());
    }
}

TEST_F(GridDisplayTest, LimitLevelInTheEditorUnit) {
    const std::vector<std::pair<int16_t, float>> casi = {
        {0, -47.0f}, {1, 60.0f}, {2, 26.0f}, {3, 43.0f}, {7, -47.0f}};
    for (const auto& [unita, atteso] : casi) {
        core::g::ParComuniRec.UnitaTabella = unita;
        EXPECT_FLOAT_EQ(ConvertiLivelloUnitaTabLim(60.0f), atteso) << unita;
    }
}

} // namespace
} // namespace tables
