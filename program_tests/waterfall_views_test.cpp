// The waterfall's views as an operator uses them: a measure written here from the file's
// layout is opened from the Sweeps Archive, shown in 3-D, marked, its level over time shown,
// and saved as a trace table and as a picture. The files it leaves are judged by the layouts
// alone; in the archive the program never talks to the receiver.

#include "program_tests/bench_records.h"
#include "program_tests/program_fixture.h"
#include "program_tests/record_layouts.h"
#include "program_tests/waterfall_records.h"

#include <QDir>
#include <QImage>

namespace program_tests {
namespace {

class WaterfallViewsTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        RecordBytes options = BenchOptions();
        options.text(epn::NomeWFAperto, epn::NomeLength, QStringLiteral("Fix"));
        writeFile(QStringLiteral("Panels/Untitled.EPN"), options.bytes());
        writeFile(QStringLiteral("Panels/Untitled.EAM"), BenchPanel().bytes());
        writeFile(QStringLiteral("Waterfall/Fix.WFA"), WaterfallMeasure());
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
    EXPECT_EQ(readFile(QStringLiteral("Waterfall/Fix.WFA")), WaterfallMeasure());
}

// The level-over-time window of the marked frequency, clicked halfway along its time axis; the
// fixture's window checks look at it too.
TEST_F(WaterfallViewsTest, MarkerAndTimeShowTheMarkedFrequencysLevelOverTime) {
    ask(QStringLiteral("menu MNUWaterfall"));
    ASSERT_TRUE(WaitUntil([this] { return isEnabled(QStringLiteral("FrmWaterfall/CHKMarker")); }));
    ask(QStringLiteral("click FrmWaterfall/CHKMarker"));
    settle();
    ask(QStringLiteral("click FrmWaterfall/ChkWFTime"));
    ASSERT_TRUE(WaitUntil([this] { return ask(QStringLiteral("shown FrmWFTime")) == "1"; }));
    settle();
    ask(QStringLiteral("clickat FrmWFTime/PictWFTime 500 500"));
    settle();
    EXPECT_EQ(ask(QStringLiteral("caption FrmWaterfall/LBFreq")),
              QStringLiteral("Freq. = 1.0 MHz"));
    // Half the time axis is trace 1 of 0 .. 2; at 1 MHz (point 0) its level is -60 + 1 dBm.
    EXPECT_EQ(ask(QStringLiteral("caption FrmWFTime/LBTimeWFTime")), QStringLiteral("10:00:01.00"));
    EXPECT_EQ(ask(QStringLiteral("caption FrmWFTime/LBLevelWFTime")), QStringLiteral("-59.00"));
    ask(QStringLiteral("close FrmWFTime"));
    ASSERT_TRUE(WaitUntil([this] { return ask(QStringLiteral("shown FrmWFTime")) == "0"; }));
    EXPECT_FALSE(isChecked(QStringLiteral("FrmWaterfall/ChkWFTime")));
    ask(QStringLiteral("click FrmWaterfall/CMBExitWF"));
    exitProgram();
    EXPECT_EQ(readFile(QStringLiteral("Waterfall/Fix.WFA")), WaterfallMeasure());
}

} // namespace
} // namespace program_tests
