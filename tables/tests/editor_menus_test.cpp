// The Tools-menu commands of the table editor on a registered window: modal editors that
// rebuild the main window's lists, the modeless frequency table of the Sweeps Archive tab with
// the graph's frequency feed, the named table of the scan grid's gesture, and the closing by
// the main window.

#include "core/globals.h"
#include "core/load_save_rec.h"
#include "core/measure_files.h"
#include "core/startup.h"
#include "core/testing/registered_window.h"
#include "link/child_window.h"
#include "platform/testing/fake_dialogs.h"
#include "platform/xp_controls.h"
#include "shell/main_controls.h"
#include "shell/mode_calls.h"
#include "tables/editor/editor_window.h"
#include "tables/editor/frm_table_lim_fac_ft.h"
#include "tables/editor/open_editor.h"
#include "tables/sub_range_window.h"
#include "tables/tests/editor_fixture.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

using tables::FrmTableLimFacFT;

// Builds a main window from the named controls the commands work with, registers it and connects
// the menu actions. Triggering an action then opens the editor as a user would. A modal editor
// holds trigger() until it closes, so comandoModale handles it from a timer armed beforehand; the
// modeless one returns at once and is found through EditorAperto. Counters behind the mode
// callbacks show which lists of the main window were rebuilt.
class EditorMenusTest : public tables::testing::EditorStateTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(EditorStateTest::SetUp());
        core::InizializzaCostanti(dir.path());
        // The callbacks are global, so any left from elsewhere are dropped before the two counters
        // go in.
        shell::modeCalls() = {};
        shell::modeCalls().CompilaCBXlimits = [this] { ++listeLimiti; };
        shell::modeCalls().CompilaCBXFactor = [this] { ++listeFattori; };

        tabs = shell::NameControl(new QTabWidget(&window), "SSTabMode");
        // QTabWidget ignores an index that has no page, so blank pages must exist for the tests to
        // switch tabs.
        for (int i = 0; i < 5; ++i)
            tabs->addTab(new QWidget, QString::number(i));
        tools = shell::NameControl(new QMenu(&window), "MNUTools");
        for (const char* nome : {"MNUMakeLimits", "MNUMakeFactors", "MNUMakeTabFreq"})
            tools->addAction(shell::NameControl(new QAction(&window), nome));
        shell::NameControl(new QMenu(&window), "MNUFile");
        shell::NameControl(new QMenu(&window), "MNUOptions");
        // Not started here, so an active timer later shows that the code under test started it.
        timer3 = shell::NameControl(new QTimer(&window), "TimerAggiornaControlli", 3);
        timer3->setSingleShot(true);
        // The controls must exist first, and registration must come before CollegaMenuTabelle,
        // which takes no window and can reach this one just through the registration.
        core::mainwin::Register(&window);
        tables::CollegaMenuTabelle();
    }
    // An editor left open by a failed test is closed from code first. The short wait lets its
    // deferred deletion run while the window is still registered.
    void TearDown() override {
        if (FrmTableLimFacFT* aperto = tables::EditorAperto())
            tables::ChiudiEditorDaCodice(*aperto);
        QTest::qWait(1);
        core::mainwin::Unregister(&window);
        // The callbacks capture this fixture and must not outlive it.
        shell::modeCalls() = {};
        EditorStateTest::TearDown();
    }

    QAction* voce(const char* nome) { return window.findChild<QAction*>(nome); }

    /// Triggers the item with the modal editor handled by `mentreAperto`, then closed by Exit.
    void comandoModale(const char* nome, std::function<void(FrmTableLimFacFT&)> mentreAperto) {
        // Capturing locals by reference works because a modal editor keeps trigger() from
        // returning until the lambda has run. If no editor is found, the ASSERT leaves the lambda,
        // visto stays false and the final check names the command.
        bool visto = false;
        QTimer::singleShot(0, [&] {
            auto* editor = dynamic_cast<FrmTableLimFacFT*>(QApplication::activeModalWidget());
            ASSERT_NE(editor, nullptr);
            visto = true;
            mentreAperto(*editor);
            // Exit ends the modal loop, which lets trigger() return.
            QTest::mouseClick(editor->CMBExitFT, Qt::LeftButton);
        });
        voce(nome)->trigger();
        EXPECT_TRUE(visto) << nome;
    }

    core::testing::RegisteredWindow window;
    // The three controls belong to the window as their Qt parent, so the fixture does not delete
    // them.
    QTabWidget* tabs = nullptr;
    QMenu* tools = nullptr;
    QTimer* timer3 = nullptr;
    int listeLimiti = 0;
    int listeFattori = 0;
};

TEST_F(EditorMenusTest, TheToolsCommandsOpenAnEmptyModalEditorAndRebuildTheirList) {
    struct Caso {
        const char* voce;
        int16_t tipo;
        // Running totals over the loop, not counts per case: limits give 1 and 0, factors then 1
        // and 1, and the frequency table leaves both as they are.
        int limiti, fattori;
    };
    tabs->setCurrentIndex(core::mainwin::TabSweep);
    const Caso casi[] = {
        {"MNUMakeLimits", 0, 1, 0}, {"MNUMakeFactors", 1, 1, 1}, {"MNUMakeTabFreq", 2, 1, 1}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.voce);
        // A leftover point that the command must clear before the editor shows.
        core::g::FreqTabMTRec.Voci[0] = {30, 4000, 150, 0};
        core::g::AbortRx = core::True;
        comandoModale(c.voce, [&c](FrmTableLimFacFT& editor) {
            EXPECT_EQ(core::g::TipoTabellaEditor, c.tipo);
            EXPECT_TRUE(editor.isModal());
            EXPECT_EQ(core::g::FreqTabMTRec.Voci[0].Frequenza, 0);
            EXPECT_EQ(core::g::FreqTabMTRec.Voci[0].Livello, 0);
        });
        EXPECT_EQ(core::g::TipoTabellaEditor, -1);
        EXPECT_EQ(tables::EditorAperto(), nullptr);
        EXPECT_EQ(listeLimiti, c.limiti);
        EXPECT_EQ(listeFattori, c.fattori);
        // AbortRx is set to True before each command; the factors command, kind 1, is the one that
        // resets it to False.
        EXPECT_EQ(core::g::AbortRx, c.tipo == 1 ? core::False : core::True);
    }
}

// The extension and name are put in the globals before the command. The editor finds them when it
// opens and starts its timer.
TEST_F(EditorMenusTest, TheScanGridGestureOpensTheNamedFrequencyTable) {
    core::g::FreqTabMTRec.Voci[0] = {45.5, 0, 0, 0};
    core::SalvaFileVSF(dir.path() + "/Table/Steps.VSF");
    core::g::FreqTabMTRec = {};
    tabs->setCurrentIndex(core::mainwin::TabSweep);
    core::g::EstTabAutoApri = "VSF";
    core::g::NomeTabAutoApri = "Steps";
    comandoModale("MNUMakeTabFreq", [](FrmTableLimFacFT& editor) {
        ASSERT_TRUE(editor.TimerAutoOpenFT->isActive());
        // The handler is called directly, so the test does not have to wait for the interval to
        // run out.
        tables::TimerAutoOpenFTTimer(editor);
        EXPECT_EQ(editor.windowTitle(), "Frequency Table: Steps");
        EXPECT_EQ(core::g::FreqTabMTRec.Voci[0].Frequenza, 45.5);
        EXPECT_EQ(editor.NomeProposto, "Steps");
    });
}

TEST_F(EditorMenusTest, OnTheArchiveTabTheFrequencyTableIsModelessAndTakesGraphFrequencies) {
    tabs->setCurrentIndex(core::mainwin::TabSweepsArchive);
    // The feed is ignored while no modeless editor is open.
    tables::InserisciFreqGrafEditor(99);

    // No timer is needed here: the modeless editor lets trigger() return while it is still open.
    voce("MNUMakeTabFreq")->trigger();
    FrmTableLimFacFT* editor = tables::EditorAperto();
    ASSERT_NE(editor, nullptr);
    EXPECT_FALSE(editor->isModal());
    EXPECT_EQ(editor->parentWidget(), &window);
    EXPECT_TRUE(core::g::FlagEditorTabAperto);
    EXPECT_EQ(rxlink::FinestraOpzioniAperta, core::True) << "the graph leaves it the focus";
    EXPECT_FALSE(tools->isEnabled());
    EXPECT_EQ(core::g::FreqTabMTRec.Voci[0].Frequenza, 0);

    // A second request brings the open editor forward instead of opening another.
    voce("MNUMakeLimits")->trigger();
    EXPECT_EQ(tables::EditorAperto(), editor);
    // Still 2 although the limits command was triggered, so the second request did not change the
    // kind of the open editor.
    EXPECT_EQ(core::g::TipoTabellaEditor, 2);

    // The feed works in two steps: the frequency is first put in the edit cell, then a 10 ms timer
    // commits it to the list.
    tables::InserisciFreqGrafEditor(150.25);
    EXPECT_EQ(editor->TBCella->text(), "150.25");
    ASSERT_TRUE(editor->TimerInsFreqGraf->isActive());
    EXPECT_EQ(editor->TimerInsFreqGraf->interval(), 10);
    tables::TimerInsFreqGrafTimer(*editor);
    EXPECT_EQ(core::g::FreqTabMTRec.Voci[0].Frequenza, 150.25);
    // Committing the point also starts the main window's control refresh timer.
    EXPECT_TRUE(timer3->isActive());
    EXPECT_EQ(timer3->interval(), 10);

    // The QPointer turns null when the editor is deleted. The deletion is deferred, so the event
    // loop has to run once; the raw pointer must not be used after that.
    QPointer<FrmTableLimFacFT> guardia(editor);
    tables::ChiudiTabelleEGridSR();
    QTest::qWait(1);
    EXPECT_TRUE(guardia.isNull()) << "the modeless editor is deleted once closed";
    EXPECT_TRUE(tools->isEnabled());
    EXPECT_FALSE(core::g::FlagEditorTabAperto);
    EXPECT_EQ(rxlink::FinestraOpzioniAperta, core::False);
    EXPECT_EQ(core::g::TipoTabellaEditor, -1);
}

// The test itself does not show the sub-range widget, so its being visible can come just from the
// editor's closing.
TEST_F(EditorMenusTest, TheSubRangeWindowComesBackWhenTheEditorClosesAndGoesWithTheTables) {
    QWidget sottoGamme;
    tables::RegistraFrmGridSR(&sottoGamme);
    tabs->setCurrentIndex(core::mainwin::TabSweep);
    comandoModale("MNUMakeTabFreq", [](FrmTableLimFacFT&) {});
    EXPECT_TRUE(sottoGamme.isVisible());

    // Hides the widget and also drops its registration, so no pointer to this local remains after
    // the test.
    tables::ChiudiTabelleEGridSR();
    EXPECT_FALSE(sottoGamme.isVisible());
    EXPECT_FALSE(tables::FrmGridSRAperta());
}

} // namespace
