// The Sweeps Archive of the built program: a one-range run ends in it showing the new measure
// with the link to the receiver closed, and a measure folder written here from the published
// layouts is listed, loaded and kept as the current measure, its files untouched.

#include "program_tests/bench_records.h"
#include "program_tests/program_fixture.h"
#include "program_tests/record_layouts.h"
#include "program_tests/stored_measure.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QMap>
#include <QThread>

namespace program_tests {
namespace {

/// Every file below the folder with the hash of its bytes.
QMap<QString, QByteArray> Hashes(const QString& folder) {
    QMap<QString, QByteArray> hashes;
    QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        if (file.open(QIODevice::ReadOnly))
            hashes.insert(path.mid(folder.size()),
                          QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256));
    }
    return hashes;
}

class ArchiveTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        writeBenchFiles();
        writeFile(QStringLiteral("Panels/Untitled.EAM"), BenchPanel(true).bytes());
        // The bench's table cut to its first range, 0.15 to 5 MHz, with its limit line.
        RecordBytes table = BenchScanTable(true);
        for (int field : {est::FreqStartRiga, est::FreqStopRiga, est::FreqStepRiga})
            table.f64(est::Row(1, field), 0);
        writeFile(QStringLiteral("Panels/Bench.EST"), table.bytes());
        writeStoredMeasure(QStringLiteral("Stored"));
        startReceiver(QStringLiteral("VR41"),
                      {QStringLiteral("sweep stream on"), QStringLiteral("analyzer pace fast"),
                       QStringLiteral("userport 1")});
        startProgram();
    }

    /// A stored measure as the sweep run leaves it: one row 1 to 100 MHz by 1 MHz with Peak and
    /// Avg, the bench's general settings with the release written, and its 100 points.
    void writeStoredMeasure(const QString& name) const {
        for (const auto& [file, bytes] : StoredMeasure(name))
            writeFile(file, bytes);
    }

    /// The program's open files that are the receiver's terminal: none once the link is
    /// closed. The program is the spectrane whose working folder is the test's.
    int openLinks() const {
        const QString device = QFileInfo(receiver.devicePath()).canonicalFilePath();
        int links = 0;
        for (const QString& pid : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
            const QString proc = QStringLiteral("/proc/") + pid;
            if (QFileInfo(proc + "/cwd").symLinkTarget() !=
                    QFileInfo(folder.path()).canonicalFilePath() ||
                QFileInfo(QFileInfo(proc + "/exe").symLinkTarget()).fileName() !=
                    QStringLiteral("spectrane"))
                continue;
            for (const QFileInfo& fd : QDir(proc + "/fd").entryInfoList(QDir::System))
                links += fd.symLinkTarget() == device ? 1 : 0;
        }
        return links;
    }
};

TEST_F(ArchiveTest, ARunEndsInTheArchiveShowingItsMeasureAndAStoredOneLoadsUntouched) {
    // The start shows the only measure there is.
    EXPECT_EQ(text(QStringLiteral("MainForm/CBXSweepsArchive")), "Stored");
    const QMap<QString, QByteArray> stored = Hashes(path(QStringLiteral("Sweep/Stored/")));
    ASSERT_EQ(stored.size(), 2);

    ASSERT_NO_FATAL_FAILURE(executeSweep());
    settle();

    // The new measure on show, its one range on disk, the archive controls there.
    EXPECT_EQ(text(QStringLiteral("MainForm/CBXSweepsArchive")), "Bench");
    EXPECT_EQ(readFile(QStringLiteral("Sweep/Bench/Bench.RS0")).size(), 971 * LevelRecordSize);
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("Sweep/Bench/Bench.RS1"))));
    EXPECT_TRUE(ask(QStringLiteral("state MainForm/CHKLock")).startsWith("visible=1"));
    EXPECT_TRUE(ask(QStringLiteral("state MainForm/CMBRedoSweep")).contains("enabled=1"));
    EXPECT_EQ(ask(QStringLiteral("cell MainForm/GridArchiveScanTab 1 2")).toDouble(), 5.0);
    // The link closed: the terminal no longer open, and nothing more sent.
    EXPECT_EQ(openLinks(), 0);
    const qsizetype sent = commands().size();
    QThread::msleep(500);
    EXPECT_EQ(commands().size(), sent);

    // The measure written here, chosen in the combo: loaded, made current for the next start,
    // and its files as they were.
    ask(QStringLiteral("choose MainForm/CBXSweepsArchive Stored"));
    settle();
    EXPECT_EQ(text(QStringLiteral("MainForm/CBXSweepsArchive")), "Stored");
    EXPECT_EQ(ask(QStringLiteral("cell MainForm/GridArchiveScanTab 1 2")).toDouble(), 100.0);
    const RecordBytes options(readFile(QStringLiteral("Panels/Untitled.EPN")));
    EXPECT_EQ(QString::fromLatin1(options.textAt(epn::NomeMisura, epn::NomeLength)).trimmed(),
              "Stored.EST");
    EXPECT_EQ(Hashes(path(QStringLiteral("Sweep/Stored/"))), stored);
    EXPECT_EQ(openLinks(), 0);
    exitProgram();
}

TEST_F(ArchiveTest, HangingUpWhileTheProgramAsksLeavesItRunning) {
    // The exit question is open inside the click; the test goes away and a second one comes.
    ask(QStringLiteral("click MainForm/CMBExit"));
    ASSERT_EQ(waitForBox(), "Are You Sure You Want To Exit?");
    reconnectDriver();
    ask(QStringLiteral("answer Cancel"));
    settle();
    EXPECT_TRUE(programRunning()) << programOutput().toStdString();
    EXPECT_EQ(ask(QStringLiteral("box")), "");
    EXPECT_EQ(text(QStringLiteral("MainForm/CBXSweepsArchive")), "Stored");
    exitProgram();
}

} // namespace
} // namespace program_tests
