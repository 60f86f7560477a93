/*
 * Checks how COM numbers are tied to device paths, from the text of the map up to the file on
 * disk. Text is parsed into numbered entries, newly found devices take free numbers, and the
 * result is written back as text; UpdatePortMap does this on Panels/COMPORTS.TXT. The tests on
 * bare text and lists need no fixture, while the others work in the fixture's folder. A lookup by
 * number also consults an environment variable, which belongs to the whole process and so has to
 * be removed after each test.
 */
#include "link/port_map.h"

#include "link/tests/transport_fixture.h"
#include "platform/testing/captured_warnings.h"

#include <QDir>
#include <gtest/gtest.h>

namespace rxlink {
namespace {

class PortMap : public testing::TransportFixture {
protected:
    // Done here and not in the test body, so the variable goes even when an ASSERT ends the test
    // early.
    void TearDown() override {
        qunsetenv("SPECTRANE_COM9");
        TransportFixture::TearDown();
    }
};

// Numbers run from 1 to 255, so 0, 256 and -2 fall out, as do a word for a number and an empty
// path. The second line for 1 loses to the first, and 5 is dropped because 3 already holds
// /dev/ttyACM0. Blanks and the carriage return are stripped.
TEST(PortMapText, ReadsOnlyWellFormedFirstEntries) {
    const QString text = QStringLiteral("1=/dev/serial/by-id/usb-FTDI_A-if00-port0\r\n"
                                        "garbage\n"
                                        "3 = /dev/ttyACM0 \n"
                                        "0=/dev/ttyS0\n"
                                        "256=/dev/ttyS1\n"
                                        "-2=/dev/ttyS2\n"
                                        "x=/dev/ttyS3\n"
                                        "4=\n"
                                        "1=/dev/ttyUSB9\n"
                                        "5=/dev/ttyACM0\n"
                                        "255=/dev/rfcomm0\n");
    const QList<PortaSeriale> map = LeggiMappaPorte(text);
    ASSERT_EQ(map.size(), 3);
    EXPECT_EQ(map[0].numero, 1);
    EXPECT_EQ(map[0].percorso, QStringLiteral("/dev/serial/by-id/usb-FTDI_A-if00-port0"));
    EXPECT_EQ(map[1].numero, 3);
    EXPECT_EQ(map[1].percorso, QStringLiteral("/dev/ttyACM0"));
    EXPECT_EQ(map[2].numero, 255);
    // Writing and parsing again must lose no entry.
    EXPECT_EQ(LeggiMappaPorte(ScriviMappaPorte(map)).size(), 3);
    EXPECT_EQ(ScriviMappaPorte(map).left(3), QStringLiteral("1=/"));
}

// /dev/c keeps 3, /dev/b fills the gap at 2 and /dev/d gets 4. /dev/a was not found this time but
// keeps 1, so its number is not given to another device. The result is ordered by number.
TEST(PortMapText, NewPortsTakeTheLowestFreeNumberAndKnownOnesKeepTheirs) {
    const QList<PortaSeriale> before = {{1, QStringLiteral("/dev/a"), {}},
                                        {3, QStringLiteral("/dev/c"), {}}};
    const QList<PortaSeriale> after = AssegnaNumeri(
        before, {QStringLiteral("/dev/c"), QStringLiteral("/dev/b"), QStringLiteral("/dev/d")});
    ASSERT_EQ(after.size(), 4);
    const QStringList paths = {QStringLiteral("/dev/a"), QStringLiteral("/dev/b"),
                               QStringLiteral("/dev/c"), QStringLiteral("/dev/d")};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(after[i].numero, i + 1);
        EXPECT_EQ(after[i].percorso, paths[i]);
    }
}

TEST_F(PortMap, MappedPathSurvivesAndTheEnvironmentOverridesIt) {
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("Panels")));
    QFile file(dir.path() + QStringLiteral("/Panels/COMPORTS.TXT"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("4=/dev/not-here-4\n9=/dev/not-here-9\n");
    // Closing flushes the text to disk, where the lookups below read it.
    file.close();

    EXPECT_EQ(DevicePathForCom(4), QStringLiteral("/dev/not-here-4"));
    // A number without an entry gives an empty path.
    EXPECT_EQ(DevicePathForCom(2), QString());
    // Set after the first lookups, so the override must be read at each call and not only once.
    qputenv("SPECTRANE_COM9", "/dev/pts/77");
    EXPECT_EQ(DevicePathForCom(9), QStringLiteral("/dev/pts/77"));
    EXPECT_EQ(DevicePathForCom(4), QStringLiteral("/dev/not-here-4"));

    // The choice list shows the override as entry 9; the absent mapped device is not listed.
    const QList<PortaSeriale> ports = ElencoPorteSeriali();
    const auto it = std::find_if(ports.cbegin(), ports.cend(),
                                 [](const PortaSeriale& p) { return p.numero == 9; });
    ASSERT_NE(it, ports.cend());
    EXPECT_EQ(it->percorso, QStringLiteral("/dev/pts/77"));
    for (const PortaSeriale& p : ports)
        EXPECT_NE(p.percorso, QStringLiteral("/dev/not-here-4"));
    // The map itself keeps every entry.
    const QList<PortaSeriale> kept =
        LeggiMappaPorte(QString::fromLatin1(fileBytes(QStringLiteral("Panels/COMPORTS.TXT"))));
    // At least two and not exactly two: listing may add serial ports of the machine that runs the
    // test.
    EXPECT_GE(kept.size(), 2);
}

TEST_F(PortMap, AMapThatCannotBeWrittenIsLoggedAndItsNumbersHoldForTheRun) {
    // A file named Panels stands where the folder should be: as root a read-only folder would
    // still be written.
    QFile blocker(dir.path() + QStringLiteral("/Panels"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    platform::testing::CapturedWarnings warnings;
    const QList<PortaSeriale> map =
        UpdatePortMap({QStringLiteral("/dev/fake-a"), QStringLiteral("/dev/fake-b")});
    // The numbers are handed out although they could not be saved; only the warning, which names
    // the file, tells of the failure.
    ASSERT_EQ(map.size(), 2);
    EXPECT_EQ(map[1].numero, 2);
    EXPECT_EQ(map[1].percorso, QStringLiteral("/dev/fake-b"));
    EXPECT_TRUE(warnings.any({QStringLiteral("Cannot write the port map"),
                              dir.path() + QStringLiteral("/Panels/COMPORTS.TXT")}))
        << warnings.all().join('\n').toStdString();
}

TEST_F(PortMap, AMapThatCannotBeReadIsLoggedAndNotWrittenOver) {
    // A folder named COMPORTS.TXT: there, but no file to read.
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("Panels/COMPORTS.TXT/kept")));
    platform::testing::CapturedWarnings warnings;
    const QList<PortaSeriale> map = UpdatePortMap({QStringLiteral("/dev/fake-a")});
    // With no readable map, numbering starts from 1 as if there were no entries.
    ASSERT_EQ(map.size(), 1);
    EXPECT_EQ(map[0].numero, 1);
    EXPECT_TRUE(warnings.any({QStringLiteral("Cannot read the port map")}))
        << warnings.all().join('\n').toStdString();
    EXPECT_TRUE(QDir(dir.path() + QStringLiteral("/Panels/COMPORTS.TXT/kept")).exists());
}

// Neither folder nor file exists at first, so the first call has to create both, and a map that is
// simply absent is no cause for a warning. The second call names only fake-b, yet fake-a keeps its
// line and number.
TEST_F(PortMap, NewPortsAreAddedToTheSavedMapWithoutAWarning) {
    platform::testing::CapturedWarnings warnings;
    UpdatePortMap({QStringLiteral("/dev/fake-a")});
    EXPECT_EQ(fileBytes(QStringLiteral("Panels/COMPORTS.TXT")), "1=/dev/fake-a\n");
    UpdatePortMap({QStringLiteral("/dev/fake-b")});
    EXPECT_EQ(fileBytes(QStringLiteral("Panels/COMPORTS.TXT")), "1=/dev/fake-a\n2=/dev/fake-b\n");
    EXPECT_TRUE(warnings.all().isEmpty()) << warnings.all().join('\n').toStdString();
}

// A device that does not exist has no link pointing to it, so the given path comes back unchanged
// and not empty.
TEST(PortMapPaths, PathWithoutStableLinkIsKeptAsItIs) {
    EXPECT_EQ(PercorsoStabile(QStringLiteral("/dev/no-such-tty")),
              QStringLiteral("/dev/no-such-tty"));
}

} // namespace
} // namespace rxlink
