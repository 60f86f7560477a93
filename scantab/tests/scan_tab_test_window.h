#pragma once

// A bare main window for the scan-table tests, registered as the main window: the mode tabs
// `SSTabMode` with their five `FrmPosition` frames, the Sweep tab's `GridScanTab` with the
// in-cell editors `TBCella` and `CBXCella` and the Execute button, and the archive's
// `GridArchiveScanTab`, at the design places of the real window (twips). A test adds further
// controls by name with `add`.

#include "core/main_window.h"
#include "core/testing/registered_window.h"
#include "platform/flex_grid.h"
#include "platform/xp_controls.h"
#include "shell/main_controls.h"

#include <QFrame>
#include <QTabWidget>
#include <QVariant>
#include <QWidget>
#include <array>

namespace scantab::testing {

class ScanTabTestWindow {
public:
    ScanTabTestWindow() {
        window.setObjectName("MainForm");
        shell::twips::Move(&window, 0, 0, 15000, 9800);
        tabs = add<QTabWidget>("SSTabMode");
        for (const char* caption : {"Sweeps Archive", "Sweep", "Analyzer", "Manual", "Click"})
            tabs->addTab(new QWidget, caption);
        shell::twips::Move(tabs, 0, 6100, 15000, 3600);
        for (int i = 0; i < int(frames.size()); ++i) {
            frames[i] = add<QFrame>("FrmPosition", i, tabs);
            shell::twips::Move(frames[i], 150, 450, 11700, 3000);
        }

        gridScanTab = add<FlexGrid>("GridScanTab", -1, frames[1]);
        shell::twips::Move(gridScanTab, 50, 500, 9610, 600);
        tbCella = add<XPText>("TBCella", -1, frames[1]);
        shell::twips::Move(tbCella, 50, 500, 700, 315);
        tbCella->hide();
        cbxCella = add<XPCombo>("CBXCella", -1, frames[1]);
        cbxCella->setEditable(true);
        shell::twips::Move(cbxCella, 50, 500, 900, 315);
        cbxCella->hide();
        execute = add<XPButton>("CMBExecuteSweep");
        execute->setText("Execute");
        shell::twips::Move(execute, 12500, 6800, 2200, 500);

        gridArchiveScanTab = add<FlexGrid>("GridArchiveScanTab", -1, frames[0]);
        shell::twips::Move(gridArchiveScanTab, 50, 500, 9610, 600);

        setTab(core::mainwin::TabSweep);
        window.show();
        core::mainwin::Register(&window);
    }
    ~ScanTabTestWindow() { core::mainwin::Unregister(&window); }
    ScanTabTestWindow(const ScanTabTestWindow&) = delete;
    ScanTabTestWindow& operator=(const ScanTabTestWindow&) = delete;

    /// A control named `name` (item `index` of an array when index >= 0) in `parent`, the
    /// window itself when null.
    template <class T> T* add(const char* name, int index = -1, QWidget* parent = nullptr) {
        auto* control = new T(parent ? parent : &window);
        control->setObjectName(name);
        if (index >= 0)
            control->setProperty("Index", index);
        return control;
    }

    /// Shows the tab and its frame without running any mode.
    void setTab(int tab) {
        tabs->setCurrentIndex(tab);
        for (int i = 0; i < int(frames.size()); ++i)
            frames[i]->setVisible(i == tab);
    }

    core::testing::RegisteredWindow window;
    QTabWidget* tabs = nullptr;
    std::array<QFrame*, 5> frames{};
    FlexGrid* gridScanTab = nullptr;
    FlexGrid* gridArchiveScanTab = nullptr;
    XPText* tbCella = nullptr;
    XPCombo* cbxCella = nullptr;
    XPButton* execute = nullptr;
};

/// What a height or width in twips reads back once it went through the pixels.
inline int asPlaced(int twipsValue) {
    return shell::twips::ToPixels(twipsValue) * shell::twips::PerPixel;
}

} // namespace scantab::testing
