// The waterfall's views as an operator uses them: a measure written here from the file's
// layout is opened from the Sweeps Archive, shown in 3-D, marked, and saved as a trace table
// and as a picture. The files it leaves are judged by the layouts alone; in the archive the
// program never talks to the receiver.

#include "program_tests/bench_records.h"
#include "program_tests/program_fixture.h"
#include "program_tests/record_layouts.h"

#include <QDir>
#include <QImage>

namespace program_tests {
namespace {

// Three traces of four points, 1 MHz on in steps of 0.5 MHz; trace k point j at
// -60 + 2 j + k dBm, taken at 10:00:0k.00 of 1 February 2024 with detector k (peak, average,
// RMS). The header: N, traces, start, stop, step, the coupled flag, the RBW, release and model
// texts, the lowest and highest level; trace 0 at 674, trace k at 1000 + k S; the trailer is
// the sum of every byte before it modulo 2^31 - 256.
constexpr int Points = 4;
constexpr int Traces = 3;
constexpr int RecordSize = 2 * Points + 620;

QByteArray Measure() {
    RecordBytes head(674);
    head.i32(0, Points - 1);
    head.i32(4, Traces);
    head.f64(8, 1.0);
    head.f64(16, 2.5);
    head.f32(24, 0.5f);
    head.i16(28, 0);
    head.text(30, 20, QStringLiteral("9 kHz"));
    head.text(50, 30, QStringLiteral("Rel. FW 2.13"));
    head.text(80, 30, QStringLiteral("Rel. SW 1.0"));
    head.text(110, 30, QStringLiteral("VR41"));
    head.text(140, 30, QStringLiteral("VR41"));
    head.i16(170, -6000);
    head.i16(172, -5200);
    QByteArray file = head.bytes();
    file.resize(1000 + Traces * RecordSize, '\0');
    for (int k = 0; k < Traces; ++k) {
        RecordBytes r(RecordSize);
        for (int j = 0; j < Points; ++j)
            r.i16(2 * j, int16_t(-6000 + 200 * j + 100 * k));
        const int s = 2 * Points;
        r.text(s, 30, QStringLiteral("01/02/2024 10:00:0%1.00").arg(k));
        r.i16(s + 30, int16_t(k));
        r.text(s + 66, 10, QStringLiteral("10 dB"));
        r.i16(s + 80, -1);
        const int at = k == 0 ? 674 : 1000 + k * RecordSize;
        file.replace(at, RecordSize, r.bytes());
    }
    int64_t sum = 0;
    for (char c : file)
        sum = (sum + uint8_t(c)) % 2147483392;
    RecordBytes trailer(4);
    trailer.i32(0, int32_t(sum));
    return file + trailer.bytes();
}

class WaterfallViewsTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        RecordBytes options = BenchOptions();
        options.text(epn::NomeWFAperto, epn::NomeLength, QStringLiteral("Fix"));
        writeFile(QStringLiteral("Panels/Untitled.EPN"), options.bytes());
        writeFile(QStringLiteral("Panels/Untitled.EAM"), BenchPanel().bytes());
        writeFile(QStringLiteral("Waterfall/Fix.WFA"), Measure());
        startReceiver(QStringLiteral("VR41"), {});
        startProgram();
    }
};

TEST_F(WaterfallViewsTest, ThreeDMarkerTraceTableAndPicture) {
    const qsizetype before = commands().size();
    ask(QStringLiteral("menu MNUWaterfall"));
    ASSERT_TRUE(WaitUntil([this] { return isEnabled(QStringLiteral("FrmWaterfall/Opt_3d")); }));
    ask(QStringLiteral("click FrmWaterfall/Opt_3d"));
    settle();
    EXPECT_EQ(text(QStringLiteral("FrmWaterfall/LBXAxis")), QStringLiteral("X - Axis: -50\u00B0"));
    ask(QStringLiteral("click FrmWaterfall/CHKMarker"));
    settle();
    EXPECT_EQ(text(QStringLiteral("FrmWaterfall/CMBSaveTracWF")), QStringLiteral("Save Trace 3"));
    EXPECT_EQ(ask(QStringLiteral("caption FrmWaterfall/LBDatiTraccia:5")),
              QStringLiteral("Detector: Rms"));

    const QString dir = path(QStringLiteral("Waterfall/"));
    ask(QStringLiteral("click FrmWaterfall/CMBSaveTracWF"));
    ASSERT_TRUE(WaitUntil([this] { return !ask(QStringLiteral("filedialog")).isEmpty(); }));
    ask(QStringLiteral("filename ") + dir + QStringLiteral("T.TXT"));
    ASSERT_TRUE(
        WaitUntil([this] { return !readFile(QStringLiteral("Waterfall/T.TXT")).isEmpty(); }));
    // The newest trace, RMS, its four points; the bench's options separate the columns by ";".
    const QByteArray expected = "T 01/02/2024 10:00:02.00\r\n"
                                "Rel. SW 1.0\r\n"
                                "Rel. FW 2.13\r\n"
                                "\r\n"
                                "Frequency  ;        Rms\r\n"
                                "   MHz     ;        dBm\r\n"
                                "\r\n"
                                "1          ;     -58.00\r\n"
                                "1.5        ;     -56.00\r\n"
                                "2          ;     -54.00\r\n"
                                "2.5        ;     -52.00\r\n";
    EXPECT_EQ(readFile(QStringLiteral("Waterfall/T.TXT")).toStdString(), expected.toStdString());

    ask(QStringLiteral("click FrmWaterfall/CMBSaveImageWF"));
    ASSERT_TRUE(WaitUntil([this] { return !ask(QStringLiteral("filedialog")).isEmpty(); }));
    ask(QStringLiteral("filename ") + dir + QStringLiteral("I.BMP"));
    ASSERT_TRUE(
        WaitUntil([this] { return !readFile(QStringLiteral("Waterfall/I.BMP")).isEmpty(); }));
    settle();
    const QImage picture = QImage::fromData(readFile(QStringLiteral("Waterfall/I.BMP")), "BMP");
    EXPECT_EQ(picture.width(), 545);
    EXPECT_EQ(picture.height(), 800);

    ask(QStringLiteral("click FrmWaterfall/CMBExitWF"));
    exitProgram();
    EXPECT_TRUE(commandsSince(before).isEmpty());
    EXPECT_EQ(readFile(QStringLiteral("Waterfall/Fix.WFA")), Measure());
}

} // namespace
} // namespace program_tests
