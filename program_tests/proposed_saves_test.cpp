// The built program's save dialogs with the names they propose: an operator who only presses
// Save gets the file, in the type of the filter shown, from the archive's picture, the
// waterfall's trace, time and picture saves and the Click tab's grid pictures; a name of a type
// the dialog does not offer is told and writes nothing.

#include "program_tests/bench_records.h"
#include "program_tests/proposed_saves.h"
#include "program_tests/record_layouts.h"
#include "program_tests/stored_measures.h"
#include "program_tests/waterfall_records.h"

#include <QImage>

namespace program_tests {
namespace {

/// A picture a decoder reads, of a size a window has.
bool Picture(const QByteArray& bytes, const char* format) {
    const QImage image = QImage::fromData(bytes, format);
    return !image.isNull() && image.width() > 50 && image.height() > 50;
}

class ProposedSavesTest : public ProposedSaveTest {
protected:
    void start(const QString& model, const QStringList& controls = {}) {
        RecordBytes options = BenchOptions();
        options.text(epn::NomeWFAperto, epn::NomeLength, QStringLiteral("Fix"));
        writeBenchFiles();
        writeFile(QStringLiteral("Panels/Untitled.EPN"), options.bytes());
        writeFile(QStringLiteral("Waterfall/Fix.WFA"), WaterfallMeasure());
        OneRowMeasure m;
        m.name = QStringLiteral("Stored");
        ASSERT_TRUE(WriteStoredMeasure(folder.path(), m));
        startReceiver(model, controls);
        startProgram();
    }
};

TEST_F(ProposedSavesTest, TheArchivesPictureIsWrittenAsProposedAndAnUnofferedTypeIsTold) {
    ASSERT_NO_FATAL_FAILURE(start(QStringLiteral("VR41")));
    EXPECT_EQ(saveAsProposed(QStringLiteral("menu MNUSaveImage")), "Image");
    ASSERT_TRUE(waitForFile(QStringLiteral("Sweep/Image.BMP")));
    EXPECT_TRUE(Picture(readFile(QStringLiteral("Sweep/Image.BMP")), "BMP"));

    openSaveDialog(QStringLiteral("menu MNUSaveImage"));
    pressSave(QStringLiteral("Plot.PNG"));
    EXPECT_EQ(waitForBox(), path(QStringLiteral("Sweep/Plot.PNG")) +
                                "\nNot written: the file type must be BMP or JPG");
    answerBox(QStringLiteral("OK"));
    settle();
    exitProgram();
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("Sweep/Plot.PNG"))));
}

TEST_F(ProposedSavesTest, TheWaterfallsTraceTimeAndPictureAreWrittenAsProposed) {
    ASSERT_NO_FATAL_FAILURE(start(QStringLiteral("VR41")));
    ask(QStringLiteral("menu MNUWaterfall"));
    ASSERT_TRUE(WaitUntil([this] { return isEnabled(QStringLiteral("FrmWaterfall/Opt_3d")); }));
    ask(QStringLiteral("click FrmWaterfall/CHKMarker"));
    settle();
    ASSERT_EQ(text(QStringLiteral("FrmWaterfall/CMBSaveTracWF")), "Save Trace 3");

    EXPECT_EQ(saveAsProposed(QStringLiteral("click FrmWaterfall/CMBSaveTracWF")), "WF_Trac_3");
    ASSERT_TRUE(waitForFile(QStringLiteral("Waterfall/WF_Trac_3.TXT")));
    EXPECT_TRUE(readFile(QStringLiteral("Waterfall/WF_Trac_3.TXT"))
                    .startsWith("WF_Trac_3 01/02/2024 10:00:02.00\r\n"));

    EXPECT_EQ(saveAsProposed(QStringLiteral("click FrmWaterfall/CMBSaveFreqWF")), "WF_Time");
    ASSERT_TRUE(waitForFile(QStringLiteral("Waterfall/WF_Time.TXT")));
    // One line per trace, at the times they were taken.
    const QByteArray tempo = readFile(QStringLiteral("Waterfall/WF_Time.TXT"));
    for (const char* orario : {"10:00:00.00", "10:00:01.00", "10:00:02.00"})
        EXPECT_TRUE(tempo.contains(orario)) << orario << "\n" << tempo.toStdString();

    EXPECT_EQ(saveAsProposed(QStringLiteral("click FrmWaterfall/CMBSaveImageWF")), "Image");
    ASSERT_TRUE(waitForFile(QStringLiteral("Waterfall/Image.BMP")));
    EXPECT_TRUE(Picture(readFile(QStringLiteral("Waterfall/Image.BMP")), "BMP"));
    ask(QStringLiteral("click FrmWaterfall/CMBExitWF"));
    exitProgram();
}

TEST_F(ProposedSavesTest, TheClickGridsPicturesAreWrittenAsProposed) {
    ASSERT_NO_FATAL_FAILURE(
        start(QStringLiteral("VR41F"), {QStringLiteral("click firmware 2.10")}));
    ask(QStringLiteral("tab MainForm/SSTabMode %1").arg(Click));
    // The fetched report is kept with the name offered.
    EXPECT_EQ(proposedName(), "Click.CKR");
    pressSave(QStringLiteral("Click.CKR"));
    ASSERT_TRUE(WaitUntil([this] { return tabReady(Click); })) << programOutput().toStdString();

    EXPECT_EQ(saveAsProposed(QStringLiteral("click MainForm/CMBFile:1")), "Lq Calculation");
    ASSERT_TRUE(waitForFile(QStringLiteral("Click/Lq Calculation.BMP")));
    EXPECT_TRUE(Picture(readFile(QStringLiteral("Click/Lq Calculation.BMP")), "BMP"));
    EXPECT_EQ(saveAsProposed(QStringLiteral("click MainForm/CMBFile:3")), "All Table");
    ASSERT_TRUE(waitForFile(QStringLiteral("Click/All Table.BMP")));
    EXPECT_TRUE(Picture(readFile(QStringLiteral("Click/All Table.BMP")), "BMP"));
    exitProgram();
}

} // namespace
} // namespace program_tests
