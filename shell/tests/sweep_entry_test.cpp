// The Sweep tab's entry on a window built by name: the working panel and the current scan table
// come from the files, the names that point nowhere fall back to "Untitled", the limit
// selections start off, the menus take the tab's states, and the later steps run only on the
// Sweep tab.

#include "core/globals.h"
#include "core/main_window.h"
#include "core/measure_files.h"
#include "core/number_text.h"
#include "core/panel_files.h"
#include "core/par_stand_rec.h"
#include "link/freq_limits.h"
#include "link/setting_commands.h"
#include "platform/ole_color.h"
#include "platform/xp_controls.h"
#include "settings/main_window_state.h"
#include "settings/rules/model_texts.h"
#include "settings/testing/test_main_window.h"
#include "shell/sweep_entry.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>
#include <memory>

namespace {

using core::True;

// Builds a window whose controls are known by object name, writes a working panel and a scan table
// to disk, calls AttivaSweep and compares globals, files and controls with what the entry should
// leave. The steps that the entry reaches through hooks are replaced by lambdas that log their
// names, so the order of the steps can be checked too. Globals are blanked after the files are
// written, so a value found there later has come from disk. The record globals, the window state
// and the hooks are shared by the whole process and must be reset around each fixture test. The
// last two tests call the label and span functions directly.
QString panels() {
    return core::g::DirBase + "Panels/";
}

/// A scan table with two used rows, saved under name in Panels/.
core::ScanTabRec scriviScanTab(const QString& name, double start, double stop) {
    // The table is built in the global because SalvaFileScanTab takes only a path.
    core::g::ScanTabRec = {};
    core::g::ScanTabRec.NomeTabScan = "Conducted";
    core::g::ScanTabRec.RigheScanTab[0].FreqStartRiga = start;
    core::g::ScanTabRec.RigheScanTab[0].FreqStopRiga = 30;
    core::g::ScanTabRec.RigheScanTab[1].FreqStartRiga = 30;
    core::g::ScanTabRec.RigheScanTab[1].FreqStopRiga = stop;
    // These two hold the grid cursor. RigheGrigliaScanTab is the column as the grid counts it,
    // while RigaGrigliaScanTab is one less than the grid's row: 2 and 1 lead to the calls "Col 2"
    // and "Row 2".
    core::g::ScanTabRec.RigheGrigliaScanTab = 2;
    core::g::ScanTabRec.RigaGrigliaScanTab = 1;
    core::SalvaFileScanTab(panels() + name);
    // Copied before the global is cleared, so the caller can compare a later load with what was
    // saved.
    const core::ScanTabRec written = core::g::ScanTabRec;
    core::g::ScanTabRec = {};
    return written;
}

// Gives each test a fresh folder, window and set of logging hooks. Tests change the stored names,
// the files or the controls before they call the entry, then read `calls`, `span` and the globals.
class SweepEntryTest : public ::testing::Test {
protected:
    // The order matters: the resets come first because they would wipe the values set below, and
    // DirBase must be known before a file is saved, since panels() is built from it.
    void SetUp() override {
        core::g::Reset();
        settings::ResetStatoFinestra();
        ASSERT_TRUE(dir.isValid());
        core::g::DirBase = dir.path() + "/";
        core::g::NomeFileEPN = "Untitled.EPN";

        // The working panel: a LISN, and limit lines that the entry switches off.
        core::g::ParComuniRec.Accessorio = settings::AncillareAntenna;
        // One limit is switched on and named, so that finding it off and "NONE" after the entry
        // shows a real change.
        core::g::ParComuniRec.LimitOn[2] = True;
        core::g::ParComuniRec.NomeLimit[2] = "EN55011";
        core::g::ParComuniRec.AvvisoSovrascrittura = True;
        core::g::ParComuniRec.MarcaConversione = -1; // the current layout
        core::SalvaFileEAM(panels() + "Untitled.EAM");
        // Cleared once saved: the panel's values can come back only by loading the file.
        core::g::ParComuniRec = {};

        table = scriviScanTab("Conducted.EST", 0.15, 1000);
        // Only bare file names are stored; they are looked up in Panels.
        core::g::ParStandRec.NomeScanTab = "Conducted.EST";
        core::g::ParStandRec.NomePannello = "Untitled.EAM";

        w = std::make_unique<settings::testing::TestMainWindow>();
        core::mainwin::Register(&w->window);
        pict = w->add<QWidget>("MainPict");
        pict->setGeometry(100, 50, 400, 300);
        lisn = w->add<XPCombo>("CBXLisn");
        scanTabList = w->add<XPCombo>("CBXScanTab");
        // An editable combo can show text that is not in its list. One test needs "untitled" here,
        // while the list holds just "Radiated" and "Conducted".
        scanTabList->setEditable(true);
        grid = w->add<QWidget>("GridScanTab");
        grid->setFocusPolicy(Qt::StrongFocus);
        grid->show();
        w->setTab(core::mainwin::TabSweep);

        // A reference to the one shared set of hooks, so the assignments below take effect for the
        // entry at once. The lambdas capture this fixture and must not outlive it; TearDown
        // removes them.
        auto& hooks = shell::sweepEntryHooks();
        hooks.NascondiTTTMK = [this] { calls << "NascondiTTTMK"; };
        hooks.NascondiLBMultiMK = [this](QWidget& form) {
            calls << "NascondiLBMultiMK";
            EXPECT_EQ(&form, &w->window);
        };
        hooks.CancellaGraf = [this] { calls << "CancellaGraf"; };
        // Changes the table's name on purpose: the undo copy can hold "Checked" only if it is
        // taken after this hook has run.
        hooks.ControllaParSweep = [this] {
            calls << "ControllaParSweep";
            // The check sees the loaded table; its corrections are part of the undo copy.
            stopSeenByCheck = core::g::ScanTabRec.RigheScanTab[1].FreqStopRiga;
            core::g::ScanTabRec.NomeTabScan = "Checked";
        };
        hooks.VisDatiScanTabSweep = [this] { calls << "VisDatiScanTabSweep"; };
        // Keeps the frequencies handed to the drawing step, which arrive in Hz although the table
        // holds MHz.
        hooks.DisegnaScalaGrafSweep = [this](float fStart, float fStop, QWidget* picture) {
            calls << "DisegnaScalaGrafSweep";
            span = {fStart, fStop};
            EXPECT_EQ(picture, pict);
        };
        // The entries are table names without their extension, the form in which the current table
        // is then selected.
        hooks.CompilaCBXScanTab = [this] {
            calls << "CompilaCBXScanTab";
            scanTabList->addItems({"Radiated", "Conducted"});
        };
        // False means that the grid refuses the column, upon which the entry tries the first one.
        // Columns count from 1.
        hooks.ImpostaColGridScanTab = [this](int16_t col) {
            calls << QString("Col %1").arg(col);
            return col >= 1 && col <= gridCols;
        };
        // Rows count from 1 too, and ten are accepted.
        hooks.ImpostaRigaGridScanTab = [this](int16_t row) {
            calls << QString("Row %1").arg(row);
            return row >= 1 && row <= 10;
        };
    }
    // The hooks go first, since they point into this fixture and its window; the window goes
    // before the globals are reset.
    void TearDown() override {
        shell::sweepEntryHooks() = {};
        w.reset();
        settings::ResetStatoFinestra();
        core::g::Reset();
    }

    // SetUp saves no EPN file, so finding one means that the entry wrote it.
    bool epnWritten() const { return QFile::exists(panels() + "Untitled.EPN"); }
    // Parses the file itself, so a name changed only in memory does not pass for a saved one.
    core::ParStandRec epnOnDisk() const {
        QFile f(panels() + "Untitled.EPN");
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return core::ParStandFromBytes(f.readAll());
    }

    QTemporaryDir dir;
    core::ScanTabRec table;
    std::unique_ptr<settings::testing::TestMainWindow> w;
    QWidget* pict = nullptr;
    XPCombo* lisn = nullptr;
    XPCombo* scanTabList = nullptr;
    QWidget* grid = nullptr;
    // The highest column that the grid hook accepts; a test lowers it to have a column refused.
    int gridCols = 10;
    // Stays at -1 if the check hook is not called, a value no table here contains.
    double stopSeenByCheck = -1;
    QStringList calls;
    std::pair<float, float> span{-1, -1};
};

TEST_F(SweepEntryTest, LoadsThePanelAndTheTableAndMakesTheTabReady) {
    core::g::ParComuniRec.AvvisoSovrascrittura = 0; // replaced by the working panel
    // This and the next values start different from what the entry must set, so an assignment that
    // is left out shows up.
    rxlink::RBWInviato = core::False;
    core::g::EstensioneRxRec.EstensionePresente = 1;
    core::g::RileggiConfigRx = 1;
    rxlink::HoldTimeMaxScanTab = 30000;
    // Colours keep blue in the high byte, so the first entry is the pure blue expected on MainPict
    // and the second is red.
    core::g::ParStandRec.ColoreSfondoGrafico = {0x00FF0000, 0x000000FF};
    auto* bar = w->add<QWidget>("PBTimerSweep", 3);
    // The bar should take its position and height from MainPict, at (100, 50) and 300 high, and
    // keep its own width of 12.
    bar->setGeometry(5, 5, 12, 40);
    auto* execute = w->add<XPButton>("CMBExecuteSweep");
    execute->setEnabled(false);
    auto* frame = w->add<QFrame>("FrmPosCom");
    frame->hide();
    auto* undo = w->add<XPButton>("CMBUndo");
    undo->setEnabled(true);
    auto* level = w->add<XPText>("TBLevel");
    level->setBackColor(0x8080FF);
    w->tabs->setEnabled(false);
    // A widget has the focus only in the active window, so without this wait the check on the
    // grid's focus could not hold.
    w->window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w->window));
    // Samples the block flag each time the combo's text changes. It must be up while the entry
    // selects the table's name, so that this is not taken for the operator's click, and down again
    // afterwards.
    std::vector<int16_t> blockedWhileShown;
    QObject::connect(scanTabList, &XPCombo::Change,
                     [&] { blockedWhileShown.push_back(shell::BloccaClickCBXScanTab); });

    shell::AttivaSweep(w->window, true);

    const QStringList order = {"NascondiTTTMK",
                               "NascondiLBMultiMK",
                               "CancellaGraf",
                               "ControllaParSweep",
                               "VisDatiScanTabSweep",
                               "DisegnaScalaGrafSweep",
                               "CompilaCBXScanTab",
                               "Col 2",
                               "Row 2"};
    EXPECT_EQ(calls, order);

    const auto& par = core::g::ParComuniRec;
    EXPECT_EQ(par.AvvisoSovrascrittura, True);
    for (size_t i = 0; i < 10; ++i) {
        EXPECT_EQ(core::Trim(par.NomeLimit[i]), "NONE") << i;
        EXPECT_EQ(par.LimitOn[i], 0) << i;
    }
    // The hook saw the second row's stop frequency, so the file is loaded before the check.
    EXPECT_EQ(stopSeenByCheck, 1000);
    EXPECT_EQ(core::g::ScanTabRec.RigheScanTab, table.RigheScanTab);
    EXPECT_EQ(core::Trim(core::g::ScanTabRec.NomeTabScan), "Checked");
    // The undo copy equals the checked table, so there is nothing to undo yet and the button goes
    // off.
    EXPECT_EQ(core::g::ScanTabPrec, core::g::ScanTabRec);
    EXPECT_FALSE(undo->isEnabled());
    EXPECT_EQ(core::Trim(core::g::ParStandRec.NomeScanTab), "Conducted.EST");
    EXPECT_FALSE(epnWritten()) << "both names were found";

    // Span of the used rows, MHz to Hz.
    EXPECT_FLOAT_EQ(span.first, 150000.0f);
    EXPECT_FLOAT_EQ(span.second, 1e9f);
    EXPECT_EQ(scanTabList->currentText(), "Conducted");
    // back() needs at least one element, hence the assertion before it.
    ASSERT_FALSE(blockedWhileShown.empty());
    EXPECT_EQ(blockedWhileShown.back(), True);
    EXPECT_EQ(shell::BloccaClickCBXScanTab, core::False);

    // The link is read anew at the next exchange.
    EXPECT_EQ(rxlink::RBWInviato, True);
    EXPECT_EQ(core::g::EstensioneRxRec.EstensionePresente, -1);
    EXPECT_EQ(core::g::RileggiConfigRx, -1);
    EXPECT_EQ(rxlink::HoldTimeMaxScanTab, 120000);
    EXPECT_EQ(settings::FamigliaAncillariRx, settings::FamigliaAncillariTutti);
    EXPECT_EQ(lisn->count(), int(settings::TabNomiAncillari.size()));

    EXPECT_EQ(bar->geometry(), QRect(100, 50, 12, 300));
    EXPECT_TRUE(execute->isEnabled());
    EXPECT_TRUE(frame->isVisibleTo(&w->window));
    // The constant does not fit a signed int and is unsigned, so it is cast to the type of the
    // stored colour.
    EXPECT_EQ(level->backColor(), int(0x80000005));
    EXPECT_EQ(pict->palette().color(QPalette::Window), QColor(0, 0, 255));
    EXPECT_TRUE(grid->hasFocus());
    EXPECT_TRUE(w->tabs->isEnabled());
}

TEST_F(SweepEntryTest, NamesThatFindNoFileFallBackToUntitled) {
    // A row gives the two stored names, the names expected after the entry, and whether the EPN
    // file is rewritten. As the first row shows, a missing panel alone falls back without a
    // rewrite; a missing scan table causes one.
    struct Case {
        const char* pannello;
        const char* scanTab;
        const char* pannelloAtteso;
        const char* scanTabAtteso;
        bool epnRiscritto;
    };
    const Case cases[] = {
        {"Gone.EAM", "Conducted.EST", "Untitled.EAM", "Conducted.EST", false},
        {"Untitled.EAM", "Gone.EST", "Untitled.EAM", "Untitled.EST", true},
        {"", "", "Untitled.EAM", "Untitled.EST", true},
        // A folder is no scan table, nor is a name that reaches out of Panels/.
        {"Untitled.EAM", "Folder.EST", "Untitled.EAM", "Untitled.EST", true},
        {"Untitled.EAM", "../Conducted.EST", "Untitled.EAM", "Untitled.EST", true},
    };
    // A bare test for existence would accept this folder as a scan table.
    ASSERT_TRUE(QDir(panels()).mkdir("Folder.EST"));
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.pannello) + " / " + c.scanTab);
        // Both files are left behind by a case that falls back. They are removed so the next case
        // cannot pass on the earlier one's output.
        QFile::remove(panels() + "Untitled.EPN");
        QFile::remove(panels() + "Untitled.EST");
        core::g::ParStandRec.NomePannello = c.pannello;
        core::g::ParStandRec.NomeScanTab = c.scanTab;
        // Back to impossible values, so that a span from the previous case cannot satisfy the
        // checks.
        span = {-1, -1};

        shell::AttivaSweep(w->window, false);

        EXPECT_EQ(core::Trim(core::g::ParStandRec.NomePannello), c.pannelloAtteso);
        EXPECT_EQ(core::Trim(core::g::ParStandRec.NomeScanTab), c.scanTabAtteso);
        EXPECT_EQ(core::g::ParComuniRec.AvvisoSovrascrittura, True)
            << "the working panel is always loaded";
        // Decides which branch below applies; epnOnDisk needs the file to be there.
        ASSERT_EQ(epnWritten(), c.epnRiscritto);
        if (c.epnRiscritto) {
            EXPECT_EQ(core::Trim(epnOnDisk().NomeScanTab), "Untitled.EST");
            // Created empty and loaded: the graph spans the whole default range.
            EXPECT_TRUE(QFile::exists(panels() + "Untitled.EST"));
            EXPECT_EQ(core::g::ScanTabRec.RigheScanTab, core::ScanTabRec{}.RigheScanTab);
            // The default range is 0.00001 to 18000 MHz, which makes 10 Hz and 18 GHz.
            EXPECT_FLOAT_EQ(span.first, 10.0f);
            EXPECT_FLOAT_EQ(span.second, 1.8e10f);
        } else {
            EXPECT_EQ(core::g::ScanTabRec.RigheScanTab, table.RigheScanTab);
        }
    }
}

TEST_F(SweepEntryTest, StoredNamesIgnoreCaseAndSurroundingBlanks) {
    // The second table runs from 9 to 500 and the fixture's from 0.15 to 1000, so the loaded rows
    // tell which file was taken.
    const core::ScanTabRec untitled = scriviScanTab("Untitled.EST", 9, 500);
    core::g::ParStandRec.NomeScanTab = " untitled.est ";
    core::g::ParStandRec.NomePannello = "UNTITLED.eam ";

    shell::AttivaSweep(w->window, true);

    EXPECT_EQ(core::g::ScanTabRec.RigheScanTab, untitled.RigheScanTab);
    // The match is made on a trimmed name without regard to case, but the stored spelling stays as
    // it was, and so there is nothing to save.
    EXPECT_EQ(core::g::ParStandRec.NomeScanTab, " untitled.est ");
    EXPECT_EQ(core::g::ParStandRec.NomePannello, "UNTITLED.eam ");
    EXPECT_FALSE(epnWritten());
    EXPECT_FALSE(QFile::exists(panels() + " untitled.est ")) << "no second table was created";
    // Shown without blanks and extension, in the stored spelling: " untitled.est " becomes
    // "untitled".
    EXPECT_EQ(scanTabList->currentText(), "untitled");
}

TEST_F(SweepEntryTest, TheShownAncillaryIsAppliedAgainOnTheSweepTab) {
    struct Case {
        const char* shown; // CBXLisn's text before the entry
        int16_t expected;  // then `Accessorio`, the panel holding Antenna
    };
    const Case cases[] = {{"Antenna", settings::AncillareAntenna},
                          {"L2 Zorvik", settings::AncillareL2Zorvik},
                          // Not in the list: the panel's choice stands.
                          {"Nothing like it", settings::AncillareAntenna}};
    // Needed for the last case, whose text is not in the list and could not be shown otherwise.
    lisn->setEditable(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        // The entry fills this list itself, so it is set up anew for each case.
        lisn->clear();
        lisn->addItems({"General", "L2 Zorvik", "Antenna"});
        lisn->setCurrentText(c.shown);

        shell::AttivaSweep(w->window, false);

        EXPECT_EQ(core::g::ParComuniRec.Accessorio, c.expected);
        // Clearing the record and loading the panel again shows that the choice was saved and not
        // just set in memory.
        core::g::ParComuniRec = {};
        core::CaricaFileEAM(panels() + "Untitled.EAM");
        EXPECT_EQ(core::g::ParComuniRec.Accessorio, c.expected) << "as the working panel holds";
        // Puts Antenna back in the file. After the "L2 Zorvik" case the panel would otherwise hold
        // that choice, and the last case could not show that the panel's own one stands.
        core::g::ParComuniRec.Accessorio = settings::AncillareAntenna;
        core::SalvaFileEAM(panels() + "Untitled.EAM");
    }
}

TEST_F(SweepEntryTest, OnTheSweepsArchiveTabItStopsOnceTheTableIsShown) {
    w->setTab(core::mainwin::TabSweepsArchive);
    // Disabled beforehand: enabling the tabs again belongs to the later steps, which must not run
    // here.
    w->tabs->setEnabled(false);
    lisn->addItems({"General", "L2 Zorvik"});
    // Differs from the panel's Antenna, so that applying the shown ancillary by mistake would be
    // noticed.
    lisn->setCurrentText("L2 Zorvik");

    shell::AttivaSweep(w->window, true);

    const QStringList order = {"NascondiTTTMK", "NascondiLBMultiMK", "CancellaGraf",
                               "ControllaParSweep", "VisDatiScanTabSweep"};
    // These are the first five of the nine calls seen on the Sweep tab; drawing, list and grid
    // cursor are left out.
    EXPECT_EQ(calls, order);
    EXPECT_EQ(core::g::ScanTabRec.RigheScanTab, table.RigheScanTab);
    EXPECT_EQ(core::Trim(core::g::ParComuniRec.NomeLimit[2]), "NONE");
    EXPECT_NE(core::g::ParComuniRec.Accessorio, settings::AncillareL2Zorvik);
    // The list was not filled and no name was selected.
    EXPECT_EQ(scanTabList->currentText(), "");
    EXPECT_FALSE(grid->hasFocus());
    EXPECT_FALSE(w->tabs->isEnabled());
}

TEST_F(SweepEntryTest, AGridCursorTheGridRefusesLandsOnTheFirstCell) {
    // The stored cursor, the cursor expected after the entry, and the grid calls that lead from
    // one to the other.
    struct Case {
        int16_t col;
        int16_t row;
        int16_t colAtteso;
        int16_t rowAtteso;
        QStringList calls;
    };
    const Case cases[] = {
        {3, 4, 3, 4, {"Col 3", "Row 5"}},
        {7, 12, 1, 0, {"Col 7", "Col 1", "Row 13", "Row 1"}},
        {0, -1, 1, 0, {"Col 0", "Col 1", "Row 0", "Row 1"}},
    };
    // With five columns, 3 is accepted and 7 is refused. Stored row 4 is asked for as 5 and
    // accepted; 12 becomes 13, beyond the ten rows, so row 1 is tried and 0 is stored. Column 0
    // and row -1 are refused at the lower end.
    gridCols = 5;
    shell::sweepEntryHooks().ControllaParSweep = nullptr;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.col);
        // Starts from the fixture's table, because the previous case may have corrected the cursor
        // in the global.
        core::g::ScanTabRec = table;
        core::g::ScanTabRec.RigheGrigliaScanTab = c.col;
        core::g::ScanTabRec.RigaGrigliaScanTab = c.row;
        core::SalvaFileScanTab(panels() + "Conducted.EST");
        calls.clear();

        shell::AttivaSweep(w->window, false);

        // Entered with false, the entry does not refill the scan table list, so the grid calls
        // follow directly on the drawing.
        EXPECT_EQ(calls.mid(calls.indexOf("DisegnaScalaGrafSweep") + 1), c.calls);
        EXPECT_EQ(core::g::ScanTabRec.RigheGrigliaScanTab, c.colAtteso);
        EXPECT_EQ(core::g::ScanTabRec.RigaGrigliaScanTab, c.rowAtteso);
    }
}

TEST_F(SweepEntryTest, TheMenusTakeTheSweepTabsStates) {
    // A menu entry by name and index, where -1 stands for an entry without one, and the state it
    // must have after the entry.
    struct Item {
        const char* name;
        int index;
        bool enabled;
    };
    const Item items[] = {{"MNURemoteLink", -1, true},
                          {"MNUMakeLimits", -1, true},
                          {"MNUMakeFactors", -1, true},
                          {"MNUMakeTabFreq", -1, true},
                          {"MNUMakeTabSubRange", -1, false},
                          {"mnuHeaderTitle", -1, true},
                          {"mnuTestComment", -1, false},
                          {"MNURetrieve", -1, false},
                          {"MNUCorrel", -1, false},
                          {"MNUSavePanel", -1, true},
                          {"MNUOpenPanel", -1, true},
                          {"MNUSaveAs", 0, false},
                          {"MNUSaveAs", 2, false},
                          {"MNUImportExport", 1, false},
                          {"MNUImportExport", 2, false},
                          {"MNUReport", 0, false},
                          {"MNUReport", 2, false},
                          {"MNUAutoSaveReport", -1, true},
                          {"MNUOverwriteWarning", -1, true},
                          {"MNUorderForDate", -1, true},
                          {"mnuScrollSize", -1, false},
                          {"MNUZoomMode", 0, false},
                          {"MNUZoomMode", 1, false},
                          {"MNUCheckSweepArchiveSize", -1, false},
                          {"MNUInsertionLoss", -1, true},
                          {"MNUMastTableAnMa", -1, true},
                          {"MNUIEC", -1, false},
                          {"MNUSymbolOnPeaks", -1, false},
                          {"MNUZF27OpMet", -1, true},
                          {"MNUPreAmpTQ70", 0, true},
                          {"MNUPreAmpTQ70", 1, true},
                          {"MNUPreAmpTQ70", 2, false},
                          {"MNUPreAmpTQ70", 3, true},
                          {"MNULowDistNois", 0, true},
                          {"MNULowDistNois", 1, true}};
    std::vector<QAction*> actions;
    QAction* highDynamic = nullptr;
    for (const Item& item : items) {
        QAction* a = w->addAction(item.name, item.index);
        // Each action starts in the opposite state, so one that the entry does not touch fails the
        // check.
        a->setEnabled(!item.enabled);
        // Hidden items are disabled too: only those the entry shows again start hidden.
        if (QString(item.name) == "MNUPreAmpTQ70")
            a->setVisible(item.index != 0 && item.index != 3);
        actions.push_back(a);
        if (QString(item.name) == "MNUPreAmpTQ70" && item.index == 2)
            highDynamic = a;
    }
    ASSERT_NE(highDynamic, nullptr);
    // An action ignores setChecked until it is checkable, so the order of these two calls matters.
    highDynamic->setCheckable(true);
    highDynamic->setChecked(true);
    auto* tools = new QMenu(&w->window);
    tools->setObjectName("MNUTools");
    tools->setEnabled(false);
    tools->menuAction()->setEnabled(false);

    shell::AttivaSweep(w->window, true);

    // `actions` was filled in the order of `items`, so one index serves both.
    for (size_t i = 0; i < std::size(items); ++i)
        EXPECT_EQ(actions[i]->isEnabled(), items[i].enabled)
            << items[i].name << " " << items[i].index;
    EXPECT_TRUE(tools->isEnabled());
    EXPECT_TRUE(tools->menuAction()->isEnabled());
    // This entry must be unticked as well as hidden, or its option would stay on where the
    // operator cannot see it.
    EXPECT_FALSE(highDynamic->isChecked());
    EXPECT_FALSE(highDynamic->isVisible());
    for (size_t i = 0; i < std::size(items); ++i) {
        const bool shownAgain = QString(items[i].name) == "MNUPreAmpTQ70" &&
                                (items[i].index == 0 || items[i].index == 3);
        // Visibility is checked only for the entries hidden above, at index 0 and 3.
        if (shownAgain) {
            EXPECT_TRUE(actions[i]->isVisible()) << items[i].index;
        }
    }
}

TEST_F(SweepEntryTest, FrequencyLabelsAreShownInTheGraphColoursTwiceInARow) {
    // Two colour sets: the first has a black background and green labels, the second a white one
    // and red labels. ColoriImmagine chooses between them, with True taking the second.
    core::g::ParStandRec.ColoreSfondoGrafico = {0x00000000, 0x00FFFFFF};
    core::g::ParStandRec.ColoreEtichetteGrafico = {0x0000FF00, 0x000000FF};
    // As the window has them from its load, with the captions of an earlier graph.
    for (int i = 0; i <= 10; ++i) {
        auto* label = new QLabel(QStringLiteral("30 M"), pict);
        label->setObjectName("LBFr");
        label->setProperty("Index", i);
    }
    for (int16_t set : {int16_t(0), True}) {
        SCOPED_TRACE(set);
        settings::ColoriImmagine = set;
        // Called twice to show that existing labels are reused: there must still be eleven
        // afterwards, with indices 0 to 10 once each.
        shell::CreaLBFR();
        shell::CreaLBFR();

        const auto labels = pict->findChildren<QLabel*>("LBFr");
        ASSERT_EQ(labels.size(), 11);
        std::vector<int> indices;
        const size_t k = set == True ? 1 : 0;
        const QColor text =
            platform::OleColorToQColor(core::g::ParStandRec.ColoreEtichetteGrafico[k]);
        for (QLabel* label : labels) {
            indices.push_back(label->property("Index").toInt());
            EXPECT_TRUE(label->isVisibleTo(pict));
            // Only label 0 keeps its earlier caption; the others are emptied.
            EXPECT_EQ(label->text(), indices.back() == 0 ? "30 M" : "");
            EXPECT_FALSE(label->autoFillBackground());
            EXPECT_EQ(label->palette().color(QPalette::WindowText), text);
            // Just left of and above the graph's origin.
            EXPECT_EQ(label->geometry().right() + 1, 0);
            EXPECT_EQ(label->geometry().bottom() + 1, 0);
        }
        // Sorted so that the check does not depend on the order in which the labels are found.
        std::sort(indices.begin(), indices.end());
        EXPECT_EQ(indices, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    }
}

TEST(SweepGraphSpan, ComesFromTheUsedRows) {
    // Start and stop pairs in MHz for the first rows, and the span expected from them.
    struct Case {
        std::vector<std::pair<double, double>> rows;
        float min;
        float max;
    };
    // With no rows the default span applies. In the second case the row starting at 0 counts as
    // unused, so its 5000 is ignored and the stop is 1000. In the third the rows are not in
    // ascending order, and the lowest start, 30, still wins.
    const Case cases[] = {
        {{}, 1e-5f, 18000},
        {{{0.15, 30}, {0, 5000}, {30, 1000}}, 0.15f, 1000},
        {{{200, 1000}, {30, 200}}, 30, 1000},
        // An unused first row still gives the start.
        {{{0, 0}, {30, 1000}}, 1e-5f, 1000},
    };
    for (const Case& c : cases) {
        core::g::ScanTabRec = {};
        for (size_t i = 0; i < c.rows.size(); ++i) {
            core::g::ScanTabRec.RigheScanTab[i].FreqStartRiga = c.rows[i].first;
            core::g::ScanTabRec.RigheScanTab[i].FreqStopRiga = c.rows[i].second;
        }
        // Four different values that no case expects, so each field has to be overwritten.
        settings::FreqGrafSweep = {1, 2, 3, 4};
        shell::DetFreqMinMaxScanTab();
        // The window shown and the full span are the table's span.
        EXPECT_EQ(settings::FreqGrafSweep,
                  (settings::FreqGrafSweepRec{c.max, c.min, c.max, c.min}));
    }
    // This test has no fixture to clean up after it, so it clears the shared table itself.
    core::g::ScanTabRec = {};
}

} // namespace
