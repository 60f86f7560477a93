// The File menu's "Open Panel" and "Save Panel", by mode tab.

#include "core/frm_load_save.h"
#include "core/globals.h"
#include "core/load_save_rec.h"
#include "core/sweep_archive_list.h"
#include "platform/testing/fake_dialogs.h"
#include "platform/xp_controls.h"
#include "shell/main_form.h"
#include "shell/panel_menu.h"
#include "shell/tests/main_window_fixture.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

namespace {

using core::g::RichiestaCaricaPannello;
using core::g::RichiestaSalvaPannello;

// Drives the File menu's two panel items through the main form and tells apart two outcomes: a
// file-list dialog shown at once, or a request flag left set in the globals. The trigger helper
// selects the tab, queues a callback that notes and closes the dialog, and only then fires the
// action; the tests compare the title it returns with the two flags. LoadSaveRec is global, so it
// is emptied in beforeWindow and again after the base teardown, and no test inherits another's
// record.
class PanelMenuTest : public shell::testing::MainFormTest {
protected:
    void beforeWindow() override { core::g::LoadSaveRec = {}; }
    void TearDown() override {
        MainFormTest::TearDown();
        core::g::LoadSaveRec = {};
    }

    // The check is non-fatal because gtest's ASSERT macros need a void function; a missing item is
    // reported with its name and then returned as null.
    QAction* item(const char* name) const {
        auto* action = form->MNUFile()->findChild<QAction*>(name);
        EXPECT_NE(action, nullptr) << name;
        return action;
    }

    /// Triggers the item in the tab and returns the title of the file-list dialog it showed
    /// (closed with Exit at once), or empty when none came.
    QString trigger(const char* name, int tab) {
        form->SSTabMode()->setCurrentIndex(tab);
        // Cleared on each call, so that a dialog seen by an earlier call cannot pass for this
        // one's.
        shownTitle.clear();
        // Queued before the action fires: a modal dialog keeps trigger() from returning, so only
        // its own event loop can run this callback. With no modal window, or one of another type,
        // the cast gives null and the title stays empty.
        QTimer::singleShot(0, form.get(), [this] {
            if (auto* d = qobject_cast<core::FrmLoadSave*>(QApplication::activeModalWidget())) {
                shownTitle = d->windowTitle();
                QTest::mouseClick(d->findChild<XPButton*>("CMBExit"), Qt::LeftButton);
            }
        });
        // A mode entry enables the item; this window enters no mode.
        item(name)->setEnabled(true);
        // QAction::trigger does nothing on a disabled action, so the enabling has to come first.
        item(name)->trigger();
        QTest::qWait(1); // lets the timer run when no dialog took the loop
        return shownTitle;
    }

    QString shownTitle;
};

TEST_F(PanelMenuTest, TheFileMenuHoldsBothItemsWithTheirIcons) {
    EXPECT_EQ(item("MNUOpenPanel")->text(), "Open Panel");
    EXPECT_EQ(item("MNUSavePanel")->text(), "Save Panel");
    EXPECT_FALSE(item("MNUOpenPanel")->icon().isNull());
    EXPECT_FALSE(item("MNUSavePanel")->icon().isNull());
    EXPECT_TRUE(form->MNUFile()->actions().contains(item("MNUOpenPanel")));

    auto* selector = form->findChild<XPCombo*>("CBXSweepsArchive");
    ASSERT_NE(selector, nullptr);
    EXPECT_EQ(core::CBXSweepsArchive(), selector);
}

TEST_F(PanelMenuTest, ArchiveSweepAndManualTabsRunTheCommandsAtOnce) {
    for (const int tab : {0, 1, 3}) {
        EXPECT_EQ(trigger("MNUOpenPanel", tab), "Load Panels As") << "tab " << tab;
        EXPECT_EQ(trigger("MNUSavePanel", tab), "Save Panels As") << "tab " << tab;
    }
    EXPECT_EQ(RichiestaCaricaPannello, core::False);
    EXPECT_EQ(RichiestaSalvaPannello, core::False);
}

TEST_F(PanelMenuTest, TheAnalyzerOnlyRaisesTheRequests) {
    EXPECT_EQ(trigger("MNUOpenPanel", 2), "");
    EXPECT_EQ(RichiestaCaricaPannello, core::True);
    // Only the flag of the item used may change; the save request has to wait for its own item.
    EXPECT_EQ(RichiestaSalvaPannello, core::False);
    EXPECT_EQ(trigger("MNUSavePanel", 2), "");
    EXPECT_EQ(RichiestaSalvaPannello, core::True);
}

TEST_F(PanelMenuTest, TheManualTabRestartsAStoppedReadingBeforeTheDialog) {
    for (const char* name : {"MNUOpenPanel", "MNUSavePanel"}) {
        form->SSTabMode()->setCurrentIndex(3);
        form->TimerLoopRead()->stop();
        bool runningAtTheDialog = false;
        // Queued ahead of trigger's own callback, so the reading timer is sampled while the dialog
        // is still open.
        QTimer::singleShot(0, form.get(), [this, &runningAtTheDialog] {
            runningAtTheDialog = form->TimerLoopRead()->isActive();
        });
        EXPECT_FALSE(trigger(name, 3).isEmpty()) << name;
        EXPECT_TRUE(runningAtTheDialog) << name;
        form->TimerLoopRead()->stop();
    }
}

TEST_F(PanelMenuTest, TheClickTabDoesNothingButTheCaption) {
    // A marker title: no dialog comes in this tab, so the caption's change is the evidence that
    // the command ran.
    form->setWindowTitle("stale");
    EXPECT_EQ(trigger("MNUOpenPanel", 4), "");
    EXPECT_NE(form->windowTitle(), "stale");
    form->setWindowTitle("stale");
    EXPECT_EQ(trigger("MNUSavePanel", 4), "");
    EXPECT_NE(form->windowTitle(), "stale");
    EXPECT_EQ(RichiestaCaricaPannello, core::False);
    EXPECT_EQ(RichiestaSalvaPannello, core::False);
}

} // namespace
