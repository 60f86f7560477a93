#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>
#include <optional>
#include <vector>

namespace rxsim::testing {

/// The receiver emulator as a child process, for integration tests: starts it, learns its
/// pseudo-terminal, drives its control channel and reads the commands it received. It keeps
/// each terminal's number until it is destroyed: the kernel hands a freed number to the next
/// terminal opened on the machine, and a program that reopens the path of an emulator gone
/// away (as the link does after an error) would reach another test's emulator and take its
/// port.
///
///     RxSimProcess sim;
///     ASSERT_TRUE(sim.start("VR41")) << sim.errorString().toStdString();
///     sim.exportAsComPort(1); // SPECTRANE_COM1 = sim.devicePath()
///     sim.send("fault silence");
///     ... the program under test talks to the port ...
///     EXPECT_EQ(sim.receivedCommands().count("#?IDN*"), 4);
class RxSimProcess {
public:
    RxSimProcess() = default;
    ~RxSimProcess();
    RxSimProcess(const RxSimProcess&) = delete;
    RxSimProcess& operator=(const RxSimProcess&) = delete;

    /// Starts rxsim --model `model` with `extraArguments` (for example {"--fault", "delay=500"})
    /// and waits for its device path. False, with errorString(), when it did not come up.
    bool start(const QString& model = QStringLiteral("VR41"),
               const QStringList& extraArguments = {});

    bool isRunning() const;
    QString devicePath() const { return devicePath_; }
    QString errorString() const { return error_; }

    /// Sends one control instruction ("fault silence", "model TQ70", "stats" ...) and returns
    /// the line rxsim answered ("ok ...", "error ...", the stats line); empty when none came
    /// within the time-out. When it returns, the instruction is in force.
    QString send(const QString& instruction, int timeoutMs = 5000);

    /// The commands rxsim has received so far, oldest first, byte for byte ("#?IDN*").
    QList<QByteArray> receivedCommands() const;

    /// Waits until at least `count` commands have arrived; false at the time-out.
    bool waitForCommands(qsizetype count, int timeoutMs = 5000) const;

    /// Points SPECTRANE_COM<n> at the emulator's terminal until stop().
    void exportAsComPort(int n = 1);

    /// Ends rxsim ("quit", then a kill if it does not go) and restores the environment;
    /// returns its exit code, -1 when it had to be killed or never ran. Its terminal's path
    /// is gone; its number stays taken.
    int stop(int timeoutMs = 5000);

    /// The path of the rxsim executable these tests run.
    static QString executablePath();

private:
    std::optional<QByteArray> readLine(int timeoutMs);
    void restoreEnvironment();

    std::unique_ptr<QProcess> process_;
    std::unique_ptr<QTemporaryDir> folder_;
    QString logPath_;
    QString devicePath_;
    qint64 peer_ = 0;
    QString error_;
    QByteArray exportedName_;
    std::optional<QByteArray> previousValue_;
    /// An open end of every terminal started, never read: the number is the kernel's to give
    /// again only once no end of it is open.
    std::vector<int> heldTerminals_;
};

} // namespace rxsim::testing
