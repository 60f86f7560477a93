// An insertion-loss measure as the operator makes it: the working panel with the function on
// and the two-line LISN, a scan table over L1 and L2, Execute, the two set-up prompts, and the
// difference Reference - Measure the program leaves as the measure's result.

#include "program_tests/bench_records.h"
#include "program_tests/program_fixture.h"
#include "program_tests/record_layouts.h"

#include <QFileInfo>
#include <array>

namespace program_tests {
namespace {

class InsertionLossTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        writeFile(QStringLiteral("Panels/Untitled.EPN"), BenchOptions().bytes());
        RecordBytes panel = BenchPanel(true);
        panel.i16(eam::InsertionLoss, 1);
        panel.i16(eam::ModoInsertionLoss, 1);
        panel.f32(eam::InsertionLossDefault, 2.0f);
        panel.i16(eam::Accessorio, 1); // the two-line Zorvik LISN: L1 on port 0, L2 on 4
        panel.i16(eam::TriggerSweep, 0);
        writeFile(QStringLiteral("Panels/Untitled.EAM"), panel.bytes());
        // Row 0 inside the insertion-loss window (0.15 to 1.5 MHz) on L1 and L2; no row 1.
        RecordBytes table = BenchScanTable(false);
        table.f64(est::Row(0, est::FreqStopRiga), 1.5);
        for (int line = 0; line < 4; ++line)
            table.i16(est::Row(0, est::LineeRiga) + 2 * line, line == 1 || line == 2 ? 1 : 0);
        table.f64(est::Row(1, est::FreqStartRiga), 0);
        writeFile(QStringLiteral("Panels/Bench.EST"), table.bytes());
        // The measure pass, after the reference pass's two lines, reads 6 dB low.
        startReceiver(QStringLiteral("VR41"),
                      {QStringLiteral("sweep stream on"), QStringLiteral("analyzer pace fast"),
                       QStringLiteral("sweep shift -6 after 2")});
        startProgram();
    }
};

TEST_F(InsertionLossTest, ExecuteAsksForBothSetUpsAndStoresTheDifference) {
    openTab(Sweep);
    ask(QStringLiteral("click MainForm/CMBExecuteSweep"));
    ASSERT_EQ(waitForBox(), "Reference setup");
    answerBox(QStringLiteral("OK"));
    ASSERT_EQ(waitForBox(), "Measure setup");
    answerBox(QStringLiteral("OK"));
    ASSERT_TRUE(WaitUntil([&] { return tabReady(Archivio); })) << programOutput().toStdString();
    EXPECT_TRUE(ask(QStringLiteral("box")).isEmpty());

    // Each pass switches the LISN to L1, then to L2.
    const QList<QByteArray> lines = WithHead(commands(), "#SUPP");
    EXPECT_EQ(lines, (QList<QByteArray>{"#SUPP0*", "#SUPP4*", "#SUPP0*", "#SUPP4*"}));
    EXPECT_EQ(WithHead(commands(), "#SSFD").size(), 4);
    exitProgram();

    for (const char* pass :
         {"W_01^R-L1.RS0", "W_01^R-L2.RS0", "W_01^M-L1.RS0", "W_01^M-L2.RS0", "W_01^E.RS0"})
        EXPECT_EQ(QFileInfo(path(QStringLiteral("Sweep/Bench/Sub_Measure/") + pass)).size(),
                  271 * LevelRecordSize)
            << pass;
    // The result is Reference - Measure: 6 dB at every point, the emulator's 1 MHz peak too.
    const QByteArray result = readFile(QStringLiteral("Sweep/Bench/Bench.RS0"));
    ASSERT_EQ(result.size(), 271 * LevelRecordSize);
    using L = std::array<int16_t, 6>;
    EXPECT_EQ(Levels(result, 170), (L{600, NoLevel, NoLevel, 600, NoLevel, NoLevel}));
    EXPECT_EQ(Levels(result, 0), (L{600, NoLevel, NoLevel, 600, NoLevel, NoLevel}));
}

} // namespace
} // namespace program_tests
