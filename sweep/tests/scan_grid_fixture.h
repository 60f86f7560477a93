#pragma once

// The scan-table test window with its Sweep grid filled from three used rows of the program's
// scan table, and what a test reads of a cell's mark.

#include "core/globals.h"
#include "core/startup.h"
#include "link/freq_limits.h"
#include "platform/flex_grid.h"
#include "platform/testing/fake_dialogs.h"
#include "scantab/grid_fill.h"
#include "scantab/tests/scan_tab_test_window.h"

#include <QDir>
#include <QFont>
#include <QTableWidgetItem>
#include <gtest/gtest.h>
#include <memory>

namespace sweep::testing {

class ScanGridTest : public ::testing::Test {
protected:
    void SetUp() override {
        core::g::Reset();
        core::InizializzaCostanti(QDir::tempPath());
        rxlink::HoldTimeMaxScanTab = 30000;
        for (int r = 0; r < 3; ++r)
            usata(r, 10.0 * (r + 1), 10.0 * (r + 2));
        win = std::make_unique<scantab::testing::ScanTabTestWindow>();
    }
    void TearDown() override {
        platform::testing::fakeDialogs().verifyAllConsumed();
        win.reset();
    }

    static core::ScanTabRangeRec& riga(int r) {
        return core::g::ScanTabRec.RigheScanTab[size_t(r)];
    }
    static void usata(int r, double start, double stop) {
        core::ScanTabRangeRec& row = riga(r);
        row.FreqStartRiga = start;
        row.FreqStopRiga = stop;
        row.FreqStepRiga = 0.001;
        row.DetectorRiga[0] = 1;
        row.HoldTimeRiga = 1;
        row.IndiceRBWRiga = 2;
        row.NomeTabFreqRiga = QStringLiteral("NONE");
        row.NomeLimitRiga = QStringLiteral("NONE");
        row.NomeLimit2Riga = QStringLiteral("NONE");
    }

    FlexGrid& griglia() { return *win->gridScanTab; }
    /// The Sweep grid refilled from the table, as the Sweep tab shows it.
    void riempi() {
        scantab::CompilaGridScanTab(griglia(), scantab::FrameSweep, win->window,
                                    scantab::ColoreSelRiga());
    }

    /// Dark red bold text: the cell carries a mark.
    bool marcata(int line, int col) {
        const QTableWidgetItem* item = griglia().item(line - 1, col - 1);
        return item && item->foreground().color() == QColor(128, 0, 0) && item->font().bold();
    }
    /// Black plain text, or a cell never formatted.
    bool pulita(int line, int col) {
        const QTableWidgetItem* item = griglia().item(line - 1, col - 1);
        if (!item)
            return true;
        const QBrush brush = item->foreground();
        const bool nera = brush.style() == Qt::NoBrush || brush.color() == QColor(0, 0, 0);
        return nera && !item->font().bold();
    }

    std::unique_ptr<scantab::testing::ScanTabTestWindow> win;
};

} // namespace sweep::testing
