// The band builder opened by a right click on a line of the Sweep tab's grid: its band list
// driven with the keys and the mouse, its four actions with the scan-table file read back, its
// captions and place, and its closing when it loses activation.

#include "core/globals.h"
#include "core/par_stand_file.h"
#include "core/scan_tab_rec.h"
#include "platform/testing/fake_dialogs.h"
#include "scantab/band_builder.h"
#include "scantab/frm_td_scan_tab.h"
#include "scantab/grid_fill.h"
#include "scantab/main_grid.h"
#include "scantab/rows.h"
#include "scantab/tests/scan_tab_rows.h"
#include "scantab/tests/scan_tab_test_window.h"
#include "shell/main_controls.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using platform::MsgResult;
using platform::testing::fakeDialogs;

// Opens the builder with real mouse and key events and checks what its actions leave behind. A
// test fills the global table and the grid with useRows, opens the window on a grid line with
// rightClick, chooses a band with pick and runs an action with click. The result is then read from
// core::g::ScanTabRec, from the file on disk and from the grid. The tests share the globals of
// core::g and scantab, so the fixture sets them before the main window is built and closes a
// builder still open before that window goes.
constexpr int IEC62493 = 24;
constexpr int Mil30HzTo30MHz = 11;

using scantab::testing::row;

/// The start frequencies of the ten rows: the tables of these tests tell rows apart by them.
std::vector<double> starts(const core::ScanTabRec& tab) {
    std::vector<double> s;
    // Unused rows are taken too and count as 0, so the result has the full length of the table.
    for (const auto& r : tab.RigheScanTab)
        s.push_back(r.FreqStartRiga);
    return s;
}

class BandBuilderTest : public ::testing::Test {
protected:
    void SetUp() override {
        core::g::Reset();
        ASSERT_TRUE(dir.isValid());
        // The slash belongs to DirBase: the folder Panels is expected directly after it.
        core::g::DirBase = dir.path() + "/";
        QDir().mkpath(dir.path() + "/Panels");
        core::g::NomeFileEPN = "Untitled.EPN";
        core::g::TitoloProgramma = "Spectrane";
        core::g::ParStandRec.NomeScanTab = "Bands.EST";
        // The program's own colours and styles, which the window takes when it loads.
        core::IniziaColoriDefault(false);
        // These three belong to scantab and not to core::g, so they are set by hand; a last key or
        // a flag left by an earlier test would change how the builder answers.
        scantab::UltimoTastoBanda = 0;
        scantab::TDScanTabDaGrid = false;
        scantab::UscitaCBXScanTab = false;
        w = std::make_unique<scantab::testing::ScanTabTestWindow>();
        scantab::CollegaControlliGriglie();
    }
    void TearDown() override {
        if (QWidget* builder = scantab::FRMTDScanTab())
            builder->close();
        // An object released with deleteLater waits for an event loop, and none runs here, so the
        // pending deletions are carried out before the main window and the globals go.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        w.reset();
        core::g::Reset();
    }

    /// Rows 0 .. n - 1 used, row k from 100 + k to 200 + k MHz, shown in the grid.
    void useRows(int n) {
        // Rows from n on keep what they held, so a test that needs a shorter table than the last
        // one empties ScanTabRec first.
        for (int k = 0; k < n; ++k) {
            scantab::DefaultRigaScanTab(int16_t(k));
            row(k).FreqStartRiga = 100 + k;
            row(k).FreqStopRiga = 200 + k;
        }
        // The grid has to show the rows before a click, because rightClick aims at the rectangle
        // of a grid cell.
        scantab::CompilaGridScanTab(grid(), scantab::FrameSweep, w->window,
                                    scantab::ColoreSelRiga());
    }
    // Pads the list with zeros to the ten rows of the table, to match what starts returns: {101,
    // 102} becomes those two and eight zeros.
    static std::vector<double> rowsFrom(std::initializer_list<double> s) {
        std::vector<double> v(s);
        v.resize(10, 0);
        return v;
    }

    FlexGrid& grid() const { return *w->gridScanTab; }

    /// The operator's right click on a cell of the grid.
    QWidget* rightClick(int line, int col) {
        QTest::mouseClick(grid().viewport(), Qt::RightButton, {},
                          grid().CellRect(line, col).center());
        // The window system hands the new window the activation.
        QCoreApplication::processEvents();
        QWidget* builder = scantab::FRMTDScanTab();
        // These are expectations and not assertions because gtest's ASSERT macros need a function
        // that returns void. The activation matters as well: the builder closes when it loses it.
        EXPECT_NE(builder, nullptr);
        EXPECT_EQ(QApplication::activeWindow(), builder);
        return builder;
    }
    template <class T> static T* control(QWidget* builder, const char* name) {
        // A builder that did not open gives null here, and the failure carries the name of the
        // control that was wanted.
        T* c = builder ? builder->findChild<T*>(QString::fromLatin1(name)) : nullptr;
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
    static XPCombo* bands(QWidget* builder) { return control<XPCombo>(builder, "CBXBanda"); }
    static XPButton* button(QWidget* builder, const char* name) {
        return control<XPButton>(builder, name);
    }
    /// Chooses a band of the list with the mouse.
    static void pick(QWidget* builder, int index) {
        XPCombo* combo = bands(builder);
        combo->showPopup();
        QAbstractItemView* view = combo->view();
        const QModelIndex item = view->model()->index(index, 0);
        // The rectangle of an item scrolled out of the list lies outside the viewport, where the
        // click would miss it.
        view->scrollTo(item);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(item).center());
        // The list closes on a separator as well, so a test that picks one has to read
        // currentIndex to see which band came out.
        EXPECT_FALSE(view->isVisible());
    }
    // The key goes to the combo with its list closed. It also has a later effect: after Up, a
    // separator picked with the mouse steps up.
    static void press(QWidget* builder, Qt::Key key) { QTest::keyClick(bands(builder), key); }
    /// The operator clicks the button, and the window closes by itself when the action ends.
    static void click(QWidget* builder, const char* name) {
        QTest::mouseClick(button(builder, name), Qt::LeftButton);
    }
    // Once this holds, the pointer that rightClick returned is to be treated as gone; a test that
    // goes on opens the window again.
    static bool closed() { return scantab::FRMTDScanTab() == nullptr; }

    QString tableFile() const { return dir.path() + "/Panels/Bands.EST"; }
    // Reads the file anew at each call, so a comparison sees what is on disk and not what is in
    // memory. A missing file fails the test and gives no bytes.
    QByteArray fileBytes() const {
        QFile f(tableFile());
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << tableFile().toStdString();
        return f.readAll();
    }
    core::ScanTabRec fileTable() const { return core::ScanTabRecFromBytes(fileBytes()); }
    QString optionsFile() const { return dir.path() + "/Panels/Untitled.EPN"; }

    QTemporaryDir dir;
    std::unique_ptr<scantab::testing::ScanTabTestWindow> w;
};

TEST_F(BandBuilderTest, SetAndInsertOfATwoRowBandPutItsRowsAtTheClickedLine) {
    struct Case {
        const char* action;
        std::vector<double> expected;
        // Set gives 5 - 1 + 2 = 6 used rows and Insert 5 + 2 = 7. The grid then has two lines
        // more, the heading and the empty entry line.
        int usedAfter;
    };
    const Case cases[] = {
        // Set overwrites row 2; the rows after it move behind the band.
        {"CMBSet", rowsFrom({100, 101, 0.02, 0.15, 103, 104}), 6},
        // Insert keeps row 2 and moves it with the rest behind the band.
        {"CMBInsert", rowsFrom({100, 101, 0.02, 0.15, 102, 103, 104}), 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        // The round before leaves more than five used rows, and useRows would not clear those
        // beyond its own.
        core::g::ScanTabRec = {};
        useRows(5);
        QWidget* builder = rightClick(3, 1);
        pick(builder, IEC62493);
        click(builder, c.action);
        EXPECT_TRUE(closed());
        EXPECT_EQ(starts(core::g::ScanTabRec), c.expected);
        EXPECT_EQ(starts(fileTable()), c.expected);
        // Row 3 is the band's second row, 0.15 to 10 MHz, so this shows that the stop frequency
        // was written along with the start.
        EXPECT_EQ(fileTable().RigheScanTab[3].FreqStopRiga, 10);
        // The grid shows the table again with the band's first row current.
        EXPECT_EQ(grid().Rows(), c.usedAfter + 2);
        EXPECT_EQ(grid().Row(), 3);
        EXPECT_EQ(core::g::ScanTabRec.RigaGrigliaScanTab, 2);
    }
}

TEST_F(BandBuilderTest, ABandThatDoesNotFitAsksBeforeRowsAreLost) {
    struct Case {
        // Both cases pass the ten rows of the table: Set on ten used rows needs 10 - 1 + 4 = 13,
        // Insert on eight needs 8 + 4 = 12.
        int used;
        int line;
        const char* action;
        std::vector<double> afterYes;
    };
    const Case cases[] = {
        // Rows 8 and 9 take the band's first two rows; its other two and the old row 9 go.
        {10, 9, "CMBSet", {100, 101, 102, 103, 104, 105, 106, 107, 0.00003, 0.001}},
        // Four rows before row 2 of eight: the old rows 6 and 7 go.
        {8, 3, "CMBInsert", {100, 101, 0.00003, 0.001, 0.01, 0.15, 102, 103, 104, 105}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        core::g::ScanTabRec = {};
        useRows(c.used);
        QWidget* builder = rightClick(c.line, 2);
        pick(builder, Mil30HzTo30MHz);
        // Taken after the band is picked and before the action, so it is the state that the answer
        // No has to leave.
        const core::ScanTabRec before = core::g::ScanTabRec;

        fakeDialogs().expectMsgBox("The table is full: the last rows will be lost.\rGo on?",
                                   MsgResult::No);
        click(builder, c.action);
        EXPECT_EQ(core::g::ScanTabRec, before);
        // The table is on disk before an action has run, so after No the file and the memory must
        // still agree.
        EXPECT_EQ(fileBytes(), core::ToBytes(before));
        // The second click needs the same window, so the test stops here if No has closed it.
        ASSERT_FALSE(closed());

        fakeDialogs().expectMsgBox("The table is full", MsgResult::Yes);
        click(builder, c.action);
        EXPECT_TRUE(closed());
        EXPECT_EQ(starts(fileTable()), c.afterYes);
        // One question for each click, the refused one and the accepted one.
        ASSERT_EQ(fakeDialogs().calls().size(), 2);
        EXPECT_EQ(fakeDialogs().calls()[0].buttons, platform::MsgButtons::YesNo);
        EXPECT_EQ(fakeDialogs().calls()[0].icon, platform::MsgIcon::Exclamation);
        // The next case counts its calls from zero.
        fakeDialogs().clear();
    }
}

TEST_F(BandBuilderTest, ABandThatFitsAsksNothing) {
    // The limit itself: eight used rows and the band's two make exactly ten, so no row is lost and
    // there is nothing to ask.
    useRows(8);
    QWidget* builder = rightClick(1, 1);
    pick(builder, IEC62493);
    click(builder, "CMBInsert");
    EXPECT_TRUE(closed());
    EXPECT_EQ(starts(fileTable()), rowsFrom({0.02, 0.15, 100, 101, 102, 103, 104, 105, 106, 107}));
}

TEST_F(BandBuilderTest, InsertIsRefusedOnANineRowTable) {
    useRows(9);
    QWidget* builder = rightClick(2, 1);
    // One free row is left, yet Insert is off for the one-row band chosen here too; with eight
    // used rows it is on.
    EXPECT_FALSE(button(builder, "CMBInsert")->isEnabled());
    builder->close();

    // The table grows to nine rows while the window stands open: the handler checks again.
    core::g::ScanTabRec = {};
    useRows(8);
    builder = rightClick(2, 1);
    ASSERT_TRUE(button(builder, "CMBInsert")->isEnabled());
    const QByteArray saved = fileBytes();
    // This changes the record and the grid behind the open window, whose button keeps the state it
    // got with eight rows. The click therefore reaches the handler.
    useRows(9);
    const core::ScanTabRec before = core::g::ScanTabRec;
    click(builder, "CMBInsert");
    EXPECT_FALSE(closed());
    EXPECT_EQ(core::g::ScanTabRec, before);
    // The file still holds what was saved before the ninth row came: a refused Insert writes
    // nothing.
    EXPECT_EQ(fileBytes(), saved);
}

TEST_F(BandBuilderTest, RemoveDeletesTheLineAndLeavesTheLineAboveCurrent) {
    struct Case {
        int line;
        int currentAfter;
        std::vector<double> expected;
    };
    const Case cases[] = {
        {1, 1, rowsFrom({101, 102, 103, 104, 105, 106})},
        {6, 5, rowsFrom({100, 101, 102, 103, 104, 106})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        core::g::ScanTabRec = {};
        useRows(7);
        QWidget* builder = rightClick(c.line, 3);
        EXPECT_EQ(button(builder, "CMBRemove")->text(), "Remove row " + QString::number(c.line));
        click(builder, "CMBRemove");
        EXPECT_TRUE(closed());
        EXPECT_EQ(starts(fileTable()), c.expected);
        EXPECT_EQ(grid().Row(), c.currentAfter);
        // Six rows are left, with the heading and the entry line.
        EXPECT_EQ(grid().Rows(), 8);
    }
}

TEST_F(BandBuilderTest, RemoveAndClearAreOffOnAnEmptyTable) {
    useRows(0);
    QWidget* builder = rightClick(1, 1);
    EXPECT_FALSE(button(builder, "CMBRemove")->isEnabled());
    EXPECT_FALSE(button(builder, "CMBClearTab")->isEnabled());
    EXPECT_TRUE(button(builder, "CMBInsert")->isEnabled());
}

TEST_F(BandBuilderTest, ClearTableAsksAndWritesTheEmptiedTableUnderItsName) {
    useRows(3);
    // The blanks test the trimming: the question shows the name without them and without its
    // extension, and after OK the trimmed name is stored.
    core::g::ParStandRec.NomeScanTab = "  Bands.EST  ";
    QWidget* builder = rightClick(2, 1);

    fakeDialogs().expectMsgBox("Are you sure you want to delete Bands?", MsgResult::Cancel);
    click(builder, "CMBClearTab");
    ASSERT_FALSE(closed());
    EXPECT_EQ(starts(core::g::ScanTabRec), rowsFrom({100, 101, 102}));
    EXPECT_EQ(fakeDialogs().calls().at(0).buttons, platform::MsgButtons::OKCancel);
    EXPECT_EQ(fakeDialogs().calls().at(0).title, "Spectrane");

    fakeDialogs().expectMsgBox("Are you sure you want to delete Bands?", MsgResult::OK);
    click(builder, "CMBClearTab");
    EXPECT_TRUE(closed());
    EXPECT_EQ(core::g::ParStandRec.NomeScanTab, "Bands.EST");
    EXPECT_EQ(starts(fileTable()), rowsFrom({}));
    // A cleared row differs from a default one, whose frequency table is named NONE.
    EXPECT_EQ(fileTable().RigheScanTab[0].NomeTabFreqRiga.trimmed(), "");
    EXPECT_EQ(grid().Rows(), 2);
    EXPECT_EQ(grid().Row(), 1);
}

TEST_F(BandBuilderTest, TheKeysStepOverTheSeparatorsAndTheMouseCannotKeepOne) {
    useRows(2);
    QWidget* builder = rightClick(1, 1);
    XPCombo* list = bands(builder);
    struct Step {
        // A negative value picks nothing, so the key starts from the band the step before has
        // left.
        int pickFirst;
        Qt::Key key;
        int expected;
    };
    const Step steps[] = {
        {8, Qt::Key_Down, 10},
        {-1, Qt::Key_Up, 8},
        {22, Qt::Key_Down, 24},
        {-1, Qt::Key_Up, 22},
    };
    // The separators are 9 and 23. Down from 8 would reach 9 and goes on to 10, and Up from 10
    // passes 9 again and ends on 8.
    for (const Step& s : steps) {
        if (s.pickFirst >= 0)
            pick(builder, s.pickFirst);
        press(builder, s.key);
        EXPECT_EQ(list->currentIndex(), s.expected);
        EXPECT_EQ(list->currentText(), list->itemText(s.expected));
    }
    // The last key was Up: the mouse's separator steps up as well.
    pick(builder, 9);
    EXPECT_EQ(list->currentIndex(), 8);
    // After any other key the mouse's separator gives the band chosen before.
    pick(builder, 17);
    // In an editable combo Home moves the text cursor and not the choice, so band 17 is still
    // chosen when separator 23 is picked.
    press(builder, Qt::Key_Home);
    pick(builder, 23);
    EXPECT_EQ(list->currentIndex(), 17);
    // The stored band follows the list, so it is 17 and not the separator's index.
    EXPECT_EQ(core::g::ParStandRec.BandaScanTab, 17);
}

TEST_F(BandBuilderTest, ATypedBandIsChosenAndAnyOtherTextGivesThePreviousBack) {
    useRows(2);
    QWidget* builder = rightClick(1, 1);
    XPCombo* list = bands(builder);
    struct Entry {
        const char* text;
        bool pasted;
        // Each entry starts from the band the one before has left, so the order counts: "xyz"
        // gives 2 because "a+b" chose it.
        int expected;
    };
    const Entry cases[] = {
        {"c+d", false, 6},
        {"a+b", false, 2},
        {"xyz", false, 2},
        {"30hz_to_3", false, 11},
        {"q", false, 11},
        {"c", false, 3},
        // Pasted whole: while a letter band is chosen the text is taken in capitals.
        {"d+e ", true, 7},
        {"b", true, 1},
        {"30hz_to_1khz", true, 1},
        {"30Hz", false, 10},
        {"a", true, 10},
    };
    for (const Entry& e : cases) {
        SCOPED_TRACE(e.text);
        list->lineEdit()->selectAll();
        // A paste brings the text in one change instead of key by key, and then its case counts:
        // "a" pasted while band 10 is chosen does not find band A, while "c" typed while band 11
        // is chosen finds band C.
        if (e.pasted) {
            QApplication::clipboard()->setText(e.text);
            QTest::keyClick(list, Qt::Key_V, Qt::ControlModifier);
        } else {
            QTest::keyClicks(list, e.text);
        }
        EXPECT_EQ(list->currentIndex(), e.expected);
        EXPECT_EQ(list->currentText(), list->itemText(e.expected));
        // The choice is in the options file at once.
        core::g::ParStandRec = {};
        // The record was emptied just before, so the band compared below can come only from the
        // file.
        core::CaricaFileEPN(optionsFile());
        EXPECT_EQ(core::g::ParStandRec.BandaScanTab, e.expected);
    }
    EXPECT_EQ(button(builder, "CMBInsert")->text(), "Insert band 30Hz_to_1kHz\nbefore row 1");
}

TEST_F(BandBuilderTest, SetOfAManyRowBandIsOffOnTheTenthLine) {
    useRows(10);
    struct Case {
        int line;
        int band;
        bool setEnabled;
    };
    const Case cases[] = {
        {10, 2, false}, {10, IEC62493, false}, {10, 1, true},
        {10, 16, true}, {9, 2, true},          {9, IEC62493, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line * 100 + c.band);
        QWidget* builder = rightClick(c.line, 1);
        pick(builder, c.band);
        EXPECT_EQ(button(builder, "CMBSet")->isEnabled(), c.setEnabled);
        builder->close();
        // The band is kept: the rule is in force as soon as the window shows again.
        builder = rightClick(c.line, 1);
        EXPECT_EQ(button(builder, "CMBSet")->isEnabled(), c.setEnabled);
        builder->close();
    }
}

TEST_F(BandBuilderTest, CaptionsNameTheBandAndTheLineAndAreNeverClipped) {
    useRows(4);
    // Set before the window opens, which takes its first choice from here.
    core::g::ParStandRec.BandaScanTab = 3;
    QWidget* builder = rightClick(3, 1);
    EXPECT_EQ(builder->windowTitle(), "Scan Tab");
    EXPECT_EQ(control<XPFrame>(builder, "FrmBand")->title(), "Default Bands");
    EXPECT_EQ(button(builder, "CMBInsert")->text(), "Insert band C\nbefore row 3");
    EXPECT_EQ(button(builder, "CMBSet")->text(), "Set band C\nto row 3");
    EXPECT_EQ(button(builder, "CMBRemove")->text(), "Remove row 3");
    EXPECT_EQ(button(builder, "CMBClearTab")->text(), "Clear table");

    const QSize size = builder->size();
    // The separators are picked too; they give way to a real band, and the captions must fit then
    // as well.
    for (int band = 0; band < bands(builder)->count(); ++band) {
        pick(builder, band);
        EXPECT_EQ(builder->size(), size);
        for (const char* name : {"CMBInsert", "CMBSet", "CMBRemove", "CMBClearTab"}) {
            XPButton* b = button(builder, name);
            // The size hint is the room the caption needs, so a button at least that large shows
            // it whole.
            EXPECT_GE(b->width(), b->sizeHint().width()) << name << " " << band;
            EXPECT_GE(b->height(), b->sizeHint().height()) << name << " " << band;
        }
    }
    // The loop ended on the last entry of the list, so the captions name that band.
    EXPECT_EQ(button(builder, "CMBSet")->text(), "Set band IEC 62493 Annex E\nto row 3");
}

TEST_F(BandBuilderTest, TheWindowOpensBesideTheClickedCell) {
    using namespace shell::twips;
    useRows(3);
    // Positions are summed in twips from the window inwards, through the tabs and the frame to the
    // grid, with a gap of 100 twips.
    const int base = Left(&w->window) + Left(w->tabs) + Left(w->frames[1]) + Left(&grid()) + 100;
    // The tab bar gives its height in pixels, so it is converted before it joins the sum.
    const int strip = w->tabs->tabBar()->sizeHint().height() * PerPixel;
    const int bottom =
        Top(&w->window) + Top(w->tabs) + strip + Top(w->frames[1]) + 2 * Top(&grid());
    for (int col : {1, 5, 12}) {
        SCOPED_TRACE(col);
        // The widths of the columns left of the clicked one, the numbered column 0 included: for
        // column 5 these are columns 0 to 4.
        int columns = 0;
        for (int c = 0; c < col; ++c)
            columns += grid().ColWidth(c);
        QWidget* builder = rightClick(2, col);
        EXPECT_EQ(builder->x(), ToPixels(base + columns));
        // The lower edge is what is fixed, so the window's own height is taken off; the column
        // does not enter into it. Rounding to pixels comes last, on the whole sum.
        EXPECT_EQ(builder->y(), ToPixels(bottom - builder->height() * PerPixel));
        builder->close();
    }
}

TEST_F(BandBuilderTest, TheChosenBandComesBackAtTheNextOpeningAndAfterARestart) {
    useRows(2);
    QWidget* builder = rightClick(1, 1);
    pick(builder, 17);
    // No action has run: closing alone has to keep the choice.
    builder->close();

    builder = rightClick(2, 1);
    EXPECT_EQ(bands(builder)->currentIndex(), 17);
    builder->close();

    // Stands for the restart: the record is emptied and filled again from the options file.
    core::g::ParStandRec = {};
    core::CaricaFileEPN(optionsFile());
    EXPECT_EQ(core::g::ParStandRec.BandaScanTab, 17);
    builder = rightClick(1, 1);
    EXPECT_EQ(bands(builder)->currentText(), "30MHz_to_1GHz");
}

TEST_F(BandBuilderTest, LosingActivationClosesTheWindowUnlessTheTableListWasLeft) {
    useRows(2);
    const auto activate = [](QWidget* window) {
        window->activateWindow();
        // Activation arrives through events, so they are processed until the window has it, for
        // ten rounds at most.
        for (int i = 0; i < 10 && QApplication::activeWindow() != window; ++i)
            QCoreApplication::processEvents();
        ASSERT_EQ(QApplication::activeWindow(), window);
    };
    const auto activateMain = [&] { activate(&w->window); };

    QWidget* builder = rightClick(1, 1);
    ASSERT_TRUE(scantab::TDScanTabDaGrid);
    // Set to False so that the True found afterwards can only have been written while the window
    // closed.
    core::g::FlagChiusuraForm = core::False;
    activateMain();
    EXPECT_TRUE(closed());
    EXPECT_EQ(core::g::FlagChiusuraForm, core::True);

    builder = rightClick(1, 1);
    scantab::UscitaCBXScanTab = true;
    activateMain();
    ASSERT_FALSE(closed());
    // The flag is good for one loss of activation: it is used up here, and the next loss closes
    // the window.
    EXPECT_FALSE(scantab::UscitaCBXScanTab);
    EXPECT_FALSE(scantab::TDScanTabDaGrid);
    // Activated again it shows the line of the last click on the grid.
    QTest::mouseClick(grid().viewport(), Qt::LeftButton, {}, grid().CellRect(2, 1).center());
    activate(builder);
    EXPECT_EQ(button(builder, "CMBRemove")->text(), "Remove row 2");
    EXPECT_EQ(button(builder, "CMBSet")->text(), "Set band A\nto row 2");
    activateMain();
    EXPECT_TRUE(closed());
}

} // namespace
