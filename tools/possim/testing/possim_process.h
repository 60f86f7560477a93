#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>
#include <optional>

namespace possim::testing {

/// One line of the emulator's log: "received", "sent" or "note", its channel ("tcp:table",
/// "tcp:mast", "gpib:7", "possim") and its bytes.
struct Traffic {
    QByteArray kind;
    QByteArray channel;
    QByteArray bytes;
};

/// The positioner emulator as a child process, for integration tests:
///
///     PosSimProcess sim;
///     ASSERT_TRUE(sim.start("MATURO FCU")) << sim.errorString().toStdString();
///     ... the program connects to 127.0.0.1:sim.tablePort() ...
///     EXPECT_EQ(sim.received("tcp:table"), QList<QByteArray>{QByteArray("LD 1 DV\0", 8)});
class PosSimProcess {
public:
    PosSimProcess() = default;
    ~PosSimProcess();
    PosSimProcess(const PosSimProcess&) = delete;
    PosSimProcess& operator=(const PosSimProcess&) = delete;

    /// Starts possim --model `model` with `extraArguments` and waits for its first line.
    bool start(const QString& model, const QStringList& extraArguments = {});
    bool isRunning() const;
    QString errorString() const { return error_; }
    quint16 tablePort() const { return tablePort_; }
    quint16 mastPort() const { return mastPort_; }
    QString busPath() const { return busPath_; }
    QString logPath() const { return logPath_; }

    /// One control instruction; the answer line, empty when none came in time.
    QString send(const QString& instruction, int timeoutMs = 5000);

    QList<Traffic> traffic() const;
    /// The commands received, byte for byte, on the channels that start with `channel`.
    QList<QByteArray> received(const QByteArray& channel = {}) const;
    /// Waits until at least `count` commands have arrived on `channel`.
    bool waitForReceived(qsizetype count, const QByteArray& channel = {},
                         int timeoutMs = 5000) const;

    /// SPECTRANE_GPIB_BUS names the emulator's bus until stop().
    void exportBus();
    int stop(int timeoutMs = 5000);

    static QString executablePath();

private:
    std::optional<QByteArray> readLine(int timeoutMs);

    std::unique_ptr<QProcess> process_;
    /// The emulator's process id while the test clock waits for it.
    qint64 peer_ = 0;
    std::unique_ptr<QTemporaryDir> folder_;
    QString logPath_;
    QString busPath_;
    quint16 tablePort_ = 0;
    quint16 mastPort_ = 0;
    QString error_;
    bool exported_ = false;
};

} // namespace possim::testing
