// Leaving the Sweep tab with an edited scan table, as the operator does it: the table goes back
// to the copy last loaded or saved, and its rows keep the hold times the operator set, before
// any run and after a run of another table alike; a run's own table, whose copy the receiver's
// read-back hold times changed, gets the operator's back when the run leaves for the archive.

#include "program_tests/bench_records.h"
#include "program_tests/program_fixture.h"
#include "program_tests/record_layouts.h"

namespace program_tests {
namespace {

/// The bench's table under `name`, its rows' hold times and peak-scan hold times as given.
RecordBytes HoldTimesTable(const QString& name, float hold0, float hold1, float peak0) {
    using namespace est;
    RecordBytes t = BenchScanTable(false);
    t.text(NomeTabScan, 60, name);
    t.f32(Row(0, HoldTimeRiga), hold0);
    t.f32(Row(1, HoldTimeRiga), hold1);
    t.f32(Row(0, HoldTimePeakRiga), peak0);
    return t;
}

QString PanelFile(const QString& name) {
    return QStringLiteral("Panels/") + name + QStringLiteral(".EST");
}

class SweepTabHoldTimesTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        RecordBytes options = BenchOptions();
        options.text(epn::NomeScanTab, epn::NomeLength, QStringLiteral("Alpha.EST"));
        writeFile(QStringLiteral("Panels/Untitled.EPN"), options.bytes());
        writeFile(QStringLiteral("Panels/Untitled.EAM"), BenchPanel(false).bytes());
        writeFile(PanelFile(QStringLiteral("Alpha")),
                  HoldTimesTable("Alpha", 2000, 150, 40).bytes());
        writeFile(PanelFile(QStringLiteral("Beta")), HoldTimesTable("Beta", 500, 70, 30).bytes());
        startReceiver(QStringLiteral("VR41"),
                      {QStringLiteral("sweep stream on"), QStringLiteral("analyzer pace fast"),
                       QStringLiteral("userport 1")});
        startProgram();
    }

    /// Row 1's Start typed as 0.2 on the Sweep tab, then the Sweeps Archive.
    void editStartAndLeave() {
        ask(QStringLiteral("clickcell MainForm/GridScanTab 1 1"));
        ask(QStringLiteral("enter MainForm/TBCella 0.2"));
        settle();
        ASSERT_EQ(ask(QStringLiteral("cell MainForm/GridScanTab 1 1")), "0.2");
        openTab(Archivio);
    }

    /// The two rows' hold times and row 1's peak-scan hold time, as the file holds them.
    std::vector<float> holdTimes(const QString& name) const {
        const RecordBytes t(readFile(PanelFile(name)));
        return {t.f32At(est::Row(0, est::HoldTimeRiga)), t.f32At(est::Row(1, est::HoldTimeRiga)),
                t.f32At(est::Row(0, est::HoldTimePeakRiga))};
    }
};

TEST_F(SweepTabHoldTimesTest, BeforeAnyRunTheTableKeepsItsHoldTimes) {
    openTab(Sweep);
    ASSERT_NO_FATAL_FAILURE(editStartAndLeave());
    EXPECT_EQ(holdTimes(QStringLiteral("Alpha")), (std::vector<float>{2000, 150, 40}));
    exitProgram();
}

TEST_F(SweepTabHoldTimesTest, ARunsTableGetsItsHoldTimesBackAndAnotherTableKeepsItsOwn) {
    // The receiver reads every row's hold time back as 1000 ms: the run's table, left for the
    // archive at the run's end, gets the operator's back.
    ASSERT_TRUE(receiver.send(QStringLiteral("reply ?UHT UHT=1000ms")).startsWith("ok"));
    executeSweep();
    ASSERT_TRUE(commands().contains("#?UHT*"));
    EXPECT_EQ(holdTimes(QStringLiteral("Alpha")), (std::vector<float>{2000, 150, 40}));

    openTab(Sweep);
    ask(QStringLiteral("choose MainForm/CBXScanTab Beta"));
    settle();
    ASSERT_EQ(text(QStringLiteral("MainForm/CBXScanTab")), "Beta");
    ASSERT_NO_FATAL_FAILURE(editStartAndLeave());
    EXPECT_EQ(holdTimes(QStringLiteral("Beta")), (std::vector<float>{500, 70, 30}));
    EXPECT_EQ(holdTimes(QStringLiteral("Alpha")), (std::vector<float>{2000, 150, 40}));
    exitProgram();
}

} // namespace
} // namespace program_tests
