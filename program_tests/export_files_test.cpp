// The Sweeps Archive's Save As PDF between the program and the operator's files: the document is
// written whole with nothing beside it, the operator's own files of the names the report text
// and picture once had stay byte for byte, and a PDF into a folder that is not there, or onto a
// disk with 80 KB left, is told in one box that names the chosen file.

#include "platform/testing/small_disk.h"
#include "program_tests/bench_records.h"
#include "program_tests/program_fixture.h"
#include "program_tests/stored_measure.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <cerrno>
#include <cstring>

namespace program_tests {
namespace {

class ExportFilesTest : public ProgramTest {
protected:
    /// The bench, the measure Bench and the operator's own files, then the program started.
    void start() {
        writeBenchFiles();
        for (const auto& [file, bytes] : StoredMeasure(QStringLiteral("Bench")))
            writeFile(file, bytes);
        for (const QString& own : OwnFiles)
            writeFile(QStringLiteral("Sweep/") + own, own.toLatin1() + " of the operator");
        ASSERT_NO_FATAL_FAILURE(startReceiver());
        ASSERT_NO_FATAL_FAILURE(startProgram());
    }

    /// Save As PDF from the File menu, `name` typed in its dialog.
    void saveAsPdf(const QString& name) {
        ask(QStringLiteral("menu MNUSaveAs:1"));
        ASSERT_TRUE(WaitUntil([&] { return !ask(QStringLiteral("filedialog")).isEmpty(); }))
            << "no save dialog";
        ask(QStringLiteral("filename ") + name);
    }

    inline static const QStringList OwnFiles = {
        QStringLiteral("Bench.TPT"), QStringLiteral("Bench.TPI"), QStringLiteral("Rep.TPT")};
};

TEST_F(ExportFilesTest, APdfIsWrittenWholeAndTheOperatorsOwnFilesStay) {
    ASSERT_NO_FATAL_FAILURE(start());
    ASSERT_EQ(text(QStringLiteral("MainForm/CBXSweepsArchive")), "Bench");
    ASSERT_NO_FATAL_FAILURE(saveAsPdf(QStringLiteral("Bench.PDF")));
    ASSERT_TRUE(WaitUntil([&] { return readFile(QStringLiteral("Sweep/Bench.PDF")).size(); }));
    settle();
    EXPECT_EQ(ask(QStringLiteral("box")), "");
    int code = 0;
    runTool(QStringLiteral("qpdf"), {QStringLiteral("--check"), path("Sweep/Bench.PDF")}, code);
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(
        runTool(QStringLiteral("pdftotext"), {path("Sweep/Bench.PDF"), QStringLiteral("-")}, code)
            .contains("ZORVIK VESKOR REPORT: Bench"));
    for (const QString& own : OwnFiles)
        EXPECT_EQ(readFile(QStringLiteral("Sweep/") + own), own.toLatin1() + " of the operator");
    EXPECT_EQ(QDir(path("Sweep")).entryList(QDir::Files | QDir::Hidden, QDir::Name),
              QStringList({"Bench.PDF", "Bench.TPI", "Bench.TPT", "Rep.TPT"}));
    exitProgram();
    // The private temporary folder goes with the program.
    EXPECT_FALSE(QFileInfo::exists(path("TMP/Spectrane.tmp")));
}

TEST_F(ExportFilesTest, APdfIntoAFolderThatIsNotThereIsToldOnceNamingTheChosenFile) {
    ASSERT_NO_FATAL_FAILURE(start());
    const QString chosen = path("missing/Report.PDF");
    ASSERT_NO_FATAL_FAILURE(saveAsPdf(chosen));
    // The box shows the CR as a line break.
    EXPECT_EQ(waitForBox(),
              "Cannot write file " + chosen + "\n" + QString::fromLocal8Bit(std::strerror(ENOENT)));
    answerBox(QStringLiteral("OK"));
    EXPECT_EQ(ask(QStringLiteral("box")), "") << "one box";
    EXPECT_FALSE(QFileInfo::exists(path("missing")));
    EXPECT_EQ(QDir(path("Sweep")).entryList(QDir::Files | QDir::Hidden, QDir::Name),
              QStringList({"Bench.TPI", "Bench.TPT", "Rep.TPT"}));
    exitProgram();
}

TEST_F(ExportFilesTest, APdfOnADiskWith80KBLeftIsToldOnceNamingTheChosenFile) {
    if (!platform::testing::RunInMountNamespace())
        return;
    platform::testing::SmallDisk disk(folder.path(), 4096);
    ASSERT_EQ(disk.error(), "");
    ASSERT_NO_FATAL_FAILURE(start());
    ASSERT_TRUE(disk.fillLeaving(80));
    ASSERT_NO_FATAL_FAILURE(saveAsPdf(QStringLiteral("Bench.PDF")));
    EXPECT_EQ(waitForBox(), "Cannot write file " + path("Sweep/Bench.PDF") + "\nDisk full");
    answerBox(QStringLiteral("OK"));
    EXPECT_EQ(ask(QStringLiteral("box")), "") << "one box";
    for (const QString& own : OwnFiles)
        EXPECT_EQ(readFile(QStringLiteral("Sweep/") + own), own.toLatin1() + " of the operator");
    EXPECT_EQ(QDir(path("Sweep")).entryList(QDir::Files | QDir::Hidden, QDir::Name),
              QStringList({"Bench.TPI", "Bench.TPT", "Rep.TPT"}));
    // Nothing of the export stays in the private folder either.
    EXPECT_FALSE(QDirIterator(path("TMP/Spectrane.tmp"), QDir::Files | QDir::Hidden | QDir::System,
                              QDirIterator::Subdirectories)
                     .hasNext());
    exitProgram();
}

} // namespace
} // namespace program_tests
