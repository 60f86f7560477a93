#pragma once

#include "tools/rxsim/testing/rxsim_process.h"
#include "tools/rxsim/tests/pty_client.h"

#include <gtest/gtest.h>

namespace rxsim::testing {

/// rxsim as a child process with the test holding the other end of its terminal.
class RxSimFixture : public ::testing::Test {
protected:
    void SetUp() override { startWith("VR41"); }

    void startWith(const QString& model, const QStringList& arguments = {}) {
        port.close();
        ASSERT_TRUE(sim.start(model, arguments)) << sim.errorString().toStdString();
        ASSERT_TRUE(port.open(sim.devicePath())) << sim.devicePath().toStdString();
    }

    /// Writes a command and returns its reply: the bytes up to CR LF and whatever follows
    /// within a short settling time, so that a stray extra byte is caught too.
    QByteArray ask(QByteArrayView command) {
        EXPECT_TRUE(port.write(command));
        QByteArray reply = port.readUntil("\r\n", 3000);
        return reply + port.readFor(40);
    }

    /// Sends a control instruction and expects it accepted.
    void instruct(const QString& instruction) {
        EXPECT_EQ(sim.send(instruction).toStdString(), ("ok " + instruction).toStdString());
    }

    RxSimProcess sim;
    PtyClient port;
};

} // namespace rxsim::testing
