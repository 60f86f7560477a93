// The lock of a window during a run: everything but the named controls and the timers is
// disabled, and the unlock gives every control back the state it had when the lock began.

#include "core/globals.h"
#include "platform/xp_controls.h"
#include "shell/control_lock.h"

#include <QAction>
#include <QDialog>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

namespace {

/// A main window as a run sees it: mode tabs holding the run's buttons, a frame of settings,
/// a menu, two label arrays, timers and a child window of its own.
class LockedWindow {
public:
    LockedWindow() {
        window.setObjectName("MainForm");
        tabs = named(new QTabWidget(&window), "SSTabMode");
        window.setCentralWidget(tabs);
        auto* sweepPage = new QWidget;
        tabs->addTab(new QWidget, "Sweeps Archive");
        tabs->addTab(sweepPage, "Sweep");
        execute = named(new XPButton("Execute", sweepPage), "CMBExecuteSweep");
        abort = named(new XPButton("Abort", sweepPage), "CMBAbort");
        frame = named(new XPFrame("Settings", sweepPage), "FrmSettings");
        combo = named(new XPCombo(frame), "CBXLisn");
        text = named(new XPText(frame), "TBLevel");
        check = named(new XPCheck("Lock", sweepPage), "CHKLock");
        for (int i = 0; i < 3; ++i) {
            labels.push_back(named(new XPButton("f", sweepPage), "LBFr"));
            labels.back()->setProperty("Index", i);
        }
        menu = named(window.menuBar()->addMenu("Tools"), "MNUTools");
        limits = named(menu->addAction("Limits"), "MNUMakeLimits");
        exitItem = named(menu->addAction("Exit"), "MNUExit");
        timer = named(new QTimer(&window), "TimerAggiornaControlli");
        otherTimer = named(new QTimer(&window), "CMBUnlisted");
        timer->start(100000);
        child = new QDialog(&window);
        childButton = named(new XPButton("OK", child), "CMBOK");
    }

    template <class T> static T* named(T* object, const char* name) {
        object->setObjectName(name);
        return object;
    }

    QMainWindow window;
    QTabWidget* tabs;
    XPButton* execute;
    XPButton* abort;
    XPFrame* frame;
    XPCombo* combo;
    XPText* text;
    XPCheck* check;
    std::vector<XPButton*> labels;
    QMenu* menu;
    QAction* limits;
    QAction* exitItem;
    QTimer* timer;
    QTimer* otherTimer;
    QDialog* child;
    XPButton* childButton;
};

/// The names a sweep run leaves alone.
const QStringList sweepList = {"CMBExecuteSweep",
                               "CMBExit",
                               "SSTabComuni",
                               "FrmPosCom",
                               "FRMErrore",
                               "CMBAbort",
                               "LBFr",
                               "LBFreqTrc",
                               "TimerTask",
                               "TimerResizeMainPict",
                               "TimerAggiornaControlli"};

bool ownEnabled(QWidget* w) {
    return !w->testAttribute(Qt::WA_ForceDisabled);
}

class ControlLockTest : public ::testing::Test {
protected:
    void TearDown() override { shell::ControlliDisabilitati.clear(); }
    void lock() { shell::AbilitaDisabilitaControlli(w.window, core::False, sweepList); }
    void unlock() { shell::AbilitaDisabilitaControlli(w.window, core::True, sweepList); }

    LockedWindow w;
};

TEST_F(ControlLockTest, LockDisablesAllButTheListAndKeepsTheRunsButtonsUsable) {
    lock();
    for (QWidget* c : {static_cast<QWidget*>(w.frame), static_cast<QWidget*>(w.combo),
                       static_cast<QWidget*>(w.text), static_cast<QWidget*>(w.check),
                       static_cast<QWidget*>(w.menu)})
        EXPECT_FALSE(ownEnabled(c)) << c->objectName().toStdString();
    EXPECT_FALSE(w.limits->isEnabled());
    EXPECT_FALSE(w.exitItem->isEnabled());

    // The run's buttons and the whole label array are usable although the tabs hold them; the
    // tabs themselves cannot change.
    EXPECT_TRUE(w.execute->isEnabled());
    EXPECT_TRUE(w.abort->isEnabled());
    for (XPButton* l : w.labels)
        EXPECT_TRUE(l->isEnabled());
    EXPECT_FALSE(w.tabs->tabBar()->isEnabled());

    // Timers, whatever their name, and child windows are not the window's controls.
    EXPECT_TRUE(w.timer->isActive());
    EXPECT_FALSE(w.otherTimer->isActive());
    EXPECT_TRUE(w.childButton->isEnabled());

    unlock();
    for (QWidget* c : {static_cast<QWidget*>(w.frame), static_cast<QWidget*>(w.combo),
                       static_cast<QWidget*>(w.text), static_cast<QWidget*>(w.check),
                       static_cast<QWidget*>(w.menu), static_cast<QWidget*>(w.tabs->tabBar())})
        EXPECT_TRUE(c->isEnabled()) << c->objectName().toStdString();
    EXPECT_TRUE(w.limits->isEnabled());
    EXPECT_TRUE(w.timer->isActive());
}

TEST_F(ControlLockTest, EachRoundRestoresTheStatesItsLockFound) {
    struct Round {
        std::vector<QObject*> disabled;
        std::vector<QObject*> enabled;
    };
    auto setEnabled = [](QObject* o, bool on) {
        if (auto* wd = qobject_cast<QWidget*>(o))
            wd->setEnabled(on);
        else
            static_cast<QAction*>(o)->setEnabled(on);
    };
    auto isOn = [](QObject* o) {
        if (auto* wd = qobject_cast<QWidget*>(o))
            return ownEnabled(wd);
        return static_cast<QAction*>(o)->isEnabled();
    };
    // The second round enables what the first had disabled: nothing of the first lock may
    // disable it again.
    const Round rounds[] = {
        {{w.combo, w.limits, w.frame}, {w.text, w.check, w.exitItem, w.menu}},
        {{w.text, w.exitItem}, {w.combo, w.limits, w.frame, w.check, w.menu}},
        {{}, {w.combo, w.limits, w.frame, w.text, w.check, w.exitItem, w.menu}},
    };
    int n = 0;
    for (const Round& r : rounds) {
        SCOPED_TRACE(++n);
        for (QObject* o : r.enabled)
            setEnabled(o, true);
        for (QObject* o : r.disabled)
            setEnabled(o, false);
        lock();
        for (QObject* o : r.enabled)
            EXPECT_FALSE(isOn(o)) << o->objectName().toStdString();
        unlock();
        for (QObject* o : r.disabled)
            EXPECT_FALSE(isOn(o)) << o->objectName().toStdString();
        for (QObject* o : r.enabled)
            EXPECT_TRUE(isOn(o)) << o->objectName().toStdString();
    }
}

TEST_F(ControlLockTest, ListedControlsKeepTheStateTheRunGivesThem) {
    lock();
    w.abort->setEnabled(false); // the run ends and no longer offers its abort
    unlock();
    EXPECT_FALSE(w.abort->isEnabled());
    EXPECT_TRUE(w.execute->isEnabled());
}

TEST_F(ControlLockTest, AControlRemovedDuringTheRunDropsOut) {
    w.check->setEnabled(false);
    lock();
    delete w.check;
    unlock();
    EXPECT_TRUE(w.combo->isEnabled());
    EXPECT_TRUE(w.frame->isEnabled());
}

TEST_F(ControlLockTest, AMastTableRunLocksTheTabsWhole) {
    // None of the tabs' controls is in this list, so the tab control itself is disabled.
    const QStringList mastList = {"CMBExit",    "SSTabComuni", "FrmPosCom", "FRMErrore",
                                  "CMBPauseMT", "CMBStopMT",   "TimerTask"};
    shell::AbilitaDisabilitaControlli(w.window, core::False, mastList);
    EXPECT_FALSE(ownEnabled(w.tabs));
    EXPECT_FALSE(w.abort->isEnabled());
    shell::AbilitaDisabilitaControlli(w.window, core::True, mastList);
    EXPECT_TRUE(w.tabs->isEnabled());
    EXPECT_TRUE(w.abort->isEnabled());
    EXPECT_TRUE(w.labels[0]->isEnabled());
}

} // namespace
