#pragma once

// A bare top-level window named "MainForm" with the mode tabs, to which a test adds the
// controls it needs by name (and "Index"), as the main window carries them. The setting
// routines and the receiver routines find them there.

#include <QAction>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QWidget>

namespace settings::testing {

class TestMainWindow {
public:
    TestMainWindow() {
        window.setObjectName("MainForm");
        tabs = new QTabWidget(&window);
        tabs->setObjectName("SSTabMode");
        for (const char* caption : {"Sweeps Archive", "Sweep", "Analyzer", "Manual", "Click"})
            tabs->addTab(new QWidget, caption);
        window.show();
    }

    /// A control named `name` (item `index` of an array when index >= 0) on the window.
    template <class T> T* add(const char* name, int index = -1) {
        auto* c = new T(&window);
        c->setObjectName(name);
        if (index >= 0)
            c->setProperty("Index", index);
        return c;
    }

    /// A menu item named `name` (item `index` of a menu array when index >= 0).
    QAction* addAction(const char* name, int index = -1) {
        auto* a = new QAction(&window);
        a->setObjectName(name);
        if (index >= 0)
            a->setProperty("Index", index);
        return a;
    }

    /// Selects a tab without running any mode.
    void setTab(int tab) { tabs->setCurrentIndex(tab); }

    QWidget window;
    QTabWidget* tabs = nullptr;
};

} // namespace settings::testing
