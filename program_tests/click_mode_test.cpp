// The Click tab against the receiver: entering it fetches the click dump, which the program
// keeps as ClickTMP.STR, saves where the operator says and writes out as text; the grids as JPEG
// pictures beside their BMP twins, the report as PDF and as RTF; and the tab left with no report
// after a failed fetch and a cancelled open, with nothing to export.

#include "program_tests/bench_records.h"
#include "program_tests/program_fixture.h"

#include <QImage>
#include <QRegularExpression>

namespace program_tests {
namespace {

/// The current form: 16 records of 1,260 bytes.
constexpr qsizetype DumpSize = 20160;

/// Record 7, the worst line, as the text report lays it out: its limit 40.5 + 7 dBµV, clicks
/// 7, 8, 9 by duration, exceptions 7 - 3, other disturbances 15 half milliseconds whole, 8
/// clicks, 480 s as minutes, N 7.5, the mark.
const QString WorstLine = QStringLiteral("|     L3-2|    47.5|      7|      8|      9|        4|"
                                         "         7|      8|    8.0|      7.5|      X|");

/// The line with its cells in order, the blanks between them squeezed or not (pdftotext and
/// unrtf squeeze runs of blanks).
QRegularExpression WithItsColumns(QString line) {
    line.replace(QLatin1Char('|'), QStringLiteral("\\|"));
    line.replace(QRegularExpression(QStringLiteral(" +")), QStringLiteral(" +"));
    return QRegularExpression(line);
}

class ClickModeTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        writeBenchFiles();
        // From release 2.092 an F receiver sends the current form for "#?CKB*".
        startReceiver(QStringLiteral("VR41F"), {QStringLiteral("click firmware 2.10")});
        startProgram();
    }

    /// The title of the file dialog the program shows, once it shows one.
    QString waitForFileDialog() {
        QString title;
        WaitUntil([&] {
            title = programRunning() ? ask(QStringLiteral("filedialog")) : QString();
            return !title.isEmpty() || !programRunning();
        });
        return title;
    }

    /// The bytes of the last dump as rxsim sent them.
    QByteArray dumpSent() {
        const QString file = path(QStringLiteral("sent.bin"));
        EXPECT_EQ(receiver.send(QStringLiteral("click sent ") + file),
                  QStringLiteral("ok click sent ") + file);
        return readFile(QStringLiteral("sent.bin"));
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

TEST_F(ClickModeTest, EnteringTheTabFetchesKeepsAndSavesTheReportAndItsText) {
    const qsizetype before = commands().size();
    ask(QStringLiteral("tab MainForm/SSTabMode %1").arg(Click));
    // The fetch ends in the save offer.
    ASSERT_EQ(waitForFileDialog(), "Save VR41F Click Files") << programOutput().toStdString();
    ask(QStringLiteral("filename Bench.CKR"));
    ASSERT_TRUE(WaitUntil([this] { return tabReady(Click); })) << programOutput().toStdString();

    // One query on the wire, after the identity.
    const QList<QByteArray> sent = commandsSince(before);
    EXPECT_EQ(WithHead(sent, "#?CK"), QList<QByteArray>{"#?CKB*"});
    EXPECT_LT(sent.indexOf("#?IDN*"), sent.indexOf("#?CKB*"));

    // The dump and the one 0 byte that ends the program's buffer, in both files.
    const QByteArray dump = dumpSent();
    ASSERT_EQ(dump.size(), DumpSize);
    const QByteArray kept = dump + QByteArray(1, '\0');
    EXPECT_EQ(readFile(QStringLiteral("ClickTMP.STR")), kept);
    EXPECT_EQ(readFile(QStringLiteral("Click/Bench.CKR")), kept);

    // Record 7 is the worst line: its limit 40.5 + 7 dBµV and the mark.
    EXPECT_EQ(text(QStringLiteral("MainForm/CMBRetrieveVR41Report")), "Retrieve VR41F Report");
    EXPECT_EQ(ask(QStringLiteral("cell MainForm/MSFLGWorstLineSearch 4 1")), "47.5");
    EXPECT_EQ(ask(QStringLiteral("cell MainForm/MSFLGWorstLineSearch 4 10")), "X");

    ask(QStringLiteral("click MainForm/CMBSaveClickAs:0"));
    ASSERT_EQ(waitForFileDialog(), "Save As Text");
    ask(QStringLiteral("filename Bench.TXT"));
    // Record 7's line, each field right-aligned in its column and closed by "|".
    const QByteArray worst = WorstLine.toLatin1() + "\r\n";
    ASSERT_TRUE(WaitUntil([&] {
        return readFile(QStringLiteral("Click/Bench.TXT")).contains(worst);
    })) << readFile(QStringLiteral("Click/Bench.TXT")).toStdString();
    const QByteArray report = readFile(QStringLiteral("Click/Bench.TXT"));
    EXPECT_TRUE(report.startsWith(QByteArray(99, '-') + "\r\n"));
    EXPECT_TRUE(report.contains("Click meter report Bench "));
    EXPECT_TRUE(report.contains("Worst Line Search"));
    EXPECT_TRUE(report.contains("Lq Calculation"));
    EXPECT_TRUE(report.contains("Final Test Report"));
    // The details only when the operator asks for them.
    EXPECT_FALSE(report.contains("Click Details"));

    exitProgram();
}

TEST_F(ClickModeTest, ASilentReceiverOffersTheStoredReportsInstead) {
    ask(QStringLiteral("tab MainForm/SSTabMode %1").arg(Click));
    ASSERT_EQ(waitForFileDialog(), "Save VR41F Click Files") << programOutput().toStdString();
    ask(QStringLiteral("filename Bench.CKR"));
    ASSERT_TRUE(WaitUntil([this] { return tabReady(Click); })) << programOutput().toStdString();
    const QByteArray kept = readFile(QStringLiteral("ClickTMP.STR"));
    ASSERT_EQ(kept.size(), DumpSize + 1);
    openTab(Archivio);

    EXPECT_EQ(receiver.send(QStringLiteral("click silent on")), "ok click silent on");
    const qsizetype before = commands().size();
    ask(QStringLiteral("tab MainForm/SSTabMode %1").arg(Click));
    // Half a second without a byte, and the entry opens a stored report.
    ASSERT_EQ(waitForFileDialog(), "Load Files As ") << programOutput().toStdString();
    EXPECT_EQ(WithHead(commandsSince(before), "#?CK"), QList<QByteArray>{"#?CKB*"});
    ask(QStringLiteral("filename Bench.CKR"));
    ASSERT_TRUE(WaitUntil([this] { return tabReady(Click); })) << programOutput().toStdString();
    EXPECT_EQ(ask(QStringLiteral("cell MainForm/MSFLGWorstLineSearch 4 1")), "47.5");
    // Nothing of the failed fetch is stored.
    EXPECT_EQ(readFile(QStringLiteral("ClickTMP.STR")), kept);
    EXPECT_EQ(readFile(QStringLiteral("Click/Bench.CKR")), kept);

    exitProgram();
}

TEST_F(ClickModeTest, AJpegOfAGridOrOfAllTablesShowsWhatItsBmpShows) {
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

TEST_F(ClickModeTest, ThePdfAndTheRtfCarryTheTitleTheHeaderAndTheTables) {
    writeFile(QStringLiteral("Header.TXT"), "Operator : Ada\r\n");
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

TEST_F(ClickModeTest, AFailedFetchAndACancelledOpenLeaveNothingToExport) {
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
