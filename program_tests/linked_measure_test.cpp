// A measure folder of the archive that is a link to a folder of the operator's own, which holds
// their documents beside a measure's files: the Delete key in the archive combo, the delete of
// the file-list dialog and a sweep that replaces the measure take only the link away, and every
// file of the operator's folder stays byte for byte. Results whose header is gone are listed
// and named as a measure that cannot be read, and no header is made up for them.

#include "program_tests/bench_records.h"
#include "program_tests/link_fixture.h"
#include "program_tests/program_fixture.h"
#include "program_tests/record_layouts.h"

#include <QDir>
#include <QFileInfo>

namespace program_tests {
namespace {

/// A measure of one row, 1 to 100 MHz by 1 MHz, with a result file of its 100 points.
QMap<QString, QByteArray> MeasureFiles(const QString& name) {
    const RecordBytes table = OneRowTable();
    QByteArray results;
    for (int i = 0; i < 100; ++i) {
        RecordBytes point(LevelRecordSize);
        point.i16(0, int16_t(-6000 + 10 * i));
        for (int slot = 1; slot < 6; ++slot)
            point.i16(2 * slot, NoLevel);
        results += point.bytes();
    }
    return {{name + QStringLiteral(".ZEH"), table.bytes() + BenchPanel(true).bytes()},
            {name + QStringLiteral(".RS0"), results}};
}

class LinkedMeasureTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        writeBenchFiles();
        writeFile(QStringLiteral("Panels/Untitled.EAM"), BenchPanel(true).bytes());
        for (auto [name, bytes] : MeasureFiles(QStringLiteral("Stored")).asKeyValueRange())
            writeFile(QStringLiteral("Sweep/Stored/") + name, bytes);
        ASSERT_TRUE(own.linkFrom(path(QStringLiteral("Sweep/Bench"))));
    }

    QString lines(const QString& list) { return ask(QStringLiteral("lines ") + list); }
    bool visible(const QString& control) {
        return programRunning() && ask(QStringLiteral("shown ") + control) == QLatin1String("1");
    }
    /// Sweep/Bench is gone, neither folder nor link.
    bool benchGone() const {
        const QFileInfo bench(path(QStringLiteral("Sweep/Bench")));
        return !bench.exists() && !bench.isSymLink();
    }
    /// The notice that only the link went, answered.
    void expectOnlyTheLink() {
        const QString notice = waitForBox();
        EXPECT_TRUE(notice.startsWith(QStringLiteral("Only the link ") +
                                      path(QStringLiteral("Sweep/Bench"))))
            << notice.toStdString();
        answerBox(QStringLiteral("OK"));
    }

    OwnFolder own{MeasureFiles(QStringLiteral("Bench"))};
};

TEST_F(LinkedMeasureTest, TheArchiveCombosDeleteKeyTakesOnlyTheLink) {
    startReceiver();
    startProgram();
    ASSERT_EQ(lines(QStringLiteral("CBXSweepsArchive")), "Bench\nStored");
    ask(QStringLiteral("choose CBXSweepsArchive Bench"));
    settle();
    ASSERT_EQ(text(QStringLiteral("CBXSweepsArchive")), "Bench");
    ask(QStringLiteral("key CBXSweepsArchive Delete"));
    ASSERT_EQ(waitForBox(), "Are you sure you want to delete Bench ?");
    answerBox(QStringLiteral("OK"));
    ASSERT_NO_FATAL_FAILURE(expectOnlyTheLink());
    EXPECT_TRUE(WaitUntil([this] { return lines(QStringLiteral("CBXSweepsArchive")) == "Stored"; }))
        << lines(QStringLiteral("CBXSweepsArchive")).toStdString();
    EXPECT_EQ(text(QStringLiteral("CBXSweepsArchive")), "Stored");
    EXPECT_TRUE(benchGone());
    exitProgram();
    EXPECT_TRUE(own.whole());
}

TEST_F(LinkedMeasureTest, TheFileListDialogsDeleteTakesOnlyTheLink) {
    // One stored sweep in the receiver: Retrieve and OK open the dialog on the archive.
    RecordBytes fsf(1024);
    fsf.i16(8, 1);
    fsf.i16(10, 1);
    writeFile(QStringLiteral("given/1.fss"), QByteArray(6512, '\0'));
    writeFile(QStringLiteral("given/1.fsf"), fsf.bytes());
    startReceiver(QStringLiteral("VR41"),
                  {QStringLiteral("stored vr41 ") + path(QStringLiteral("given/1.fss")) + " " +
                   path(QStringLiteral("given/1.fsf"))});
    startProgram();
    ask(QStringLiteral("menu MNURetrieve"));
    ASSERT_TRUE(WaitUntil([this] {
        return visible(QStringLiteral("FrmLoadswpRemote/ListSwpFile")) &&
               !lines(QStringLiteral("FrmLoadswpRemote/ListSwpFile")).isEmpty();
    })) << programOutput().toStdString();
    ask(QStringLiteral("row FrmLoadswpRemote/ListSwpFile 0"));
    ask(QStringLiteral("click FrmLoadswpRemote/CmdOK"));
    ASSERT_TRUE(WaitUntil([this] { return visible(QStringLiteral("FrmLoadSave/FileList")); }))
        << programOutput().toStdString();
    ASSERT_EQ(lines(QStringLiteral("FrmLoadSave/FileList")), "Bench\nStored");

    ask(QStringLiteral("row FrmLoadSave/FileList 0"));
    settle();
    ask(QStringLiteral("click FrmLoadSave/CMBDelete"));
    ASSERT_EQ(waitForBox(), "Are you sure you want to delete Bench ?");
    answerBox(QStringLiteral("OK"));
    ASSERT_NO_FATAL_FAILURE(expectOnlyTheLink());
    EXPECT_TRUE(WaitUntil([this] {
        return lines(QStringLiteral("FrmLoadSave/FileList")) == "Stored";
    })) << lines(QStringLiteral("FrmLoadSave/FileList")).toStdString();
    EXPECT_TRUE(benchGone());

    ask(QStringLiteral("click FrmLoadSave/CMBExit"));
    ASSERT_TRUE(WaitUntil([this] { return !visible(QStringLiteral("FrmLoadSave/FileList")); }));
    settle();
    if (visible(QStringLiteral("FrmLoadswpRemote/CmdCancel"))) {
        ask(QStringLiteral("click FrmLoadswpRemote/CmdCancel"));
        ASSERT_TRUE(
            WaitUntil([this] { return !visible(QStringLiteral("FrmLoadswpRemote/CmdCancel")); }));
        settle();
    }
    exitProgram();
    EXPECT_TRUE(own.whole());
}

TEST_F(LinkedMeasureTest, ASweepThatReplacesTheLinkedMeasureWritesItInsideTheArchive) {
    // The panel starts a run when the trigger input is high: it is, from the start.
    startReceiver(QStringLiteral("VR41"),
                  {QStringLiteral("sweep stream on"), QStringLiteral("analyzer pace fast"),
                   QStringLiteral("userport 1")});
    startProgram();
    openTab(Sweep);
    ask(QStringLiteral("click MainForm/CMBExecuteSweep"));
    ASSERT_EQ(waitForBox(), "Sweep Bench already exists.\nRename in Bench_000?");
    answerBox(QStringLiteral("No"));
    ASSERT_EQ(waitForBox(), "Replace it?");
    answerBox(QStringLiteral("Yes"));
    waitForRunEnd();
    exitProgram();

    EXPECT_TRUE(own.whole());
    const QFileInfo bench(path(QStringLiteral("Sweep/Bench")));
    EXPECT_TRUE(bench.isDir() && !bench.isSymLink());
    // The new measure: the bench's two rows (971 and 4,801 points) and the copy of the limit
    // its row 0 draws.
    EXPECT_EQ(readFile(QStringLiteral("Sweep/Bench/Bench.ZEH")).size(), est::Size + eam::Size);
    EXPECT_EQ(readFile(QStringLiteral("Sweep/Bench/Bench.RS0")).size(), 971 * LevelRecordSize);
    EXPECT_EQ(readFile(QStringLiteral("Sweep/Bench/Bench.RS1")).size(), 4801 * LevelRecordSize);
    EXPECT_TRUE(SameBytes(BenchLimitLine().bytes(),
                          readFile(QStringLiteral("Sweep/Bench/Limits/CISPR_B.VSL"))));
}

TEST_F(LinkedMeasureTest, ResultsWithoutTheirHeaderAreListedAsUnreadableAndKeptAsTheyAre) {
    const QByteArray results = MeasureFiles(QStringLiteral("Cut")).value(QStringLiteral("Cut.RS0"));
    writeFile(QStringLiteral("Sweep/Cut/Cut.RS0"), results);
    startReceiver();
    startProgram();
    ASSERT_EQ(lines(QStringLiteral("CBXSweepsArchive")), "Bench\nCut\nStored");
    ask(QStringLiteral("choose CBXSweepsArchive Cut"));
    const QString box = waitForBox();
    EXPECT_EQ(box, QStringLiteral("Failed loading\n") + path(QStringLiteral("Sweep/Cut/Cut.ZEH")) +
                       QStringLiteral("\nThe measure's result files have no header: it is left "
                                      "as it is."));
    answerBox(QStringLiteral("OK"));
    EXPECT_EQ(text(QStringLiteral("CBXSweepsArchive")), "Cut");
    EXPECT_EQ(lines(QStringLiteral("CBXSweepsArchive")), "Bench\nCut\nStored");
    exitProgram();
    EXPECT_TRUE(SameFiles({{QStringLiteral("Cut.RS0"), results}},
                          FilesBelow(path(QStringLiteral("Sweep/Cut")))));
    EXPECT_TRUE(own.whole());
}

} // namespace
} // namespace program_tests
