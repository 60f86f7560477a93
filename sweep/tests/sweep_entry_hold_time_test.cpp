// The scan table's hold times through the program's own Sweep entry: the entry's silent
// check bounds every row by the one longest hold time, which the main window's load and the
// Sweep entry set to the longest any receiver takes, so a table loaded before any receiver was
// identified keeps its times in the record, the grid and the file.

#include "app/install_calls.h"
#include "core/globals.h"
#include "core/tests/record_bytes.h"
#include "link/freq_limits.h"
#include "platform/flex_grid.h"
#include "scantab/grid_columns.h"
#include "scantab/main_window_controls.h"
#include "shell/tests/main_window_fixture.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using core::testing::F32At;
using core::testing::PutF32;
using core::testing::PutF64;
using core::testing::PutI16;
using namespace shell::testing;

// The scan-table file's layout: ten rows of 1,200 bytes, then the table-wide fields.
constexpr int DimensioneRiga = 1200;
constexpr int DimensioneTabella = 12676;
constexpr int OffsetStart = 4;
constexpr int OffsetStop = 12;
constexpr int OffsetHoldTime = 94;
constexpr int OffsetDetector = 112;
constexpr int OffsetNomeTab = 12006;
constexpr int OffsetRigheGriglia = 12068;

struct RigaFile {
    double start;
    double stop;
    float holdTimeMs;
};

QByteArray tabellaScritta(const std::vector<RigaFile>& righe) {
    QByteArray b(DimensioneTabella, '\0');
    for (int r = 0; r < int(righe.size()); ++r) {
        const int base = r * DimensioneRiga;
        PutF64(b, base + OffsetStart, righe[r].start);
        PutF64(b, base + OffsetStop, righe[r].stop);
        PutF32(b, base + OffsetHoldTime, righe[r].holdTimeMs);
        PutI16(b, base + OffsetDetector, 1); // Peak
    }
    b.replace(OffsetNomeTab, 60, QByteArray("Hold").leftJustified(60, ' '));
    PutI16(b, OffsetRigheGriglia, int16_t(righe.size()));
    return b;
}

class SweepEntryHoldTimeTest : public ProgramStartTest {
protected:
    void SetUp() override {
        ProgramStartTest::SetUp();
        app::InstallCalls();
    }

    QString fileTabella() const { return dir.path() + "/Panels/Hold.EST"; }
    void scriviTabella(const std::vector<RigaFile>& righe) {
        QDir().mkpath(dir.path() + "/Panels");
        QFile f(fileTabella());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(tabellaScritta(righe)), DimensioneTabella);
    }
    void entraNelloSweep() {
        clickTab(Sweep);
        ASSERT_TRUE(QTest::qWaitFor([this] { return tabAttivo(Sweep); }, AttesaMs));
    }
    float holdTimeNelFile(int riga) const {
        QFile f(fileTabella());
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray b = f.readAll();
        EXPECT_EQ(b.size(), DimensioneTabella);
        return F32At(b, riga * DimensioneRiga + OffsetHoldTime);
    }
};

TEST_F(SweepEntryHoldTimeTest, BeforeAnyReceiverTheRowsKeepTheirHoldTimes) {
    scriviTabella({{0.15, 30, 10}, {30, 300, 100}});
    avvia([] { core::g::ParStandRec.NomeScanTab = "Hold.EST"; });
    entraNelloSweep();

    const auto& righe = core::g::ScanTabRec.RigheScanTab;
    EXPECT_EQ(righe[0].HoldTimeRiga, 10.0f);
    EXPECT_EQ(righe[1].HoldTimeRiga, 100.0f);
    FlexGrid* grid = scantab::mw::GridScanTab();
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->TextMatrix(1, scantab::colonne::ColHoldTime), "10");
    EXPECT_EQ(grid->TextMatrix(2, scantab::colonne::ColHoldTime), "100");

    // Leaving the tab saves the table.
    clickTab(Archivio);
    ASSERT_TRUE(QTest::qWaitFor([this] { return tabAttivo(Archivio); }, AttesaMs));
    EXPECT_EQ(holdTimeNelFile(0), 10.0f);
    EXPECT_EQ(holdTimeNelFile(1), 100.0f);
}

TEST_F(SweepEntryHoldTimeTest, TheEntryBoundsTheRowsByTheLongestHoldTimeOfAnyReceiver) {
    scriviTabella({{0.15, 30, 100}, {30, 300, 150000}});
    avvia([] { core::g::ParStandRec.NomeScanTab = "Hold.EST"; });
    // A receiver of short hold times identified earlier left its own bound.
    rxlink::HoldTimeMaxScanTab = 30000;
    entraNelloSweep();

    EXPECT_EQ(rxlink::HoldTimeMaxScanTab, 120000);
    const auto& righe = core::g::ScanTabRec.RigheScanTab;
    EXPECT_EQ(righe[0].HoldTimeRiga, 100.0f);
    EXPECT_EQ(righe[1].HoldTimeRiga, 120000.0f);
}

} // namespace
