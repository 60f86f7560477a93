// The harness's hold on an emulator's pseudo-terminal. The kernel hands a freed terminal's
// number to the next one opened on the machine, so a program that still reopens the path of
// an emulator gone away would reach another test's emulator and hold its port.

#include "tools/rxsim/testing/rxsim_process.h"
#include "tools/rxsim/tests/pty_client.h"

#include <QFile>
#include <gtest/gtest.h>

namespace rxsim::testing {
namespace {

TEST(RxSimProcessTerminal, AStoppedEmulatorsNumberIsNotHandedToTheNextWhileItsHarnessLives) {
    RxSimProcess gone;
    ASSERT_TRUE(gone.start("VR41")) << gone.errorString().toStdString();
    const QString path = gone.devicePath();
    // A link that still has the port open, as the program's does when its receiver goes away.
    PtyClient link;
    ASSERT_TRUE(link.open(path));
    gone.stop();
    link.close();
    EXPECT_FALSE(QFile::exists(path)) << "the terminal goes with its emulator";

    RxSimProcess next;
    ASSERT_TRUE(next.start("VR41")) << next.errorString().toStdString();
    EXPECT_NE(next.devicePath().toStdString(), path.toStdString());
    EXPECT_FALSE(link.open(path)) << "a reopen of the old path reaches no emulator";
}

TEST(RxSimProcessTerminal, ARestartedEmulatorGetsATerminalOfItsOwn) {
    RxSimProcess sim;
    ASSERT_TRUE(sim.start("VR41")) << sim.errorString().toStdString();
    const QString first = sim.devicePath();
    sim.stop();
    ASSERT_TRUE(sim.start("TQ70")) << sim.errorString().toStdString();
    EXPECT_NE(sim.devicePath().toStdString(), first.toStdString());
    PtyClient link;
    ASSERT_TRUE(link.open(sim.devicePath()));
    ASSERT_TRUE(link.write("#?IDN*"));
    EXPECT_TRUE(link.readUntil("\r\n", 3000).startsWith("IDN=TQ70"));
}

} // namespace
} // namespace rxsim::testing
