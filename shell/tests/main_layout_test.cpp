// The main window's layout: the column, the tabs and the views follow the window's outer size
// for every tab, a window below the fixed margins keeps what its controls refuse, the resize
// event's two couplings (the running sweep, the Analyzer restart) and the Click Details grid.

#include "core/globals.h"
#include "platform/flex_grid.h"
#include "shell/main_controls.h"
#include "shell/main_form.h"
#include "shell/main_layout.h"
#include "shell/tests/main_window_fixture.h"
#include "shell/tests/twips_pixels.h"

#include <QApplication>
#include <QHeaderView>
#include <QResizeEvent>
#include <QSignalBlocker>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

namespace {

using shell::twips::Height;
using shell::twips::Left;
using shell::twips::Top;
using shell::twips::Width;

using shell::testing::px;

// Expected positions are computed from the live sizes of the controls in twips and turned into
// pixels with px, so the tests fix the gaps between controls and not absolute coordinates that
// depend on fonts or style.
class MainLayoutTest : public shell::testing::MainFormTest {
protected:
    void SetUp() override {
        MainFormTest::SetUp();
        // In the normal window state the sizes that the tests pass to resize are the ones the
        // layout works from.
        form->setWindowState(Qt::WindowNoState);
    }
    // These hooks and flags are globals that outlive the window. The hooks are lambdas that refer
    // to a test's locals, and a leftover sweep flag or grid size would change how the next test's
    // layout runs.
    void TearDown() override {
        MainFormTest::TearDown();
        shell::layoutHooks() = {};
        shell::SweepInCorso = 0;
        shell::RiavvioAnDaResize = 0;
        shell::AltezzaPienaTCD = 0;
        shell::LarghezzaPienaTCD = 0;
    }

    // Index -1 asks for a single control, 0 and above for an item of a control array. A missing
    // control is reported by name, but the null pointer is still returned and the test goes on.
    QWidget* c(const char* name, int index = -1) const {
        QWidget* w = shell::FindControl(*form, name, index);
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    FlexGrid* details() const { return shell::FindControl<FlexGrid>(*form, "MSFLClickDetails"); }
    /// Another tab without the tab change's handler (which would enter the mode).
    void setTab(int tab) {
        const QSignalBlocker blocker(form->SSTabMode());
        form->SSTabMode()->setCurrentIndex(tab);
    }
    // The layout is called directly after the resize, so the result does not hang on a resize
    // event being delivered. The tab must be set beforehand, since the layout depends on the
    // current one.
    void layout(int widthPx, int heightPx) {
        form->resize(widthPx, heightPx);
        shell::RiposizionaControlli(*form);
    }
    // Outer size in twips, at 15 twips to the pixel: a frame 1600 pixels wide gives 24000. The
    // window's own frame is included, unlike in width() and height().
    int W() const { return form->frameGeometry().width() * 15; }
    int H() const { return form->frameGeometry().height() * 15; }
    int strip(const char* tab) const {
        return shell::FindControl<QTabWidget>(*form, tab)->tabBar()->sizeHint().height() * 15;
    }
    /// Rows of the Click Details grid with the given pixel heights.
    void fillDetails(int rows, int row0, int row1, int others) {
        details()->SetRows(rows);
        for (int r = 0; r < rows; ++r)
            details()->SetRowHeight(r, 15 * (r == 0 ? row0 : r == 1 ? row1 : others));
    }
};

TEST_F(MainLayoutTest, ControlsSitInTheirContainers) {
    struct Item {
        const char* name;
        int items; ///< 0: a single control, else the array's items 0 .. items - 1
        const char* container;
        int containerIndex;
    };
    const Item items[] = {
        {"SSTabMode", 0, "SSTabComuni", -2},        {"FrmPosition", 5, "SSTabMode", -1},
        {"FrmPosCom", 0, "SSTabComuni", -1},        {"CMBExit", 0, "SSTabComuni", -1},
        {"FRMErrore", 0, "SSTabComuni", -1},        {"MSFLClickDetails", 0, "SSTabComuni", -1},
        {"FRMMinAtt", 0, "FrmPosCom", -1},          {"OptPulseLim", 0, "FRMFrontEnd", -1},
        {"TBTGFreq", 0, "FRMFrequencygen", -1},     {"TBLevel", 0, "FRMLevelgen", -1},
        {"FRMFrequencygen", 0, "FRMGenerator", -1}, {"CBXLisn", 0, "FRMAncillary", -1},
        {"CHKLineSwitch", 4, "FRMAncillary", -1},   {"CHKAntenna", 2, "FRMAncillary", -1},
        {"ComboFact", 6, "FRMFactors", -1},         {"ChkFact", 6, "FRMFactors", -1},
        {"Factlev", 6, "FRMFactors", -1},           {"LBSommaFactlev", 0, "FRMFactors", -1},
        {"ComboLimit", 5, "FRMLimits", -1},         {"ShapeCHKLim", 5, "FRMLimits", -1},
        {"ShapeCBXLim", 5, "FRMLimits", -1},        {"ChkTriggerSweep", 2, "FrmTriggerSweep", -1},
        {"TBTimerSweep", 0, "FrmTimerSweep", -1},   {"FrmbatteryVX23", 0, "Frmbattery", -1},
        {"CHKAntennaZF27", 0, "FraZF27", -1},       {"CMBStopMT", 0, "FrmPosCom", -1},
        {"TreeViewFileSweep", 0, "FrmPosCom", -1},  {"OPTWors", 3, "FrmWorst", -1},
        {"FrmWorst", 0, "FrmPosition", 0},          {"CMBUndo", 0, "FrmPosition", 1},
        {"CBXSweepsArchive", 0, "FrmPosition", 0},
    };
    for (const Item& item : items) {
        // One loop serves both kinds of entry. With items 0 it starts at -1 and runs once, for the
        // single control; with items 5 it runs over 0 to 4.
        for (int i = item.items ? 0 : -1; i < item.items; ++i) {
            SCOPED_TRACE(testing::Message() << item.name << " " << i);
            QWidget* w = c(item.name, i);
            ASSERT_NE(w, nullptr);
            // The container index -2 marks a pair of siblings: the two controls are compared by
            // their parents instead of one being the parent of the other.
            if (item.containerIndex == -2) {
                // The two tab controls are siblings in the client area.
                EXPECT_EQ(w->parentWidget(), c(item.container)->parentWidget());
                continue;
            }
            EXPECT_EQ(w->parentWidget(), c(item.container, item.containerIndex));
        }
    }
    // The evaluation grids stand in the frame's scrolling area.
    EXPECT_TRUE(c("FRMTab")->isAncestorOf(c("MSFLGLqCalculation")));
    // The factor marks are items 100 upwards of the limit marks' array.
    EXPECT_EQ(c("ShapeCBXLim", 103)->parentWidget(), c("FRMFactors"));
}

TEST_F(MainLayoutTest, ColumnTabsAndViewFollowTheWindowSizeInEveryTab) {
    const char* const views[] = {"MainPict", "MainPict", "MainPict", "ScalePict", "FRMTab"};
    for (const QSize size : {QSize(1280, 900), QSize(1600, 1000), QSize(1920, 1080)}) {
        for (int tab = 0; tab < 5; ++tab) {
            SCOPED_TRACE(testing::Message()
                         << size.width() << "x" << size.height() << " tab " << tab);
            setTab(tab);
            layout(size.width(), size.height());
            QWidget* comuni = c("SSTabComuni");
            QWidget* modo = c("SSTabMode");
            // The margins leave 50 twips between neighbours. The column starts at W less its width
            // less 200, while the view, starting at 0, is 250 short of the same edge. Vertically
            // the tabs start 550 short and the view ends 600 short.
            EXPECT_EQ(comuni->x(), px(W() - Width(comuni) - 200));
            EXPECT_EQ(modo->y(), px(H() - Height(modo) - strip("SSTabMode") - 550));
            EXPECT_EQ(comuni->height(), px(H() - strip("SSTabComuni") - 550));
            EXPECT_EQ(modo->width(), px(W() - Width(comuni) - 300));

            QWidget* exit = c("CMBExit");
            // The column's foot is stacked upwards: Exit ends 100 twips above the column's bottom,
            // and the error frame ends 100 above Exit. Both therefore depend on the column's
            // height being set first.
            EXPECT_EQ(exit->y(), px(Top(comuni) + Height(comuni) - Height(exit) - 100));
            EXPECT_EQ(c("FRMErrore")->y(), px(Top(exit) - Height(c("FRMErrore")) - 100));

            // The tab's view fills the top left.
            QWidget* view = c(views[tab]);
            EXPECT_EQ(view->x(), tab == 4 ? px(10) : 0);
            EXPECT_EQ(view->y(), 0);
            EXPECT_EQ(view->width(), px(W() - Width(comuni) - 250));
            EXPECT_EQ(view->height(), px(H() - Height(modo) - strip("SSTabMode") - 600));
        }
    }
}

TEST_F(MainLayoutTest, TheColumnEndsUnderTheTabsLastControl) {
    auto bottom = [](const QWidget* w) { return Top(w) + Height(w); };

    setTab(0);
    layout(1600, 1000);
    QWidget* posCom = c("FrmPosCom");
    QWidget* tree = c("TreeViewFileSweep");
    // In the archive tab the frame ends exactly at the bottom of the error frame, with no extra 50
    // twips as in the next three tabs, and the tree takes what is left below its own top less 25.
    EXPECT_EQ(posCom->height(), px(bottom(c("FRMErrore"))));
    EXPECT_EQ(tree->height(), px(Height(posCom) - Top(tree) - 25));
    EXPECT_EQ(c("FRMDetSelMeas")->height(), px(Height(tree) + 50));

    setTab(1);
    layout(1600, 1000);
    EXPECT_EQ(posCom->height(), px(bottom(c("CMBExecuteSweep")) + 50));

    setTab(2);
    layout(1600, 1000);
    EXPECT_EQ(posCom->height(), px(bottom(c("FraZF27")) + 50));

    setTab(3);
    layout(1600, 1000);
    // Stop and Pause are placed side by side under the ZF27 frame first, because in this tab the
    // frame's height is measured from the bottom of Stop.
    EXPECT_EQ(c("CMBStopMT")->y(), px(bottom(c("FraZF27")) + 50));
    EXPECT_EQ(c("CMBPauseMT")->y(), px(bottom(c("FraZF27")) + 50));
    EXPECT_EQ(posCom->height(), px(bottom(c("CMBStopMT")) + 50));

    setTab(4);
    layout(1600, 1000);
    EXPECT_EQ(c("Frmbattery")->y(), px(Top(c("CMBExit")) - Height(c("Frmbattery")) - 50));
}

TEST_F(MainLayoutTest, TheManualLayoutArmsTheMeterTimerWhoseTickIsTheModesHook) {
    auto* timer = form->findChild<QTimer*>("TimerResizeMa");
    ASSERT_NE(timer, nullptr);
    setTab(3);
    layout(1600, 1000);
    EXPECT_TRUE(timer->isActive());
    EXPECT_EQ(timer->interval(), 200);

    int ticks = 0;
    shell::layoutHooks().TimerResizeMaTimer = [&] {
        ++ticks;
        // The timer repeats every 200 ms. Stopping it in the hook keeps the count at exactly one
        // and leaves the timer idle, so the second half of the test has to arm it again.
        timer->stop();
    };
    QSignalSpy tick(timer, &QTimer::timeout);
    ASSERT_TRUE(tick.wait(2000));
    EXPECT_EQ(ticks, 1);

    // Without the Manual mode nothing waits for the size: the first tick stops the timer.
    shell::layoutHooks().TimerResizeMaTimer = nullptr;
    // Arms the timer that the hook stopped. The second wait needs a fresh tick, and with no hook
    // set the timer must be stopped by the tick itself.
    shell::ResizeManual(*form);
    ASSERT_TRUE(tick.wait(2000));
    EXPECT_FALSE(timer->isActive());
}

TEST_F(MainLayoutTest, SizeChangesOfTheGraphReachTheGraphsHook) {
    int resized = 0;
    shell::layoutHooks().MainPictResize = [&] { ++resized; };
    // The event is built by hand and sent synchronously, so the hook runs exactly once before the
    // count is read and no real change of size is needed.
    QResizeEvent event(QSize(300, 200), QSize(200, 100));
    QApplication::sendEvent(c("MainPict"), &event);
    EXPECT_EQ(resized, 1);
    EXPECT_NE(form->findChild<QTimer*>("TimerResizeMainPict"), nullptr);
}

TEST_F(MainLayoutTest, CentringShowsOnlyTheTabsFrameCentredBelowTheTabStrip) {
    layout(1600, 1000);
    for (int tab = 0; tab < 5; ++tab) {
        SCOPED_TRACE(tab);
        setTab(tab);
        shell::CentraControlli(*form);
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(c("FrmPosition", i)->isHidden(), i != tab) << i;
        QWidget* frame = c("FrmPosition", tab);
        QWidget* modo = c("SSTabMode");
        // Half the difference of the widths centres the frame: tabs 20000 wide and a frame of
        // 12000 give 4000. Vertically half the strip's height is added, which moves the centre
        // down because the strip takes up the top.
        EXPECT_EQ(frame->x(), px(Width(modo) / 2.0 - Width(frame) / 2.0));
        EXPECT_EQ(frame->y(),
                  px(Height(modo) / 2.0 - Height(frame) / 2.0 + strip("SSTabMode") / 2.0));
        QWidget* comuni = c("SSTabComuni");
        EXPECT_EQ(c("FrmPosCom")->x(), px(Width(comuni) / 2.0 - Width(c("FrmPosCom")) / 2.0));
        EXPECT_EQ(details()->x(), px(Width(comuni) / 2.0 - Width(details()) / 2.0));
    }
}

TEST_F(MainLayoutTest, AWindowBelowTheMarginsKeepsTheSizesItsControlsRefuse) {
    setTab(2);
    layout(1600, 1000);
    // The accepted geometry is recorded at a normal size, to be compared after the layout at a
    // size where the computed widths and heights turn negative.
    const QRect graph = c("MainPict")->geometry();
    const int columnHeight = c("SSTabComuni")->height();
    const int tabsWidth = c("SSTabMode")->width();

    // Below the window's minimum size, as a minimised window's layout runs.
    form->setMinimumSize(0, 0);
    layout(1, 1);
    // These two conditions make the test meaningful: the graph's computed width, W less the column
    // less 250, and the column's computed height are both below zero. If a platform kept the
    // window larger, nothing would be refused.
    ASSERT_LT(W(), Width(c("SSTabComuni")) + 250);
    ASSERT_LT(H(), strip("SSTabComuni") + 550);
    // The graph's one move is refused whole; the column's and the tabs' sizes are kept.
    EXPECT_EQ(c("MainPict")->geometry(), graph);
    EXPECT_EQ(c("SSTabComuni")->height(), columnHeight);
    EXPECT_EQ(c("SSTabMode")->width(), tabsWidth);
    // Positions are accepted even when negative, and the later steps still run.
    EXPECT_EQ(c("SSTabComuni")->x(), px(W() - Width(c("SSTabComuni")) - 200));
    EXPECT_LT(c("SSTabComuni")->x(), 0);
    // Exit is placed from the column's kept height, not from the refused one, which shows that the
    // layout carried on after the refusal.
    EXPECT_EQ(c("CMBExit")->y(),
              px(Top(c("SSTabComuni")) + columnHeight * 15 - Height(c("CMBExit")) - 100));
}

TEST_F(MainLayoutTest, AResizeRestartsTheAnalyzerOnlyWithALongHoldTime) {
    struct Case {
        int tab;
        float holdTimeMs;
        int16_t restart;
    };
    // Only tab 2 asks for a restart, and only from a hold time of 5000 ms upwards: 5000 itself
    // counts and 4999 does not. The same 5000 in the other tabs leaves the flag at 0.
    const Case cases[] = {{2, 5000, core::True}, {2, 60000, core::True}, {2, 4999, 0},
                          {3, 5000, 0},          {0, 5000, 0},           {1, 5000, 0}};
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "tab " << k.tab << " hold " << k.holdTimeMs);
        shell::RiavvioAnDaResize = 0;
        core::g::ParComuniRec.HoldTimeAn = k.holdTimeMs;
        setTab(k.tab);
        form->resize(1500, 950);
        shell::FormResize(*form);
        EXPECT_EQ(shell::RiavvioAnDaResize, k.restart);
        // The restart flag does not replace the layout: the column is placed in every case, with
        // or without a restart.
        EXPECT_EQ(c("SSTabComuni")->x(), px(W() - Width(c("SSTabComuni")) - 200));
    }
}

TEST_F(MainLayoutTest, ARunningSweepKeepsTheWindowMaximisedAndPlacesNothing) {
    shell::SweepInCorso = core::True;
    setTab(1);
    form->resize(1500, 950);
    // Moving the column to x = 0 leaves a trace. A normal layout at this width would put it near
    // the right edge, so finding it still at 0 proves that nothing was placed.
    c("SSTabComuni")->move(0, 0);
    for (const Qt::WindowState state : {Qt::WindowNoState, Qt::WindowMinimized}) {
        form->setWindowState(state);
        shell::FormResize(*form);
        EXPECT_EQ(form->windowState(), Qt::WindowMaximized);
        EXPECT_EQ(c("SSTabComuni")->x(), 0);
    }

    // A sweep run shown in another tab: the normal layout runs.
    setTab(0);
    // The sweep flag is still set here. Only the combination of a running sweep and tab 1 holds
    // the layout back, so tab 0 places the column as usual.
    shell::FormResize(*form);
    EXPECT_EQ(c("SSTabComuni")->x(), px(W() - Width(c("SSTabComuni")) - 200));
}

TEST_F(MainLayoutTest, VisibleRowsCountHalvesToEven) {
    // Rows 0 and 1 of 20 and 30 pixels (300 and 450 twips), the others of 20 (300 twips).
    fillDetails(30, 20, 30, 20);
    // 3750 twips less 750 for the first two rows leave 3000, which is ten rows of 300, so 12 in
    // all. The next two cases tell the rounding apart: halves rounded up would give 5 and 6,
    // halves to even give 4 and 6.
    EXPECT_EQ(shell::NumRowVisTCD(*form, 750 + 300 * 10), 12);
    EXPECT_EQ(shell::NumRowVisTCD(*form, 750 + 300 * 2 + 150), 4); // 4.5
    EXPECT_EQ(shell::NumRowVisTCD(*form, 750 + 300 * 3 + 150), 6); // 5.5

    // An empty grid counts with its default row height and divides by nothing.
    details()->SetRows(1);
    details()->SetRowHeight(0, 0);
    const int row = details()->verticalHeader()->defaultSectionSize() * 15;
    // With a row height of 0 there is nothing to divide by, so the default height stands in for
    // the first two rows and for the others: 2 + 5 = 7.
    EXPECT_EQ(shell::NumRowVisTCD(*form, 2 * row + 5 * row), 7);
}

TEST_F(MainLayoutTest, ClickDetailsTakeTheirNaturalHeightWhenAllRowsFit) {
    setTab(4);
    layout(1600, 1000);
    fillDetails(5, 20, 30, 20);
    // Its natural height, well above the battery frame.
    shell::AltezzaPienaTCD = 750 + 3 * 300 + 85;
    shell::LarghezzaPienaTCD = 3000;
    details()->resize(details()->width(), px(shell::AltezzaPienaTCD));
    c("Frmbattery")->move(0, px(Top(details()) + shell::AltezzaPienaTCD + 1500));
    shell::ResizeClick(*form);
    EXPECT_EQ(details()->height(), px(shell::AltezzaPienaTCD));
    EXPECT_EQ(details()->width(), px(3000 + 85));
    EXPECT_EQ(details()->x(), px(Width(c("SSTabComuni")) / 2.0 - Width(details()) / 2.0));
}

TEST_F(MainLayoutTest, ClickDetailsWithMoreRowsEndOnAWholeRowAndMakeRoomForTheScrollBar) {
    setTab(4);
    layout(1600, 1000);
    fillDetails(200, 20, 30, 20);
    // The full height is 750 + 59400 + 85 = 60235 twips, about 4016 pixels, far more than a window
    // of 1000 can hold, so the grid has to be cut.
    shell::AltezzaPienaTCD = 750 + 198 * 300 + 85;
    shell::LarghezzaPienaTCD = 3000;
    shell::ResizeClick(*form);

    QWidget* comuni = c("SSTabComuni");
    const int available =
        Top(comuni) + Height(comuni) - Height(c("Frmbattery")) - Height(c("CMBExit")) - 330;
    // The available height is brought to whole pixels and back to twips before counting, because
    // the grid's height exists only in pixels and the lost fraction could tip a rounded row count.
    const int n = shell::NumRowVisTCD(*form, px(available) * 15);
    ASSERT_GT(n, 3);
    // The grid shows one row fewer than counted: rows 0 and 1 plus n - 3 others. For n = 20 that
    // is 300 + 450 + 5100 + 85 = 5935 twips. The width then gains 350 instead of the 85 given when
    // all rows fit.
    EXPECT_EQ(details()->height(), px(300 + 450 + 300 * (n - 3) + 85));
    EXPECT_EQ(details()->width(), px(3000 + 350));
}

} // namespace
