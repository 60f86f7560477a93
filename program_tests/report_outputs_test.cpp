// The File menu's exports of the Analyzer against the receiver: Save Image as BMP and JPEG,
// Save As Text and Save As PDF write their files in the Analyzer folder, with the header text
// the operator keeps in the program folder, and leave no temporary beside them.

#include "program_tests/bench_records.h"
#include "program_tests/program_fixture.h"

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QtEndian>
#include <algorithm>

namespace program_tests {
namespace {

class ReportOutputsTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        writeBenchFiles();
        writeFile(QStringLiteral("Header.TXT"), "Operator : Ada\r\nProduct : Meter \xb5 3\r\n");
        startReceiver();
        startProgram();
    }

    /// The title of the file dialog the program shows, once it shows one within `timeoutMs`.
    QString waitForFileDialog(int timeoutMs) {
        QString title;
        WaitUntil(
            [&] {
                title = programRunning() ? ask(QStringLiteral("filedialog")) : QString();
                return !title.isEmpty() || !programRunning();
            },
            timeoutMs);
        return title;
    }

    /// The operator chooses the File menu's `item` and names the file in its save dialog. The
    /// Analyzer enables its exports on the first pass with the trace held, so a grey item is
    /// tried again, as an operator would open the menu again.
    void saveAs(const QString& item, const QString& name) {
        QString title;
        for (int attempt = 0; attempt < 10 && title.isEmpty(); ++attempt) {
            ask(QStringLiteral("menu ") + item);
            title = waitForFileDialog(1500);
        }
        ASSERT_FALSE(title.isEmpty()) << item.toStdString() << programOutput().toStdString();
        ask(QStringLiteral("filename ") + name);
        ASSERT_TRUE(WaitUntil([&] { return readFile(QStringLiteral("Analyzer/") + name).size(); }))
            << item.toStdString() << " wrote no " << name.toStdString();
        settle();
    }
};

TEST_F(ReportOutputsTest, AnalyzerPicturesTextAndPdfReachTheirFiles) {
    openTab(Analyzer);
    ASSERT_TRUE(waitForCommand("#SAGO*")) << "no sweep was asked for";
    // A few sweeps in, the operator holds the trace.
    ASSERT_TRUE(WaitUntil([this] { return WithHead(commands(), "#SAGO").size() >= 3; }));
    ask(QStringLiteral("click MainForm/ChkHoldWhenDone"));
    settle();

    ASSERT_NO_FATAL_FAILURE(saveAs(QStringLiteral("MNUSaveImage"), QStringLiteral("Trace.BMP")));
    ASSERT_NO_FATAL_FAILURE(saveAs(QStringLiteral("MNUSaveImage"), QStringLiteral("Trace.JPG")));
    ASSERT_NO_FATAL_FAILURE(saveAs(QStringLiteral("MNUSaveAs:0"), QStringLiteral("Trace.TXT")));
    ASSERT_NO_FATAL_FAILURE(saveAs(QStringLiteral("MNUSaveAs:1"), QStringLiteral("Report.PDF")));
    openTab(Archivio);
    exitProgram();

    // The range the receiver swept: 1.5 to 25 MHz from the panel.
    EXPECT_FALSE(WithHead(commands(), "#SAFF1500e3,25000e3*").isEmpty())
        << commands().join(' ').toStdString();

    // A 24-bit bitmap: "BM", 24 bits a pixel at offset 28, a picture taller than the graph's
    // by the legend; the JPEG the same picture.
    const QByteArray bmp = readFile(QStringLiteral("Analyzer/Trace.BMP"));
    ASSERT_GE(bmp.size(), 54);
    EXPECT_TRUE(bmp.startsWith("BM"));
    EXPECT_EQ(qFromLittleEndian<quint16>(bmp.constData() + 28), 24);
    const QImage picture = QImage::fromData(bmp, "BMP");
    ASSERT_FALSE(picture.isNull());
    const QImage jpeg(path(QStringLiteral("Analyzer/Trace.JPG")), "JPG");
    ASSERT_FALSE(jpeg.isNull());
    EXPECT_EQ(jpeg.size(), picture.size());

    // The text: the header's lines first, in Windows-1252, then the point lines from the start
    // frequency up to the stop frequency.
    const QByteArray text = readFile(QStringLiteral("Analyzer/Trace.TXT"));
    EXPECT_TRUE(text.startsWith("Operator : Ada\r\nProduct : Meter \xb5 3\r\n"))
        << text.left(200).toStdString();
    // The bench's options choose ";" as the separator and the Rms detector.
    EXPECT_TRUE(text.contains("Frequency  ;        Rms\r\n   MHz     ;       dB\xb5"
                              "A\r\n\r\n"));
    static const QRegularExpression point(
        QStringLiteral("^\\s*(\\d+(?:\\.\\d+)?)\\s*;\\s*(-?\\d+\\.\\d\\d)$"));
    QList<double> frequencies;
    QList<double> levels;
    for (const QString& line : QString::fromLatin1(text).split(QStringLiteral("\r\n")))
        if (const QRegularExpressionMatch m = point.match(line); m.hasMatch()) {
            frequencies.append(m.captured(1).toDouble());
            levels.append(m.captured(2).toDouble());
        }
    ASSERT_GE(frequencies.size(), 100) << text.left(600).toStdString();
    EXPECT_NEAR(frequencies.first(), 1.5, 1e-5);
    EXPECT_NEAR(frequencies.last(), 25, 0.05);
    EXPECT_TRUE(std::is_sorted(frequencies.begin(), frequencies.end()));
    // The emulator's strongest peak in the range is its 10 MHz one.
    const qsizetype highest = std::max_element(levels.begin(), levels.end()) - levels.begin();
    EXPECT_NEAR(frequencies[highest], 10, 0.1);

    // The PDF: sound for qpdf; its text starts with the title and the header.
    const QString pdf = path(QStringLiteral("Analyzer/Report.PDF"));
    int code = 0;
    runTool(QStringLiteral("qpdf"), {QStringLiteral("--check"), pdf}, code);
    EXPECT_EQ(code, 0);
    const QStringList lines = runTool(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")}, code)
                                  .split(QRegularExpression(QStringLiteral("[\n\f]")));
    EXPECT_EQ(code, 0);
    QStringList words;
    for (const QString& line : lines)
        if (!line.trimmed().isEmpty())
            words.append(line.simplified());
    ASSERT_GE(words.size(), 3);
    EXPECT_TRUE(words[0].startsWith(QStringLiteral("ZORVIK VESKOR REPORT:")))
        << words[0].toStdString();
    EXPECT_EQ(words[1], QStringLiteral("Operator : Ada"));
    EXPECT_EQ(words[2], QStringLiteral("Product : Meter \u00b5 3"));
    EXPECT_TRUE(words.contains(QStringLiteral("pag. 1")));

    // Nothing else is left in the folder: no report text, picture or partial file.
    EXPECT_EQ(QDir(path(QStringLiteral("Analyzer"))).entryList(QDir::Files, QDir::Name),
              QStringList({"Report.PDF", "Trace.BMP", "Trace.JPG", "Trace.TXT"}));
}

} // namespace
} // namespace program_tests
