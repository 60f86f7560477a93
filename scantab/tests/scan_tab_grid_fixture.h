#pragma once

// The scan-table test window over a fresh program folder, with three used rows of the program's
// scan table (10-20, 20-30, 30-40 MHz) that the Sweep grid shows once filled.

#include "core/globals.h"
#include "core/startup.h"
#include "link/freq_limits.h"
#include "platform/flex_grid.h"
#include "platform/testing/fake_dialogs.h"
#include "scantab/grid_fill.h"
#include "scantab/tests/scan_tab_test_window.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace scantab::testing {

class ScanTabGridTest : public ::testing::Test {
protected:
    void SetUp() override {
        core::g::Reset();
        ASSERT_TRUE(dir.isValid());
        core::InizializzaCostanti(dir.path());
        rxlink::HoldTimeMaxScanTab = 30000;
        for (int r = 0; r < 3; ++r)
            usata(r, 10.0 * (r + 1), 10.0 * (r + 2));
        win = std::make_unique<ScanTabTestWindow>();
    }
    void TearDown() override {
        platform::testing::fakeDialogs().verifyAllConsumed();
        win.reset();
    }

    static core::ScanTabRangeRec& riga(int r) {
        return core::g::ScanTabRec.RigheScanTab[size_t(r)];
    }
    /// A used row with every cell filled: Peak, 1 ms, a 1 kHz step.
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
    void riempi() { CompilaGridScanTab(griglia(), FrameSweep, win->window, ColoreSelRiga()); }

    QTemporaryDir dir;
    std::unique_ptr<ScanTabTestWindow> win;
};

} // namespace scantab::testing
