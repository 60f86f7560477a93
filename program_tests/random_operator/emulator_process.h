#pragma once

// An emulator of the bench (rxsim, the receiver; possim, the positioners) as a child process of
// the random operator: its first line on stdout, its control channel (one instruction a line,
// one answer a line) and its traffic log, read as it grows.

#include <QByteArray>
#include <QList>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

namespace random_operator {

class EmulatorProcess {
public:
    EmulatorProcess() = default;
    ~EmulatorProcess();
    EmulatorProcess(const EmulatorProcess&) = delete;
    EmulatorProcess& operator=(const EmulatorProcess&) = delete;

    /// Starts `executable` with `arguments` and "--log `log` --quit-on-eof"; false, with
    /// error(), when it gave no first line.
    bool start(const QString& executable, const QStringList& arguments, const QString& log);
    void stop();
    bool running() const;
    QString error() const { return error_; }
    /// What it printed first: rxsim's device path, possim's ports and bus.
    QString firstLine() const { return firstLine_; }

    /// One control instruction; the answer line, empty when none came.
    QString send(const QString& instruction);

    /// The commands received since the last call, as the log's "> " lines hold them after
    /// the two-character mark (possim: "CHANNEL BYTES"), unescaped.
    QList<QByteArray> newCommands();
    /// Every command received so far.
    const QList<QByteArray>& allCommands();
    /// Every line of the log so far, commands ("> "), replies ("< ") and notes ("! "), each
    /// cut to its first 80 bytes.
    QList<QByteArray> allLines() const;

private:
    std::optional<QByteArray> readLine(int timeoutMs);

    std::unique_ptr<QProcess> process_;
    QString log_;
    qint64 logRead_ = 0;
    QByteArray partial_;
    QList<QByteArray> commands_;
    qsizetype handedOut_ = 0;
    QString firstLine_;
    QString error_;
    /// An open end of every receiver terminal started, never read: its number stays taken.
    std::vector<int> heldTerminals_;
};

/// The log's escapes ("\r", "\n", "\t", "\\", "\xHH") undone.
QByteArray Unescaped(QByteArrayView text);

} // namespace random_operator
