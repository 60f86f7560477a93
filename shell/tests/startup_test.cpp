// The whole start-up: splash window, options, main window, first activation.

#include "core/globals.h"
#include "core/init_form.h"
#include "platform/testing/fake_dialogs.h"
#include "platform/testing/program_ended.h"
#include "shell/main_form.h"
#include "shell/tests/main_window_fixture.h"

#include <QDir>
#include <QFile>
#include <QTabWidget>
#include <QTest>
#include <QtEndian>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Runs the program's start-up in the fixture's own folder and checks what it leaves behind: bytes
// in the Untitled files under Panels, the program's globals and the main window. A test first
// writes the files it needs, then calls start(), and only then reads results, because start-up
// both reads and saves those files. The checks read values at fixed byte offsets, so they pin the
// file layout as well as the values. The test in which the program ends calls InitForm directly
// instead of start().
class StartupTest : public shell::testing::ProgramStartTest {
protected:
    QString panels() const { return dir.path() + "/Panels/"; }

    // A file that cannot be opened gives an empty array. The tests therefore assert the size
    // first, since i16At needs two bytes to be present at its offset.
    QByteArray fileBytes(const QString& name) const {
        QFile f(panels() + name);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    static int16_t i16At(const QByteArray& bytes, int offset) {
        return qFromLittleEndian<int16_t>(bytes.constData() + offset);
    }

    /// Runs the start-up as the program does and waits for the first activation's save.
    void start(const QString& executable = "/opt/spectrane/spectrane") {
        launch(executable);
        ASSERT_TRUE(QTest::qWaitFor([this] { return main && main->isVisible(); }, 5000));
        ASSERT_TRUE(QTest::qWaitFor([this] { return !splash->isVisible(); }, 5000));
        // A hidden splash does not tell that the save is done, so the event loop runs a little
        // longer before the files are read.
        QTest::qWait(50);
    }
};

TEST_F(StartupTest, FirstStartCreatesOptionsAndWorkingPanel) {
    start();
    const QByteArray epn = fileBytes("Untitled.EPN");
    ASSERT_EQ(epn.size(), 2096);
    EXPECT_EQ(i16At(epn, 234), 1) << "LinkTypeRx starts on USB";
    // Red sits in the lowest byte: 212, 224 and 235 make 0x00EBE0D4.
    EXPECT_EQ(qFromLittleEndian<int32_t>(epn.constData() + 1478), 212 + 256 * 224 + 65536 * 235)
        << "default graph background";
    EXPECT_EQ(i16At(epn, 232), 0) << "the Sweeps Archive tab";

    const QByteArray eam = fileBytes("Untitled.EAM");
    ASSERT_EQ(eam.size(), 5098);
    EXPECT_EQ(i16At(eam, 2536), -1) << "a new panel is marked as the current layout";
    EXPECT_EQ(i16At(eam, 2998), 1) << "UnitaMisura";

    EXPECT_EQ(core::g::TitoloProgramma, "Spectrane");
    EXPECT_EQ(core::g::VersioneProgramma, "2.49 (February 2024)");
    EXPECT_EQ(core::g::DirBase, dir.path() + "/");
    EXPECT_EQ(main->SSTabMode()->count(), 5);
    EXPECT_EQ(main->SSTabMode()->currentIndex(), 0);
}

TEST_F(StartupTest, DamagedOptionsAreRepairedAndSavedAtFirstActivation) {
    QDir().mkpath(panels());
    // A zeroed record of full length, so the load fails on neither size nor reading and only the
    // values need repair. With the four bytes of "tail" the file has 2100 bytes, the size expected
    // after the save.
    QByteArray damaged(2096, '\0');
    qToLittleEndian<int16_t>(2, damaged.data() + 234);   // LinkTypeRx out of range
    qToLittleEndian<int16_t>(100, damaged.data() + 236); // PortaCOM out of range
    qToLittleEndian<int16_t>(9, damaged.data() + 842);   // BandaScanTab on a separator line
    damaged.append("tail");
    QFile f(panels() + "Untitled.EPN");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(damaged);
    f.close();

    start();
    const QByteArray epn = fileBytes("Untitled.EPN");
    ASSERT_EQ(epn.size(), 2100);
    EXPECT_EQ(i16At(epn, 234), 1);
    EXPECT_EQ(i16At(epn, 236), 1);
    EXPECT_EQ(i16At(epn, 842), 0);
    EXPECT_EQ(epn.right(4), "tail") << "bytes beyond the record are kept";
}

TEST_F(StartupTest, OptionsFileThatCannotBeReadAsksAndCancelEndsTheProgram) {
    // An existing file whose read fails, even for root.
    QDir().mkpath(panels());
    ASSERT_TRUE(QFile::link("/proc/self/mem", panels() + "Untitled.EPN"));
    platform::testing::fakeDialogs().expectMsgBox("Failed loading", platform::MsgResult::Cancel);
    // The answer to the message box has to be queued before this call, which ends in the
    // ProgramEnded exception.
    EXPECT_THROW(core::InitForm(dir.path() + "/spectrane", dir.path(), [] {}),
                 platform::testing::ProgramEnded);
}

TEST_F(StartupTest, ExecutableNamedKaloemRunsAsOemEdition) {
    start("/usr/local/bin/kaloem");
    EXPECT_EQ(core::g::TitoloProgramma, "KALOEM");
    // The caption goes on with the release and the receiver once the window has loaded.
    EXPECT_TRUE(main->windowTitle().startsWith("KALOEM")) << main->windowTitle().toStdString();
}

TEST_F(StartupTest, SetupReleaseIsTheLastLineOfTheSetupFile) {
    QFile f(dir.path() + "/SPECTRANE.dat");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The closing line break does not count as an empty last line.
    f.write("Setup 1.0\r\nSetup 2.3\r\n");
    f.close();
    start();
    EXPECT_EQ(core::g::ReleaseSetup, "Setup 2.3");
}

} // namespace
