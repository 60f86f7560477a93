// The mast-table ancillary chosen in the Analyzer and Manual tabs: the positioner window opens
// and the mast and the turntable go to the first position of the prescan grid, on the
// positioner emulator's simulated bus (a MATURO NCD at GPIB address 1).

#include "program_tests/bench_records.h"
#include "program_tests/positioner_panel.h"
#include "program_tests/program_fixture.h"
#include "program_tests/record_layouts.h"
#include "tools/possim/testing/possim_process.h"

namespace program_tests {
namespace {

class MastTableAncillaryTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        ASSERT_TRUE(positioner.start(QStringLiteral("MATURO NCD")))
            << positioner.errorString().toStdString();
        // Both axes away from the first position, so that each has to move.
        for (const char* axis : {"table", "mast"})
            positioner.send(QStringLiteral("speed %1 2000").arg(QLatin1String(axis)));
        positioner.send(QStringLiteral("position mast 200"));
        positioner.send(QStringLiteral("position table 180"));
        positioner.exportBus();
        writeFile(QStringLiteral("Panels/Untitled.EPN"), BenchOptions().bytes());
        writeFile(QStringLiteral("Panels/Untitled.EAM"), PositionerPanel(MaturoNCD).bytes());
        writeFile(QStringLiteral("Panels/Bench.EST"), BenchScanTable(false).bytes());
        startReceiver(QStringLiteral("VR41"), {QStringLiteral("analyzer pace fast")});
        startProgram();
    }
    void TearDown() override {
        ProgramTest::TearDown();
        positioner.stop();
    }

    /// "Table Mast" chosen in the ancillary list of the current tab; waits for the positioner
    /// window and for both axes at the first position, the turntable at 30 degrees (the NCD's
    /// -150 from -180) and the mast at 100 cm.
    void chooseTableMast() {
        ask(QStringLiteral("choose MainForm/CBXLisn Table Mast"));
        settle();
        ASSERT_EQ(text(QStringLiteral("MainForm/CBXLisn")), "Table Mast");
        ASSERT_TRUE(WaitUntil([&] { return ask(QStringLiteral("shown FrmTableMast")) == "1"; }))
            << "no positioner window\n"
            << programOutput().toStdString();
        QString stats;
        ASSERT_TRUE(WaitUntil([&] {
            stats = positioner.send(QStringLiteral("stats"));
            return stats.contains(QLatin1String(" table=30 mast=100 "));
        })) << stats.toStdString()
            << "\n"
            << positioner.received().join(' ').toStdString();
        const QList<QByteArray> got = positioner.received("gpib:1");
        EXPECT_TRUE(got.contains("LD -150.0 DG NP GO\n"));
        EXPECT_TRUE(got.contains("LD 100.0 CM NP GO\n"));
    }

    possim::testing::PosSimProcess positioner;
};

TEST_F(MastTableAncillaryTest, InTheManualTabTheChoiceMovesBothAxesToTheFirstPosition) {
    openTab(Manual);
    ASSERT_NO_FATAL_FAILURE(chooseTableMast());
    exitProgram();
}

TEST_F(MastTableAncillaryTest, InTheAnalyzerTabTheChoiceMovesBothAxesToTheFirstPosition) {
    openTab(Analyzer);
    ASSERT_TRUE(waitForCommand("#SAGO*"));
    ASSERT_NO_FATAL_FAILURE(chooseTableMast());
    // The sweeps go on once the positioners are placed.
    const qsizetype placed = commands().size();
    EXPECT_TRUE(waitForCommand("#SAGO*", placed));
    exitProgram();
}

} // namespace
} // namespace program_tests
