#pragma once

// A bare top-level window with the mode tabs, registered as the main window, to which a test
// adds the controls it needs by name (and "Index"), as the main window carries them. The
// setting routines and the receiver routines reach them through their declared handles. A
// control the real window lacks belongs on the name test's list of controls a later change
// adds (shell/tests/main_window_controls_test.cpp).

#include "core/main_window.h"
#include "core/testing/registered_window.h"
#include "platform/xp_option.h"

#include <QAction>
#include <QString>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QVariant>
#include <QWidget>

namespace settings::testing {

class TestMainWindow {
public:
    TestMainWindow() {
        // The link's routines not yet on the handles still find the window by this name.
        window.setObjectName("MainForm");
        tabs = new QTabWidget(&window);
        tabs->setObjectName("SSTabMode");
        for (const char* caption : {"Sweeps Archive", "Sweep", "Analyzer", "Manual", "Click"})
            tabs->addTab(new QWidget, caption);
        window.show();
        core::mainwin::Register(&window);
    }
    ~TestMainWindow() { core::mainwin::Unregister(&window); }
    TestMainWindow(const TestMainWindow&) = delete;
    TestMainWindow& operator=(const TestMainWindow&) = delete;

    /// A control named `name` (item `index` of an array when index >= 0) on the window.
    template <class T> T* add(const char* name, int index = -1) {
        auto* c = new T(&window);
        c->setObjectName(name);
        if (index >= 0)
            c->setProperty("Index", index);
        return c;
    }

    /// A single option button that is no part of a group, as the window's front-end and
    /// generator switches are.
    XPOption* addSwitch(const char* name) {
        auto* option = add<XPOption>(name);
        option->setAutoExclusive(false);
        return option;
    }

    /// A menu item named `name` (item `index` of a menu array when index >= 0).
    QAction* addAction(const char* name, int index = -1) {
        auto* a = new QAction(&window);
        a->setObjectName(name);
        if (index >= 0)
            a->setProperty("Index", index);
        return a;
    }

    /// The test's own control named `name` (item `index` of an array when index >= 0), or null.
    template <class T> T* find(const char* name, int index = -1) const {
        for (T* c : window.findChildren<T*>(QString::fromLatin1(name)))
            if (index < 0 || c->property("Index") == QVariant(index))
                return c;
        return nullptr;
    }

    /// Selects a tab without running any mode.
    void setTab(int tab) { tabs->setCurrentIndex(tab); }

    core::testing::RegisteredWindow window;
    QTabWidget* tabs = nullptr;
};

} // namespace settings::testing
