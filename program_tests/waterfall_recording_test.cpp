// A waterfall recording as an operator makes it: the Analyzer on the emulator, Tools > Start
// Waterfall, a few sweeps, the window closed with its Exit button, the program's Exit. The
// file it leaves is read here by the format alone and its records compared with the spectrum
// the emulator states; the emulator's traffic shows one sweep request a trace.

#include "program_tests/bench_records.h"
#include "program_tests/program_fixture.h"
#include "program_tests/record_layouts.h"
#include "program_tests/waterfall_bench.h"
#include "program_tests/waterfall_records.h"

#include <QRegularExpression>
#include <cmath>

namespace program_tests {
namespace {

// The emulator's spectrum: a floor and one peak at 10 MHz, the peak of sweep n standing
// 2 * (n mod 10) dB above its level, each point k steps of 2.5 kHz away 12 * (k / 4)^2 dB
// below it. The Analyzer sweeps 9.95 to 10.05 MHz with the 10 kHz filter: 41 points.
constexpr double FloorDbm = -80;
constexpr double PeakDbm = -20;
constexpr int RiseDb = 2;
constexpr int PeakPoint = 20;
const QString Name = QStringLiteral("Prog");

/// Hundredths of dBm of point `j` of a sweep whose peak stands `rise` dB up.
int16_t Expected(int j, int rise) {
    const double offsetKHz = (j - PeakPoint) * 2.5;
    const double peak = PeakDbm + rise;
    const double level =
        j == PeakPoint ? peak : std::max(FloorDbm, peak - 12 * std::pow(offsetKHz / 10, 2));
    return int16_t(std::lround(level * 100));
}

class WaterfallRecordingTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        writeFile(QStringLiteral("Panels/Untitled.EPN"), WaterfallOptions(Name).bytes());
        // The Analyzer on the peak, in the receiver's own unit.
        RecordBytes panel = WaterfallPanel();
        panel.i16(eam::UnitaMisura, 1);
        writeFile(QStringLiteral("Panels/Untitled.EAM"), panel.bytes());
        writeFile(QStringLiteral("Panels/Bench.EST"), BenchScanTable(false).bytes());
        writeFile(QStringLiteral("Limits/CISPR_B.VSL"), BenchLimitLine().bytes());
        startReceiver(QStringLiteral("VR41"),
                      {QStringLiteral("analyzer pace fast"), QStringLiteral("analyzer floor -80"),
                       QStringLiteral("analyzer peaks 10:-20"), QStringLiteral("analyzer vary 2")});
        startProgram();
    }

    /// The traces the recording's header counts; -1 before there is one.
    int tracesInFile() const {
        const RecordBytes head(readFile(QStringLiteral("Waterfall/Prog.WFA")).left(8));
        return head.bytes().size() == 8 ? head.i32At(4) : -1;
    }

    int sweepRequests() const { return int(WithHead(commands(), "#SAGO*").size()); }
};

TEST_F(WaterfallRecordingTest, ARecordingLeavesTheEmulatorsSpectrumTraceByTrace) {
    openTab(Analyzer);
    ASSERT_TRUE(WaitUntil([this] { return sweepRequests() >= 3; }));
    const int before = sweepRequests();
    ask(QStringLiteral("menu MNUWaterfall"));
    // The window comes with the first trace; its caption counts them.
    ASSERT_TRUE(WaitUntil([this] { return tracesInFile() >= 6; }))
        << "traces " << tracesInFile() << "\n"
        << programOutput().toStdString();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^Track \\d+ / 30000$"))
                    .match(text(QStringLiteral("FrmWaterfall")))
                    .hasMatch())
        << text(QStringLiteral("FrmWaterfall")).toStdString();
    // The requests so far, then the traces: a pass asks for its sweep before it writes.
    const int requests = sweepRequests() - before;
    const int written = tracesInFile();
    ask(QStringLiteral("click FrmWaterfall/CMBExitWF"));
    // Closed: the trailer comes once, behind the last whole record.
    int traces = 0;
    ASSERT_TRUE(WaitUntil([&] {
        traces = tracesInFile();
        return readFile(QStringLiteral("Waterfall/Prog.WFA")).size() ==
               1000 + traces * WaterfallBenchRecordSize + 4;
    }));
    settle();
    EXPECT_EQ(tracesInFile(), traces) << "nothing recorded after the close";
    exitProgram();

    const QByteArray file = readFile(QStringLiteral("Waterfall/Prog.WFA"));
    ASSERT_EQ(file.size(), 1000 + traces * WaterfallBenchRecordSize + 4);
    const RecordBytes bytes(file);
    EXPECT_EQ(bytes.i32At(0), WaterfallBenchPoints - 1);
    EXPECT_EQ(bytes.f64At(8), 9.95);
    EXPECT_EQ(bytes.f64At(16), 10.05);
    EXPECT_EQ(file.mid(30, 20), QByteArray("10 kHz").leftJustified(20, ' '));
    // The trailer: the bytes before it summed modulo 2^31 - 256.
    EXPECT_EQ(bytes.i32At(int(file.size()) - 4),
              WaterfallChecksum(QByteArrayView(file).chopped(4)));

    // The first trace tells which of the emulator's sweeps it was; each next one is the next.
    const int rise0 = bytes.i16At(WaterfallBenchTraceAt(0) + 2 * PeakPoint) / 100 - int(PeakDbm);
    int16_t lowest = INT16_MAX;
    int16_t highest = INT16_MIN;
    for (int k = 0; k < traces; ++k) {
        const int rise = ((rise0 / RiseDb + k) % 10) * RiseDb;
        for (int j = 0; j < WaterfallBenchPoints; ++j) {
            const int16_t level = bytes.i16At(WaterfallBenchTraceAt(k) + 2 * j);
            ASSERT_EQ(level, Expected(j, rise)) << "trace " << k << " point " << j;
            lowest = std::min(lowest, level);
            highest = std::max(highest, level);
        }
        const QString stamp =
            QString::fromLatin1(file.mid(WaterfallBenchTraceAt(k) + 2 * WaterfallBenchPoints, 30));
        EXPECT_TRUE(QRegularExpression(
                        QStringLiteral("^\\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d:\\d\\d\\.\\d\\d *$"))
                        .match(stamp)
                        .hasMatch())
            << stamp.toStdString();
    }
    EXPECT_EQ(bytes.i16At(170), lowest);
    EXPECT_EQ(bytes.i16At(172), highest);

    // One sweep request a pass: the traces written, the pass that began the file and the
    // Analyzer's passes before the start was applied, none while a sweep was still coming.
    EXPECT_GE(requests, written);
    EXPECT_LE(requests, written + 4);
    EXPECT_TRUE(receiver.send(QStringLiteral("analyzer count")).contains("doubled=0"))
        << receiver.send(QStringLiteral("analyzer count")).toStdString();
}

} // namespace
} // namespace program_tests
