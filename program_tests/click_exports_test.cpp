// The Click tab's exports as the operator makes them from a report fetched from the receiver:
// the grids as JPEG pictures beside their BMP twins, the report as PDF and as RTF; and the tab
// left with no report after a failed fetch and a cancelled open, with nothing to export.

#include "program_tests/program_fixture.h"

#include <QImage>
#include <QRegularExpression>

namespace program_tests {
namespace {

constexpr int Click = 4;

/// Record 7, the worst line, as the text report lays it out: clicks 7, 8, 9 by duration,
/// exceptions 7 - 3, other disturbances 15 half milliseconds whole, 8 clicks, 480 s as
/// minutes, N 7.5, the mark.
const QString WorstLine = QStringLiteral("|     L3-2|    47.5|      7|      8|      9|        4|"
                                         "         7|      8|    8.0|      7.5|      X|");

/// The line with its cells in order, the blanks between them squeezed or not (pdftotext and
/// unrtf squeeze runs of blanks).
QRegularExpression WithItsColumns(QString line) {
    line.replace(QLatin1Char('|'), QStringLiteral("\\|"));
    line.replace(QRegularExpression(QStringLiteral(" +")), QStringLiteral(" +"));
    return QRegularExpression(line);
}

class ClickExportsTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        writeBenchFiles();
        writeFile(QStringLiteral("Header.TXT"), "Operator : Ada\r\n");
        // From release 2.092 an F receiver sends the current form for "#?CKB*".
        startReceiver(QStringLiteral("VR41F"), {QStringLiteral("click firmware 2.10")});
        startProgram();
    }

    QString waitForFileDialog() {
        QString title;
        WaitUntil([&] {
            title = programRunning() ? ask(QStringLiteral("filedialog")) : QString();
            return !title.isEmpty() || !programRunning();
        });
        return title;
    }

    /// The Click tab entered, its report fetched and saved as Bench.CKR.
    void enterWithReport() {
        ask(QStringLiteral("tab MainForm/SSTabMode %1").arg(Click));
        ASSERT_EQ(waitForFileDialog(), "Save VR41F Click Files") << programOutput().toStdString();
        ask(QStringLiteral("filename Bench.CKR"));
        ASSERT_TRUE(WaitUntil([this] { return tabReady(Click); })) << programOutput().toStdString();
        ASSERT_EQ(ask(QStringLiteral("cell MainForm/MSFLGWorstLineSearch 4 1")), "47.5");
    }

    /// `button` pressed, its dialog titled `title` answered with `name`, and the wait until
    /// Click/`name` is there.
    void exportAs(const QString& button, const QString& title, const QString& name) {
        ask(QStringLiteral("click ") + button);
        ASSERT_EQ(waitForFileDialog(), title) << button.toStdString();
        ask(QStringLiteral("filename ") + name);
        ASSERT_TRUE(WaitUntil([&] { return !readFile(QStringLiteral("Click/") + name).isEmpty(); }))
            << button.toStdString() << " wrote no " << name.toStdString() << "\n"
            << programOutput().toStdString();
        settle();
    }

    /// The JPEG decoded beside the BMP of the same picture: the same size, close on average,
    /// and dark where the BMP's text and lines are dark.
    void expectSamePicture(const QString& jpegName, const QString& bmpName) {
        QImage jpeg;
        ASSERT_TRUE(jpeg.loadFromData(readFile(QStringLiteral("Click/") + jpegName), "JPEG"))
            << jpegName.toStdString();
        QImage bmp;
        ASSERT_TRUE(bmp.loadFromData(readFile(QStringLiteral("Click/") + bmpName), "BMP"))
            << bmpName.toStdString();
        ASSERT_EQ(jpeg.size(), bmp.size());
        double difference = 0;
        double darkInJpeg = 0;
        qint64 dark = 0;
        for (int y = 0; y < bmp.height(); ++y)
            for (int x = 0; x < bmp.width(); ++x) {
                const int b = qGray(bmp.pixel(x, y));
                const int j = qGray(jpeg.pixel(x, y));
                difference += std::abs(b - j);
                if (b < 100) {
                    ++dark;
                    darkInJpeg += j;
                }
            }
        difference /= double(bmp.width()) * bmp.height();
        EXPECT_LT(difference, 8) << jpegName.toStdString();
        ASSERT_GT(dark, 100) << bmpName.toStdString() << " shows no text";
        EXPECT_LT(darkInJpeg / double(dark), 128) << jpegName.toStdString();
    }
};

TEST_F(ClickExportsTest, AJpegOfAGridOrOfAllTablesShowsWhatItsBmpShows) {
    enterWithReport();
    const QString title = QStringLiteral("File Save As ");
    exportAs(QStringLiteral("MainForm/CMBFile:0"), title, QStringLiteral("wls.JPG"));
    exportAs(QStringLiteral("MainForm/CMBFile:0"), title, QStringLiteral("wls.BMP"));
    expectSamePicture(QStringLiteral("wls.JPG"), QStringLiteral("wls.BMP"));

    exportAs(QStringLiteral("MainForm/CMBFile:3"), title, QStringLiteral("all.JPG"));
    exportAs(QStringLiteral("MainForm/CMBFile:3"), title, QStringLiteral("all.BMP"));
    expectSamePicture(QStringLiteral("all.JPG"), QStringLiteral("all.BMP"));
    exitProgram();
}

TEST_F(ClickExportsTest, ThePdfAndTheRtfCarryTheTitleTheHeaderAndTheTables) {
    enterWithReport();
    exportAs(QStringLiteral("MainForm/CMBSaveClickAs:1"), QStringLiteral("Save As PDF"),
             QStringLiteral("Bench.PDF"));
    int code = 0;
    runTool(QStringLiteral("qpdf"),
            {QStringLiteral("--check"), path(QStringLiteral("Click/Bench.PDF"))}, code);
    EXPECT_EQ(code, 0);
    const QString pdf = runTool(
        QStringLiteral("pdftotext"),
        {QStringLiteral("-layout"), path(QStringLiteral("Click/Bench.PDF")), QStringLiteral("-")},
        code);
    ASSERT_EQ(code, 0);
    EXPECT_TRUE(pdf.contains(QStringLiteral("ZORVIK VESKOR REPORT: Bench"))) << pdf.toStdString();
    EXPECT_TRUE(pdf.contains(QStringLiteral("Operator : Ada")));
    EXPECT_TRUE(pdf.contains(QStringLiteral("Click meter report Bench ")));
    for (const char* table : {"Worst Line Search", "Lq Calculation", "Final Test Report"})
        EXPECT_TRUE(pdf.contains(QLatin1String(table))) << table;
    EXPECT_TRUE(pdf.contains(WithItsColumns(WorstLine))) << pdf.toStdString();

    exportAs(QStringLiteral("MainForm/CMBSaveClickAs:2"), QStringLiteral("Save As RTF"),
             QStringLiteral("Bench.RTF"));
    const QString rtf = runTool(QStringLiteral("unrtf"),
                                {QStringLiteral("--nopict"), QStringLiteral("--text"),
                                 path(QStringLiteral("Click/Bench.RTF"))},
                                code);
    ASSERT_EQ(code, 0);
    EXPECT_TRUE(rtf.contains(QStringLiteral("ZORVIK VESKOR REPORT: Bench"))) << rtf.toStdString();
    EXPECT_TRUE(rtf.contains(QStringLiteral("Operator : Ada")));
    EXPECT_TRUE(rtf.contains(QStringLiteral("Click meter report Bench ")));
    EXPECT_TRUE(rtf.contains(WithItsColumns(WorstLine))) << rtf.toStdString();
    // In the document itself every blank of the columns is there.
    EXPECT_TRUE(readFile(QStringLiteral("Click/Bench.RTF")).contains(WorstLine.toLatin1()));
    exitProgram();
}

TEST_F(ClickExportsTest, AFailedFetchAndACancelledOpenLeaveNothingToExport) {
    enterWithReport();
    openTab(Archivio);
    ASSERT_EQ(receiver.send(QStringLiteral("click silent on")), "ok click silent on");
    ask(QStringLiteral("tab MainForm/SSTabMode %1").arg(Click));
    ASSERT_EQ(waitForFileDialog(), "Load Files As ") << programOutput().toStdString();
    ask(QStringLiteral("filename"));
    ASSERT_TRUE(WaitUntil([this] { return tabReady(Click); })) << programOutput().toStdString();

    const auto shown = [this](const QString& control) {
        return ask(QStringLiteral("shown MainForm/") + control) == QLatin1String("1");
    };
    for (const char* grid : {"MSFLGWorstLineSearch", "MSFLGLqCalculation", "MSFLGFinalTestReport"})
        EXPECT_FALSE(shown(QLatin1String(grid))) << grid;
    // No text, clipboard or picture of a grid that is not there; fetch and open stay.
    for (int frame = 1; frame <= 3; ++frame)
        EXPECT_FALSE(shown(QStringLiteral("FraClick:%1").arg(frame))) << frame;
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(shown(QStringLiteral("CMBSaveClickAs:%1").arg(i))) << i;
    for (int i = 0; i < 4; ++i) {
        EXPECT_FALSE(shown(QStringLiteral("CMBClipBoard:%1").arg(i))) << i;
        EXPECT_FALSE(shown(QStringLiteral("CMBFile:%1").arg(i))) << i;
    }
    EXPECT_TRUE(shown(QStringLiteral("CMBRetrieveVR41Report")));
    EXPECT_TRUE(shown(QStringLiteral("CMBOpenClickReport")));

    // A report opened brings its exports back, and they write it.
    ask(QStringLiteral("click MainForm/CMBOpenClickReport"));
    ASSERT_EQ(waitForFileDialog(), "Load Files As ");
    ask(QStringLiteral("filename Bench.CKR"));
    settle();
    ASSERT_EQ(ask(QStringLiteral("cell MainForm/MSFLGWorstLineSearch 4 1")), "47.5");
    EXPECT_TRUE(shown(QStringLiteral("CMBFile:0")));
    exportAs(QStringLiteral("MainForm/CMBSaveClickAs:0"), QStringLiteral("Save As Text"),
             QStringLiteral("Bench.TXT"));
    EXPECT_TRUE(readFile(QStringLiteral("Click/Bench.TXT")).contains(WorstLine.toLatin1()));
    exitProgram();
}

} // namespace
} // namespace program_tests
