// A stored measure shown in the Sweeps Archive carries its own settings in its header; a
// setting changed over it saves the operator's working panel with that change alone, so the
// operator's mast-table hold time and ancillary reach the next Sweep run, after a kill too.

#include "program_tests/bench_records.h"
#include "program_tests/positioner_panel.h"
#include "program_tests/program_fixture.h"
#include "program_tests/record_layouts.h"
#include "program_tests/stored_measures.h"

namespace program_tests {
namespace {

/// The simulated positioners, and the ancillary "Table Mast".
constexpr int16_t Mock = 150;
constexpr int16_t TableMast = 5;
constexpr int16_t General = 0;
constexpr float OperatorHold = 500;

/// The operator's panel: the mast-table ancillary with the simulated positioners, a hold time of
/// 500 ms at each position, the prescan with Peak alone.
RecordBytes OperatorPanel() {
    using namespace eam;
    RecordBytes p = PositionerPanel(Mock);
    p.i16(Accessorio, TableMast);
    p.i16(AutoScanMT, 1);
    p.i16(NumFrequenzeMT, 2);
    for (int d = 0; d < 6; ++d)
        p.i16(DetectorPrescan + 2 * d, d == 0 ? 1 : 0);
    p.f32(HoldTimeMT, OperatorHold);
    p.i16(TriggerSweep, 0);
    return p;
}

class ArchiveKeepsPanelTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        writeBenchFiles();
        writeFile(QStringLiteral("Panels/Untitled.EAM"), OperatorPanel().bytes());
        // A mast-table test sweeps one row: the bench's row 0 alone.
        RecordBytes table = BenchScanTable(false);
        for (int field : {est::FreqStartRiga, est::FreqStopRiga, est::FreqStepRiga})
            table.f64(est::Row(1, field), 0);
        writeFile(QStringLiteral("Panels/Bench.EST"), table.bytes());
        OneRowMeasure stored;
        stored.name = QStringLiteral("Stored");
        ASSERT_TRUE(WriteStoredMeasure(folder.path(), stored));
        // The measure was taken with another set-up: no hold time, the general ancillary.
        RecordBytes header(readFile(HeaderFile));
        header.f32(est::Size + eam::HoldTimeMT, 0);
        header.i16(est::Size + eam::Accessorio, General);
        writeFile(HeaderFile, header.bytes());
        startReceiver(QStringLiteral("VR41"),
                      {QStringLiteral("sweep stream on"), QStringLiteral("analyzer pace fast"),
                       QStringLiteral("reply ?BAT BAT=7.8;0")});
    }

    /// The operator's panel with limit 3 set to CISPR_B, as the archive's choice leaves it, and
    /// the detector column of the archive's marker list, which with its highest peaks not
    /// shown reads the first one.
    static QByteArray PanelWithLimit() {
        RecordBytes p = OperatorPanel();
        p.i16(eam::LimitOn + 2 * 2, 1);
        p.text(eam::NomeLimit + 60 * 2, 60, BenchLimit);
        p.i16(eam::ColonnaDetMultiMK, 0);
        return p.bytes();
    }

    /// The stored measure shown (the start shows it), and limit 3 chosen over it.
    void chooseLimitOverTheMeasure() {
        ASSERT_EQ(text(QStringLiteral("MainForm/CBXSweepsArchive")), "Stored");
        ask(QStringLiteral("choose MainForm/ComboLimit:2 ") + BenchLimit);
        settle();
    }

    /// The Sweep tab shows the operator's ancillary; Execute sends row 0 with its hold time.
    void runSendsTheOperatorsHoldTime() {
        openTab(Sweep);
        EXPECT_EQ(text(QStringLiteral("MainForm/CBXLisn")), "Table Mast");
        const qsizetype before = commands().size();
        ask(QStringLiteral("click MainForm/CMBExecuteSweep"));
        ASSERT_TRUE(waitForCommand("#SSFD", before))
            << ask(QStringLiteral("box")).toStdString() << programOutput().toStdString();
        const QList<QByteArray> fields =
            WithHead(commandsSince(before), "#SSFD").first().split(';');
        ASSERT_GE(fields.size(), 5);
        EXPECT_EQ(fields[3], "P");
        EXPECT_EQ(fields[4], "500");
    }

    const QString HeaderFile = QStringLiteral("Sweep/Stored/Stored.ZEH");
};

TEST_F(ArchiveKeepsPanelTest, AChoiceOverAStoredMeasureSavesTheOperatorsPanel) {
    startProgram();
    ASSERT_NO_FATAL_FAILURE(chooseLimitOverTheMeasure());
    // The whole panel as the operator left it, with the limit chosen: none of the header's
    // values (hold time 0, the general ancillary, no positioners).
    EXPECT_EQ(readFile(QStringLiteral("Panels/Untitled.EAM")), PanelWithLimit());
    ASSERT_NO_FATAL_FAILURE(runSendsTheOperatorsHoldTime());
    killProgram();
}

TEST_F(ArchiveKeepsPanelTest, AKillAfterTheChoiceKeepsTheOperatorsPanel) {
    startProgram();
    ASSERT_NO_FATAL_FAILURE(chooseLimitOverTheMeasure());
    killProgram();
    const QByteArray panel = readFile(QStringLiteral("Panels/Untitled.EAM"));
    const RecordBytes saved(panel);
    EXPECT_EQ(saved.f32At(eam::HoldTimeMT), OperatorHold);
    EXPECT_EQ(saved.i16At(eam::Accessorio), TableMast);
    EXPECT_EQ(panel, PanelWithLimit());

    startProgram();
    ASSERT_NO_FATAL_FAILURE(runSendsTheOperatorsHoldTime());
    killProgram();
}

TEST_F(ArchiveKeepsPanelTest, TheAnalyzerAfterTheArchiveTakesTheOperatorsSettings) {
    startProgram();
    ASSERT_NO_FATAL_FAILURE(chooseLimitOverTheMeasure());
    openTab(Analyzer);
    EXPECT_EQ(text(QStringLiteral("MainForm/CBXLisn")), "Table Mast");
    const RecordBytes saved(readFile(QStringLiteral("Panels/Untitled.EAM")));
    EXPECT_EQ(saved.f32At(eam::HoldTimeMT), OperatorHold);
    EXPECT_EQ(saved.i16At(eam::Accessorio), TableMast);
    killProgram();
}

TEST_F(ArchiveKeepsPanelTest, RedoStillTakesTheMeasuresSettings) {
    startProgram();
    ask(QStringLiteral("click MainForm/CMBRedoSweep"));
    ASSERT_TRUE(WaitUntil([&] { return tabReady(Sweep); }));
    EXPECT_EQ(text(QStringLiteral("MainForm/CBXLisn")), "General");
    const RecordBytes saved(readFile(QStringLiteral("Panels/Untitled.EAM")));
    EXPECT_EQ(saved.f32At(eam::HoldTimeMT), 0);
    EXPECT_EQ(saved.i16At(eam::Accessorio), General);
    killProgram();
}

} // namespace
} // namespace program_tests
