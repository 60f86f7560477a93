// File > Import and File > Export with "& Clear" across two file systems, the program folder's
// and a tmpfs (/dev/shm), killed with SIGKILL at random moments of the move, again and again:
// every run leaves the measure whole on one side, or on both, never split between them.

#include "program_tests/bench_records.h"
#include "program_tests/link_fixture.h"
#include "program_tests/program_fixture.h"
#include "program_tests/record_layouts.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QThread>
#include <iostream>

namespace program_tests {
namespace {

constexpr int RunsPerDirection = 12;
const QString MeasureName = QStringLiteral("Big");

/// A measure big enough that its move takes a while: a header of one row, four result files of
/// 2 MB, a line pass, the limit and factor copies and the test comment.
QMap<QString, QByteArray> MeasureFiles() {
    const RecordBytes table = OneRowTable();
    QMap<QString, QByteArray> files;
    files.insert(MeasureName + QStringLiteral(".ZEH"), table.bytes() + BenchPanel(true).bytes());
    for (int r = 0; r < 4; ++r) {
        QByteArray results(2 << 20, '\0');
        for (qsizetype i = 0; i < results.size(); ++i)
            results[i] = char((i * (r + 3)) & 0x7f);
        files.insert(MeasureName + QStringLiteral(".RS") + QString::number(r), results);
    }
    files.insert(QStringLiteral("Sub_Measure/W_01-L1.RS0"), QByteArray(1 << 20, '\x11'));
    files.insert(QStringLiteral("Limits/L.VSL"), QByteArray(808, 'L'));
    files.insert(QStringLiteral("Factors/F.VSC"), QByteArray(808, 'F'));
    files.insert(QStringLiteral("Test Comment.TXT"), QByteArray("moved whole\r\n"));
    return files;
}

class MeasureMoveKillTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        ASSERT_TRUE(other.isValid());
        writeBenchFiles();
        startReceiver();
    }

    QString archiveSide() const { return path(QStringLiteral("Sweep/")) + MeasureName; }
    QString otherSide() const { return other.filePath(MeasureName); }
    bool wholeAt(const QString& folder) const {
        return QFileInfo(folder).isDir() && SameFiles(measure, FilesBelow(folder));
    }
    bool goneFrom(const QString& folder) const { return !QFileInfo::exists(folder); }

    /// The measure at `from` only, both sides otherwise empty (folders of passage too).
    void placeAt(const QString& from) {
        for (const QString& side : {path(QStringLiteral("Sweep")), other.path()})
            for (const QString& entry :
                 QDir(side).entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot))
                ASSERT_TRUE(QDir(side + QLatin1Char('/') + entry).removeRecursively());
        for (auto [name, bytes] : measure.asKeyValueRange()) {
            const QString file = from + QLatin1Char('/') + name;
            ASSERT_TRUE(QDir().mkpath(QFileInfo(file).path()));
            QFile out(file);
            ASSERT_TRUE(out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size());
        }
    }

    bool visible(const QString& control) {
        return programRunning() && ask(QStringLiteral("shown ") + control) == QLatin1String("1");
    }

    /// The program started on what `placeAt` left, the window of `import` opened on the other
    /// folder with "& Clear" ticked, and its Import or Export clicked.
    void startMove(bool import) {
        writeFile(QStringLiteral("Panels/Untitled.PTH"),
                  (other.path() + "/").leftJustified(30000, QLatin1Char(' ')).toLatin1());
        ASSERT_NO_FATAL_FAILURE(startProgram());
        ask(QStringLiteral("menu MNUImportExport:") + (import ? "0" : "1"));
        const QString button = import ? QStringLiteral("FrmImportExport/CMBImport")
                                      : QStringLiteral("FrmImportExport/CMBExport");
        ASSERT_TRUE(WaitUntil([&] {
            return visible(button) &&
                   (!import || ask(QStringLiteral("lines FrmImportExport/Dir1")) == MeasureName);
        })) << programOutput().toStdString();
        if (!isChecked(QStringLiteral("FrmImportExport/CHKClear")))
            ask(QStringLiteral("click FrmImportExport/CHKClear"));
        if (import)
            ask(QStringLiteral("row FrmImportExport/Dir1 0"));
        else
            ASSERT_EQ(ask(QStringLiteral("lines FrmImportExport/LstMeasure")), MeasureName);
        settle();
        ask(QStringLiteral("click ") + button);
    }

    const QMap<QString, QByteArray> measure = MeasureFiles();
    QTemporaryDir other{QStringLiteral("/dev/shm/spectrane-other-XXXXXX")};
};

TEST_F(MeasureMoveKillTest, AKillDuringAnImportOrExportLeavesTheMeasureWholeOnOneSide) {
    for (const bool import : {true, false}) {
        const QString from = import ? otherSide() : archiveSide();
        const QString to = import ? archiveSide() : otherSide();
        SCOPED_TRACE(import ? "Import" : "Export");

        // An uncut move first: it is whole at the destination and gone from the source, and
        // its length bounds the moments of the kills.
        ASSERT_NO_FATAL_FAILURE(placeAt(from));
        QElapsedTimer timer;
        ASSERT_NO_FATAL_FAILURE(startMove(import));
        timer.start();
        ASSERT_TRUE(WaitUntil([&] { return goneFrom(from) && wholeAt(to); }))
            << programOutput().toStdString();
        const qint64 moveMs = std::max<qint64>(timer.elapsed(), 20);
        killProgram();

        // Where the kills came: before the copy began, while it was built, with the measure
        // whole on both sides, while the source went, after the move.
        QMap<QString, int> moments;
        for (int run = 0; run < RunsPerDirection; ++run) {
            ASSERT_NO_FATAL_FAILURE(placeAt(from));
            const int delayMs = int(QRandomGenerator::global()->bounded(int(moveMs) + 1));
            SCOPED_TRACE("run " + std::to_string(run) + ", killed " + std::to_string(delayMs) +
                         " ms after the click");
            ASSERT_NO_FATAL_FAILURE(startMove(import));
            QThread::msleep(ulong(delayMs));
            killProgram();
            const bool atSource = wholeAt(from);
            const bool atDestination = wholeAt(to);
            EXPECT_TRUE(atSource || atDestination)
                << "split: " << FilesBelow(from).size() << " files left at the source, "
                << FilesBelow(to).size() << " at the destination";
            const bool passage =
                !QDir(QFileInfo(to).path())
                     .entryList({QStringLiteral(".spectrane-*")}, QDir::Dirs | QDir::Hidden)
                     .isEmpty();
            const QString moment = atSource && atDestination ? QStringLiteral("both whole")
                                   : atSource && passage     ? QStringLiteral("copying")
                                   : atSource                ? QStringLiteral("not begun")
                                   : goneFrom(from)          ? QStringLiteral("done")
                                                             : QStringLiteral("source going");
            ++moments[moment];
        }
        std::cout << (import ? "Import" : "Export") << ": a move takes about " << moveMs
                  << " ms; kills:";
        for (auto [moment, count] : moments.asKeyValueRange())
            std::cout << " " << moment.toStdString() << " " << count;
        std::cout << std::endl;
    }
}

TEST_F(MeasureMoveKillTest, AnImportCutBetweenItsTwoRenamesIsFinishedAtTheNextStart) {
    // Killed where a file system without the exchange of two folders leaves it: the measure it
    // replaces stepped into the whole copy, nothing yet in the archive under its name.
    const QString passage = path(QStringLiteral("Sweep/.spectrane-Big-3k9x"));
    QMap<QString, QByteArray> left = measure;
    left.insert(QStringLiteral(".spectrane-replaced/Big.ZEH"), QByteArray("the old header"));
    left.insert(QStringLiteral(".spectrane-replaced/Big.RS0"), QByteArray("the old results"));
    left.insert(QStringLiteral(".spectrane-replaced/Notes/plan.txt"), QByteArray("the plan"));
    for (auto [name, bytes] : left.asKeyValueRange())
        writeFile(QStringLiteral("Sweep/.spectrane-Big-3k9x/") + name, bytes);
    ASSERT_NO_FATAL_FAILURE(startProgram());

    QMap<QString, QByteArray> expected = measure;
    expected.insert(QStringLiteral("Notes/plan.txt"), QByteArray("the plan"));
    EXPECT_TRUE(SameFiles(expected, FilesBelow(archiveSide())));
    EXPECT_FALSE(QFileInfo::exists(passage));
    EXPECT_TRUE(ask(QStringLiteral("lines CBXSweepsArchive")).split('\n').contains(MeasureName))
        << ask(QStringLiteral("lines CBXSweepsArchive")).toStdString();
    exitProgram();
}

} // namespace
} // namespace program_tests
