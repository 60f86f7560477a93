// A receiver that starts flooding the link in the middle of a sweep: the run ends the range as
// a link fault with its message, and after Cancel leaves the Sweep tab idle with the header
// written, the first range whole and no level in the second that a receiver cannot report; no
// finished measure of impossible levels reaches the archive.

#include "program_tests/bench_records.h"
#include "program_tests/program_fixture.h"
#include "program_tests/record_layouts.h"

#include <QFileInfo>

namespace program_tests {
namespace {

/// The bench table's two rows: 0.15 to 5 MHz and 6 to 30 MHz by 5 kHz.
constexpr int PuntiRange0 = 971;
constexpr int PuntiRange1 = 4801;

class FloodingReceiverTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        writeTriggeredBench();
        // The stream in pieces 20 ms apart: the second range takes two seconds, and the flood
        // goes out between its pieces.
        startReceiver(QStringLiteral("VR41"),
                      {QStringLiteral("sweep stream on"), QStringLiteral("sweep chunk 100 20"),
                       QStringLiteral("userport 1")});
        startProgram();
    }

    qint64 records(const QString& file) const {
        return QFileInfo(path(QStringLiteral("Sweep/Bench/") + file)).size() / LevelRecordSize;
    }
};

TEST_F(FloodingReceiverTest, IsALinkFaultAndLeavesNoFinishedMeasureOfImpossibleLevels) {
    openTab(Sweep);
    ask(QStringLiteral("click MainForm/CMBExecuteSweep"));
    ASSERT_TRUE(WaitUntil([&] { return records(QStringLiteral("Bench.RS1")) >= 100; }))
        << programOutput().toStdString();
    ASSERT_TRUE(receiver.send(QStringLiteral("fault flood")).startsWith("ok"));

    const QString box = waitForBox();
    receiver.send(QStringLiteral("fault none"));
    ASSERT_TRUE(box.startsWith(QLatin1String("Sweep data error\n"))) << box.toStdString();
    answerBox(QStringLiteral("Cancel"));
    ASSERT_TRUE(WaitUntil([&] {
        return ask(QStringLiteral("box")).isEmpty() && tabReady(Sweep) &&
               text(QStringLiteral("MainForm/CMBExecuteSweep")) == QLatin1String("Execute");
    })) << ask(QStringLiteral("box")).toStdString();
    settle();
    EXPECT_TRUE(ask(QStringLiteral("box")).isEmpty());

    // The header, for the archive to read what was measured; the first range whole.
    EXPECT_EQ(readFile(QStringLiteral("Sweep/Bench/Bench.ZEH")).size(), est::Size + eam::Size);
    EXPECT_EQ(records(QStringLiteral("Bench.RS0")), PuntiRange0);
    // The second range: no point past its stop, no level a receiver cannot report.
    const QByteArray range1 = readFile(QStringLiteral("Sweep/Bench/Bench.RS1"));
    EXPECT_EQ(range1.size() % LevelRecordSize, 0);
    EXPECT_LE(range1.size() / LevelRecordSize, PuntiRange1);
    for (int k = 0; k < range1.size() / LevelRecordSize; ++k)
        for (int16_t level : Levels(range1, k))
            ASSERT_TRUE(level == NoLevel || (level >= -16384 && level <= 16383))
                << "record " << k << " holds " << level;
    exitProgram();
}

} // namespace
} // namespace program_tests
