// The waterfall recording beside the Analyzer as an operator uses them: the settings each trace
// record carries are those the Analyzer shows and the receiver was sent; Start Waterfall and the
// recording's end at random moments of the sweep cycle always give the menus and the sweeps
// back.

#include "program_tests/program_fixture.h"
#include "program_tests/record_layouts.h"
#include "program_tests/waterfall_bench.h"
#include "program_tests/waterfall_records.h"

#include <QFile>
#include <QRandomGenerator>
#include <QThread>

namespace program_tests {
namespace {

/// The minimum attenuation of the record, after the levels.
constexpr int MinAttInRecord = 2 * WaterfallBenchPoints + 72;
const QString RecordingName = QStringLiteral("WFA");
const QString File = QStringLiteral("Waterfall/WFA.WFA");

class WaterfallAnalyzerTest : public ProgramTest {
protected:
    /// The bench's panel on the 10 MHz peak with the minimum attenuation step `minAtt`
    /// (0, 10, ... 50 dB by index), the emulator on the same spectrum and at `pace`, the
    /// program started.
    void start(int16_t minAtt, const QString& pace = QStringLiteral("fast")) {
        writeFile(QStringLiteral("Panels/Untitled.EPN"), WaterfallOptions(RecordingName).bytes());
        RecordBytes panel = WaterfallPanel();
        panel.i16(eam::MinAtt, minAtt);
        writeFile(QStringLiteral("Panels/Untitled.EAM"), panel.bytes());
        startReceiver(QStringLiteral("VR41"), {QStringLiteral("analyzer pace ") + pace,
                                               QStringLiteral("analyzer floor -80"),
                                               QStringLiteral("analyzer peaks 10:-20")});
        startProgram();
    }

    int tracesInFile() const {
        const RecordBytes head(readFile(File).left(8));
        return head.bytes().size() == 8 ? head.i32At(4) : -1;
    }
    /// The recording's file is whole: its header counts a trace or more and its last four
    /// bytes sum the bytes before them.
    void expectWholeFile(int round) const {
        const QByteArray bytes = readFile(File);
        ASSERT_GE(bytes.size(), WaterfallHeaderSize + WaterfallBenchRecordSize + 4)
            << "round " << round;
        const RecordBytes file(bytes);
        EXPECT_GE(file.i32At(4), 1) << "round " << round;
        EXPECT_EQ(file.i32At(int(bytes.size()) - 4),
                  WaterfallChecksum(QByteArrayView(bytes).chopped(4)))
            << "round " << round;
    }

    /// A menu item or menu that the operator can choose now.
    bool itemEnabled(const QString& item) {
        return ask(QStringLiteral("item ") + item).contains(QStringLiteral("enabled=1"));
    }
};

TEST_F(WaterfallAnalyzerTest, EveryTraceRecordsTheMinimumAttenuationTheAnalyzerShowsAndSent) {
    start(2);
    openTab(Analyzer);
    ASSERT_TRUE(WaitUntil([this] { return itemEnabled(QStringLiteral("MNUWaterfall")); }));
    EXPECT_EQ(text(QStringLiteral("MainForm/CBXMinAtt")), "20");
    EXPECT_EQ(WithHead(commands(), "#STAT"), (QList<QByteArray>{"#STAT20*"}));

    ask(QStringLiteral("menu MNUWaterfall"));
    ASSERT_TRUE(WaitUntil([this] { return tracesInFile() >= 3; })) << tracesInFile();
    ask(QStringLiteral("click FrmWaterfall/CMBExitWF"));
    settle();
    EXPECT_EQ(text(QStringLiteral("MainForm/CBXMinAtt")), "20");
    exitProgram();

    const RecordBytes file(readFile(File));
    const int traces = file.i32At(4);
    ASSERT_GE(traces, 3);
    for (int k = 0; k < traces; ++k)
        EXPECT_EQ(file.i16At(WaterfallBenchTraceAt(k) + MinAttInRecord), 20) << "trace " << k;
}

TEST_F(WaterfallAnalyzerTest, StartAndEndAtRandomMomentsAlwaysGiveTheMenusAndTheSweepsBack) {
    start(1, QStringLiteral("line"));
    openTab(Analyzer);
    QRandomGenerator random(0x57A27);
    constexpr int Rounds = 10;
    for (int round = 0; round < Rounds; ++round) {
        ASSERT_TRUE(WaitUntil([this] { return itemEnabled(QStringLiteral("MNUWaterfall")); }))
            << "round " << round << ": the Analyzer drew no trace";
        // Some moment of a sweep: after its request, while its header or its levels come, or
        // while the receiver is stopped; the menu is open a while before Enter.
        ASSERT_TRUE(waitForCommand("#SAGO*", commands().size()));
        QThread::msleep(random.bounded(60));
        ask(QStringLiteral("menu MNUWaterfall %1").arg(random.bounded(300)));
        ASSERT_TRUE(WaitUntil([this] {
            return ask(QStringLiteral("shown FrmWaterfall/CMBExitWF")) == "1";
        })) << "round "
            << round << ": no window; the last commands "
            << ::testing::PrintToString(commands().mid(commands().size() - 8));
        QThread::msleep(random.bounded(400));
        if (random.bounded(2) == 0) {
            ask(QStringLiteral("click FrmWaterfall/CMBExitWF"));
        } else {
            openTab(Archivio);
            openTab(Analyzer);
        }
        for (const char* menu : {"MNUFile", "MNUOptions", "MNUTools"})
            EXPECT_TRUE(WaitUntil([&] { return itemEnabled(QString::fromLatin1(menu)); }))
                << "round " << round << ": " << menu;
        ASSERT_TRUE(WaitUntil(
            [this] { return ask(QStringLiteral("shown FrmWaterfall/CMBExitWF")) == "0"; }));
        ASSERT_NO_FATAL_FAILURE(expectWholeFile(round));
        ASSERT_TRUE(QFile::remove(path(File)));
    }
    ASSERT_TRUE(WaitUntil([this] { return itemEnabled(QStringLiteral("MNUWaterfall")); }));
    exitProgram();
    EXPECT_TRUE(receiver.send(QStringLiteral("analyzer count")).contains("doubled=0"));
}

} // namespace
} // namespace program_tests
