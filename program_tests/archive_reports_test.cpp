// A sweep stored against the receiver, then the File menu's exports of the Sweeps Archive: Save
// As Text, PDF and RTF write their files in the Sweep folder with the header text the operator
// keeps, the levels the receiver gave, and no temporary left beside them.

#include "program_tests/bench_records.h"
#include "program_tests/program_fixture.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>

namespace program_tests {
namespace {

class ArchiveReportsTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        writeTriggeredBench();
        writeFile(QStringLiteral("Header.TXT"), "Operator : Ada\r\n");
        startReceiver(QStringLiteral("VR41"),
                      {QStringLiteral("sweep stream on"), QStringLiteral("analyzer pace fast"),
                       QStringLiteral("userport 1")});
        startProgram();
    }
};

TEST_F(ArchiveReportsTest, TheStoredSweepReachesTextPdfAndRtf) {
    ASSERT_NO_FATAL_FAILURE(executeSweep());
    ASSERT_NO_FATAL_FAILURE(
        saveThroughDialog(QStringLiteral("menu MNUSaveAs:0"), QStringLiteral("Bench.TXT")));
    ASSERT_NO_FATAL_FAILURE(
        saveThroughDialog(QStringLiteral("menu MNUSaveAs:1"), QStringLiteral("Bench.PDF")));
    ASSERT_NO_FATAL_FAILURE(
        saveThroughDialog(QStringLiteral("menu MNUSaveAs:2"), QStringLiteral("Bench.RTF")));
    exitProgram();

    // The text: the header, the measure's title line, the detectors of the first row (Peak and
    // Avg) with the bench's ";" separator; at 1 MHz the emulator's peak, Avg 3 dB below Peak.
    const QString text = QString::fromLatin1(readFile(QStringLiteral("Sweep/Bench.TXT")));
    const QStringList lines = text.split(QStringLiteral("\r\n"));
    ASSERT_GE(lines.size(), 10) << text.left(400).toStdString();
    EXPECT_EQ(lines[0], QStringLiteral("Operator : Ada"));
    EXPECT_TRUE(lines.contains(QRegularExpression(QStringLiteral("^Bench \\d\\d/\\d\\d/\\d{4} "
                                                                 "\\d\\d:\\d\\d:\\d\\d$"))));
    EXPECT_GE(lines.indexOf(QRegularExpression(QStringLiteral("^Frequency\\s*;\\s*Peak\\s*;\\s*"
                                                              "Avg$"))),
              0)
        << text.left(600).toStdString();
    static const QRegularExpression at1MHz(
        QStringLiteral("^\\s*1(?:\\.0+)?\\s*;\\s*(-?\\d+\\.\\d\\d)\\s*;\\s*(-?\\d+\\.\\d\\d)$"));
    const qsizetype row = lines.indexOf(at1MHz);
    ASSERT_GE(row, 0) << text.left(1200).toStdString();
    const QRegularExpressionMatch m = at1MHz.match(lines[row]);
    EXPECT_NEAR(m.captured(1).toDouble() - m.captured(2).toDouble(), 3.0, 1e-6);

    // The PDF: sound, its text the title, the header and the table; the RTF: header, picture
    // and table.
    int code = 0;
    const QString pdf = path(QStringLiteral("Sweep/Bench.PDF"));
    runTool(QStringLiteral("qpdf"), {QStringLiteral("--check"), pdf}, code);
    EXPECT_EQ(code, 0);
    const QString pdfText = runTool(QStringLiteral("pdftotext"),
                                    {QStringLiteral("-layout"), pdf, QStringLiteral("-")}, code);
    EXPECT_TRUE(pdfText.contains(QStringLiteral("Operator : Ada")));
    EXPECT_TRUE(pdfText.contains(QRegularExpression(QStringLiteral("Frequency\\s*;\\s*Peak"))));
    const QByteArray rtf = readFile(QStringLiteral("Sweep/Bench.RTF"));
    EXPECT_TRUE(rtf.startsWith("{\\rtf1"));
    EXPECT_TRUE(rtf.contains("\\pict\\pngblip"));
    const QString rtfText = runTool(
        QStringLiteral("unrtf"),
        {QStringLiteral("--nopict"), QStringLiteral("--text"), path("Sweep/Bench.RTF")}, code);
    EXPECT_TRUE(rtfText.contains(QStringLiteral("Operator : Ada")));
    EXPECT_TRUE(rtfText.contains(QRegularExpression(QStringLiteral("Frequency\\s*;\\s*Peak"))));

    EXPECT_EQ(QDir(path(QStringLiteral("Sweep"))).entryList(QDir::Files, QDir::Name),
              QStringList({"Bench.PDF", "Bench.RTF", "Bench.TXT"}));
}

} // namespace
} // namespace program_tests
