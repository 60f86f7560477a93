// A sweep measured against the receiver with the bench's limit line: the archive's automatic
// report opens the two-limit window; then File > Report 1 detector 2 limits: the report grid fills
// from the stored sweep, and its Save as text, Save as PDF and Save as RTF write their files in the
// Sweep folder with the header text, the column titles and the rows, and no temporary left beside
// them.

#include "program_tests/bench_records.h"
#include "program_tests/program_fixture.h"
#include "program_tests/record_layouts.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>

namespace program_tests {
namespace {

class ReportWindowTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        startReportBench();
    }

    /// The report window (open once the acts before have run) shows its grid, its build ended.
    bool reportReady(const QString& window) {
        return ask("state " + window + "/GridReport").startsWith(QLatin1String("visible=1")) &&
               text(window + "/CMBExit") == QLatin1String("Exit");
    }
};

TEST_F(ReportWindowTest, TheReportGridOfTheStoredSweepReachesTextPdfAndRtf) {
    ASSERT_NO_FATAL_FAILURE(executeSweep());
    // The bench's panel asks for the automatic report 2 (two detectors): the archive opens it
    // once the run has stored the sweep.
    settle();
    ASSERT_TRUE(WaitUntil([&] { return reportReady(QStringLiteral("FrmReportDSD")); }))
        << programOutput().toStdString();
    EXPECT_EQ(ask(QStringLiteral("cell FrmReportDSD/GridReport 0 2")).section('\n', 0, 0), "Peak");
    ask(QStringLiteral("click FrmReportDSD/CMBExit"));
    settle();
    ask(QStringLiteral("menu MNUReport:0"));
    settle();
    ASSERT_TRUE(WaitUntil([&] { return reportReady(QStringLiteral("FrmReport")); }))
        << programOutput().toStdString();
    EXPECT_EQ(ask(QStringLiteral("cell FrmReport/GridReport 0 1")), "Frequency\n[MHz]");
    EXPECT_TRUE(ask(QStringLiteral("cell FrmReport/GridReport 0 3")).startsWith("Limit ["));
    // The rows within the margin of the limit: the emulator's peak at 1 MHz and the points
    // beside it, aligned to the 5 MHz stop.
    EXPECT_EQ(ask(QStringLiteral("cell FrmReport/GridReport 2 1")), "1");
    EXPECT_TRUE(ask(QStringLiteral("state FrmReport/CMBSaveAsText")).contains("enabled=1"));

    ASSERT_NO_FATAL_FAILURE(saveThroughDialog(QStringLiteral("click FrmReport/CMBSaveAsText"),
                                              QStringLiteral("Rep.TXT")));
    ASSERT_NO_FATAL_FAILURE(saveThroughDialog(QStringLiteral("click FrmReport/CMBSaveAsPDF"),
                                              QStringLiteral("Rep.PDF")));
    ASSERT_NO_FATAL_FAILURE(saveThroughDialog(QStringLiteral("click FrmReport/CMBSaveAsRTF"),
                                              QStringLiteral("Rep.RTF")));
    ask(QStringLiteral("click FrmReport/CMBExit"));
    settle();
    exitProgram();

    // The text: the header, the title with the measure's date, the margin, the titles with the
    // bench's ";" separator, then one row per report point.
    const QString text = QString::fromLatin1(readFile(QStringLiteral("Sweep/Rep.TXT")));
    const QStringList lines = text.split(QStringLiteral("\r\n"));
    ASSERT_GE(lines.size(), 12) << text.left(400).toStdString();
    EXPECT_EQ(lines[0], QStringLiteral("Operator : Ada"));
    EXPECT_TRUE(lines[2].contains(
        QRegularExpression(QStringLiteral("^Bench \\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d:\\d\\d$"))))
        << lines[2].toStdString();
    EXPECT_GE(lines.indexOf(QRegularExpression(QStringLiteral("^Margin: -?[0-9.]+ dB$"))), 0);
    const qsizetype titles = lines.indexOf(
        QRegularExpression(QStringLiteral("^\\s*;Frequency\\s*;\\w+\\s*;Limit\\s*;Delta\\s*$")));
    ASSERT_GE(titles, 0) << text.left(800).toStdString();
    EXPECT_TRUE(lines[titles + 1].contains(QStringLiteral("CISPR_B")));
    // Row 2, at 1 MHz: its delta is its level less the limit.
    static const QRegularExpression riga(QStringLiteral(
        "^2;1\\s*;\\s*(-?\\d+\\.\\d\\d)\\s*;\\s*(-?\\d+\\.\\d\\d)\\s*;\\s*(-?\\d+\\.\\d\\d)\\s*$"));
    const QRegularExpressionMatch m = riga.match(lines[titles + 5]);
    ASSERT_TRUE(m.hasMatch()) << lines[titles + 5].toStdString();
    EXPECT_NEAR(m.captured(1).toDouble() - m.captured(2).toDouble(), m.captured(3).toDouble(),
                0.011);

    int code = 0;
    const QString pdf = path(QStringLiteral("Sweep/Rep.PDF"));
    runTool(QStringLiteral("qpdf"), {QStringLiteral("--check"), pdf}, code);
    EXPECT_EQ(code, 0);
    const QString pdfText = runTool(QStringLiteral("pdftotext"),
                                    {QStringLiteral("-layout"), pdf, QStringLiteral("-")}, code);
    EXPECT_TRUE(pdfText.contains(QStringLiteral("Operator : Ada")));
    EXPECT_TRUE(pdfText.contains(
        QRegularExpression(QStringLiteral("Frequency\\s*;\\s*\\w+\\s*;\\s*Limit"))));
    const QByteArray rtf = readFile(QStringLiteral("Sweep/Rep.RTF"));
    EXPECT_TRUE(rtf.startsWith("{\\rtf1"));
    const QString rtfText = runTool(
        QStringLiteral("unrtf"),
        {QStringLiteral("--nopict"), QStringLiteral("--text"), path("Sweep/Rep.RTF")}, code);
    EXPECT_TRUE(rtfText.contains(
        QRegularExpression(QStringLiteral("Frequency\\s*;\\s*\\w+\\s*;\\s*Limit"))));

    const QStringList files = QDir(path(QStringLiteral("Sweep"))).entryList(QDir::Files);
    EXPECT_EQ(files, QStringList({"Rep.PDF", "Rep.RTF", "Rep.TXT"}));
}

} // namespace
} // namespace program_tests
