// The waterfall recording beside the Analyzer as an operator uses them: the settings each trace
// record carries are those the Analyzer shows and the receiver was sent.

#include "program_tests/bench_records.h"
#include "program_tests/program_fixture.h"
#include "program_tests/record_layouts.h"

namespace program_tests {
namespace {

// The Analyzer sweeps 9.95 to 10.05 MHz with the 10 kHz filter, which the emulator steps by
// 2.5 kHz: 41 points. A trace record: the levels, then 620 bytes of settings.
constexpr int Points = 41;
constexpr int RecordSize = 2 * Points + 620;
/// The minimum attenuation of the record, after the levels.
constexpr int MinAttInRecord = 2 * Points + 72;
const QString Name = QStringLiteral("WFA");
const QString File = QStringLiteral("Waterfall/WFA.WFA");

int RecordAt(int k) {
    return k == 0 ? 674 : 1000 + k * RecordSize;
}

class WaterfallAnalyzerTest : public ProgramTest {
protected:
    /// The bench's panel on the 10 MHz peak with the minimum attenuation step `minAtt`
    /// (0, 10, ... 50 dB by index), the emulator on the same spectrum, the program started.
    void start(int16_t minAtt) {
        RecordBytes options = BenchOptions();
        options.text(epn::NomeMisuraWF, epn::NomeLength, Name);
        writeFile(QStringLiteral("Panels/Untitled.EPN"), options.bytes());
        RecordBytes panel = BenchPanel();
        panel.f64(eam::FreqStartAn, 9.95);
        panel.f64(eam::FreqStopAn, 10.05);
        panel.text(eam::TestoBWIF, 20, QStringLiteral("10 kHz"));
        panel.i16(eam::IndiceBWIF, 3);
        panel.i16(eam::RBWAccoppiata, 0);
        panel.i16(eam::MaxHoldAn, 0);
        panel.i16(eam::MinAtt, minAtt);
        writeFile(QStringLiteral("Panels/Untitled.EAM"), panel.bytes());
        startReceiver(QStringLiteral("VR41"),
                      {QStringLiteral("analyzer pace fast"), QStringLiteral("analyzer floor -80"),
                       QStringLiteral("analyzer peaks 10:-20")});
        startProgram();
    }

    int tracesInFile() const {
        const RecordBytes head(readFile(File).left(8));
        return head.bytes().size() == 8 ? head.i32At(4) : -1;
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
        EXPECT_EQ(file.i16At(RecordAt(k) + MinAttInRecord), 20) << "trace " << k;
}

} // namespace
} // namespace program_tests
