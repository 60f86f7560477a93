// Execute on the Sweep tab: each row goes out with its own hold time, the levels the receiver
// streams land in the measure folder, and a second sweep of the same name asks first.

#include "program_tests/bench_records.h"
#include "program_tests/program_fixture.h"
#include "program_tests/record_layouts.h"

#include <QFileInfo>
#include <array>

namespace program_tests {
namespace {

class SweepRunTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        writeTriggeredBench();
        // The panel starts a run when the trigger input is high: it is, from the start.
        startReceiver(QStringLiteral("VR41"),
                      {QStringLiteral("sweep stream on"), QStringLiteral("analyzer pace fast"),
                       QStringLiteral("userport 1")});
        startProgram();
    }
};

TEST_F(SweepRunTest, ExecuteSendsEachRowsHoldTimeAndWritesTheMeasure) {
    executeSweep();
    // start;stop;step (Hz);detectors;hold time (ms);IF code (9 kHz-C, no extension unit: 6);
    // minimum attenuation (dB);preamplifier;preselector;peak-scan hold time.
    EXPECT_EQ(WithHead(commands(), "#SSFD"),
              (QList<QByteArray>{"#SSFD 150000;5000000;5000;PA;10;6;10;OFF;ON;0*",
                                 "#SSFD 6000000;30000000;5000;P;100;6;0;OFF;OFF;0*"}));
    exitProgram();

    // The header: the scan table as measured, then the general settings.
    const RecordBytes header(readFile(QStringLiteral("Sweep/Bench/Bench.ZEH")));
    ASSERT_EQ(header.bytes().size(), est::Size + eam::Size);
    EXPECT_EQ(header.f32At(est::Row(0, est::HoldTimeRiga)), 10.0f);
    EXPECT_EQ(header.f32At(est::Row(1, est::HoldTimeRiga)), 100.0f);

    // One record a point from the start by the step; the emulator's peaks at 1, 10 and
    // 27.12 MHz (-45, -20, -40 dBm) read exactly there, Avg 3 dB below Peak.
    const QByteArray range0 = readFile(QStringLiteral("Sweep/Bench/Bench.RS0"));
    ASSERT_EQ(range0.size(), 971 * LevelRecordSize);
    using L = std::array<int16_t, 6>;
    EXPECT_EQ(Levels(range0, 170), (L{-4500, NoLevel, NoLevel, -4800, NoLevel, NoLevel}));
    const QByteArray range1 = readFile(QStringLiteral("Sweep/Bench/Bench.RS1"));
    ASSERT_EQ(range1.size(), 4801 * LevelRecordSize);
    EXPECT_EQ(Levels(range1, 800), (L{-2000, NoLevel, NoLevel, NoLevel, NoLevel, NoLevel}));
    EXPECT_EQ(Levels(range1, 4224), (L{-4000, NoLevel, NoLevel, NoLevel, NoLevel, NoLevel}));
}

TEST_F(SweepRunTest, ASecondSweepOfTheSameNameAsksBeforeItOverwrites) {
    executeSweep();
    const QByteArray first = readFile(QStringLiteral("Sweep/Bench/Bench.RS0"));
    ASSERT_FALSE(first.isEmpty());
    // Marked, to see that nothing is written over it before the answer.
    writeFile(QStringLiteral("Sweep/Bench/Bench.RS0"), QByteArray(first.size(), '\x7f'));

    openTab(Sweep);
    const qsizetype before = commands().size();
    ask(QStringLiteral("click MainForm/CMBExecuteSweep"));
    // The message's CR shows as a line break.
    ASSERT_EQ(waitForBox(), "Sweep Bench already exists.\nRename in Bench_000?");
    EXPECT_TRUE(WithHead(commandsSince(before), "#SSFD").isEmpty());
    EXPECT_TRUE(SameBytes(QByteArray(first.size(), '\x7f'),
                          readFile(QStringLiteral("Sweep/Bench/Bench.RS0"))));
    answerBox(QStringLiteral("No"));
    ASSERT_EQ(waitForBox(), "Replace it?");
    answerBox(QStringLiteral("Yes"));
    waitForRunEnd();

    EXPECT_EQ(WithHead(commandsSince(before), "#SSFD").size(), 2);
    EXPECT_TRUE(SameBytes(first, readFile(QStringLiteral("Sweep/Bench/Bench.RS0"))));
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("Sweep/Bench_000"))));
    exitProgram();
}

} // namespace
} // namespace program_tests
