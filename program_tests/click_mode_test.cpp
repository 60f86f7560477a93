// The Click tab against the receiver: entering it fetches the click dump, which the program
// keeps as ClickTMP.STR, saves where the operator says and writes out as text.

#include "program_tests/bench_records.h"
#include "program_tests/program_fixture.h"

namespace program_tests {
namespace {

constexpr int Click = 4;
/// The current form: 16 records of 1,260 bytes.
constexpr qsizetype DumpSize = 20160;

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
    // Record 7's line: clicks 7, 8, 9 by duration, exceptions 7 - 3, other disturbances
    // 15 half milliseconds whole, 8 clicks, 480 s as minutes, N 7.5; each field right-aligned
    // in its column and closed by "|".
    const QByteArray worst = "|     L3-2|    47.5|      7|      8|      9|        4|         7|"
                             "      8|    8.0|      7.5|      X|\r\n";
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

} // namespace
} // namespace program_tests
