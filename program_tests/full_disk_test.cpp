// A start on a full or read-only disk: the program reaches the Sweeps Archive with its records in
// memory, says once which record files could not be saved and why, and on the full disk the
// operator deletes a measure; with the room it gave, the options kept in memory reach their
// file. The program folder is a small tmpfs of the test's own mount namespace.

#include "platform/testing/small_disk.h"
#include "program_tests/bench_records.h"
#include "program_tests/program_fixture.h"
#include "program_tests/record_layouts.h"
#include "program_tests/stored_measure.h"

#include <QDir>
#include <QFileInfo>
#include <cerrno>
#include <cstring>

namespace program_tests {
namespace {

using platform::testing::SmallDisk;

class FullDiskTest : public ProgramTest {
protected:
    void writeMeasure(const QString& name) const {
        for (const auto& [file, bytes] : StoredMeasure(name))
            writeFile(file, bytes);
    }

    /// The start reaches the archive and tells once, naming the options file and the cause.
    void expectStartToldOnce(const QString& cause) {
        ASSERT_NO_FATAL_FAILURE(startProgram());
        // The box shows each CR as a line break.
        const QString box = waitForBox();
        EXPECT_TRUE(box.startsWith("Cannot write file \n")) << box.toStdString();
        EXPECT_TRUE(box.contains(path("Panels/Untitled.EPN") + "\n")) << box.toStdString();
        EXPECT_TRUE(box.contains("\n" + cause + "\n")) << box.toStdString();
        answerBox(QStringLiteral("OK"));
        EXPECT_EQ(ask(QStringLiteral("box")), "") << "told once";
        EXPECT_TRUE(tabReady(Archivio));
    }
};

TEST_F(FullDiskTest, AStartOnAFullDiskReachesTheArchiveAndAMeasureCanBeDeleted) {
    if (!platform::testing::RunInMountNamespace())
        return;
    SmallDisk disk(folder.path(), 2048);
    ASSERT_EQ(disk.error(), "");
    writeBenchFiles();
    writeMeasure(QStringLiteral("Old"));
    writeMeasure(QStringLiteral("Stored"));
    startReceiver();
    ASSERT_TRUE(disk.fillLeaving(0));

    ASSERT_NO_FATAL_FAILURE(expectStartToldOnce(QStringLiteral("Disk full")));
    ask(QStringLiteral("choose MainForm/CBXSweepsArchive Old"));
    settle();
    EXPECT_EQ(ask(QStringLiteral("box")), "") << "a record kept in memory asks nothing";
    ask(QStringLiteral("key MainForm/CBXSweepsArchive Delete"));
    EXPECT_EQ(waitForBox(), "Are you sure you want to delete Old ?");
    answerBox(QStringLiteral("OK"));
    EXPECT_EQ(ask(QStringLiteral("box")), "");
    EXPECT_FALSE(QFileInfo::exists(path("Sweep/Old")));
    EXPECT_EQ(text(QStringLiteral("MainForm/CBXSweepsArchive")), "Stored");
    // The room the measure left takes the options, kept in memory until now.
    EXPECT_EQ(
        RecordBytes(readFile(QStringLiteral("Panels/Untitled.EPN"))).textAt(epn::NomeMisura, 10),
        "Stored.EST");
    exitProgram();
}

TEST_F(FullDiskTest, AStartOnAReadOnlyPanelsFolderReachesTheArchive) {
    if (!platform::testing::RunInMountNamespace())
        return;
    ASSERT_TRUE(QDir().mkpath(path("Panels")));
    SmallDisk panels(path("Panels"), 512);
    ASSERT_EQ(panels.error(), "");
    writeBenchFiles();
    writeMeasure(QStringLiteral("Stored"));
    ASSERT_TRUE(panels.makeReadOnly());
    const QByteArray options = readFile(QStringLiteral("Panels/Untitled.EPN"));
    startReceiver();

    ASSERT_NO_FATAL_FAILURE(expectStartToldOnce(QString::fromLocal8Bit(std::strerror(EROFS))));
    EXPECT_EQ(text(QStringLiteral("MainForm/CBXSweepsArchive")), "Stored");
    exitProgram();
    EXPECT_EQ(readFile(QStringLiteral("Panels/Untitled.EPN")), options);
}

} // namespace
} // namespace program_tests
