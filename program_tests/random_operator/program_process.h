#pragma once

// The built spectrane as the random operator runs it: a process in the scratch program folder,
// offscreen, with the operator driver loaded and reached over its socket.

#include <QLocalSocket>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <memory>
#include <optional>

namespace random_operator {

/// A connection to the operator driver of a running program: one command a line, one answer a
/// line.
class DriverLink {
public:
    /// Connects to `socket`; false when nothing serves it within `timeoutMs`.
    bool connect(const QString& socket, int timeoutMs);
    bool connected() const;
    void close() { socket_.reset(); }
    /// The whole answer line ("ok ..." or "error ..."); nothing when none came within
    /// `timeoutMs` or the connection is gone.
    std::optional<QString> ask(const QString& command, int timeoutMs);

private:
    std::unique_ptr<QLocalSocket> socket_;
};

class ProgramProcess {
public:
    /// The program in `folder`, its terminal output appended to `log`, the driver's socket
    /// `socket`, and `environment` over the machine's.
    ProgramProcess(QString folder, QString log, QString socket, QProcessEnvironment environment);
    ~ProgramProcess();

    /// Starts it and connects to its driver; false when either failed within `timeoutMs`.
    bool start(int timeoutMs);
    bool running() const;
    /// Waits for its end; false when it still runs after `timeoutMs`.
    bool waitForEnd(int timeoutMs);
    /// kill -9, of the programs it started first (the correlation utility), by their ids.
    void kill();
    /// "exit code N", "killed by a signal", or "running".
    QString endText() const;
    bool endedNormally() const;

    /// One driver command; the whole answer line ("ok ..." or "error ..."), nothing when none
    /// came within `timeoutMs` or the program is gone.
    std::optional<QString> ask(const QString& command, int timeoutMs);

    /// The last `bytes` of its terminal output.
    QString output(qsizetype bytes = 6000) const;

private:
    QString folder_;
    QString log_;
    QString socket_;
    QProcessEnvironment environment_;
    std::unique_ptr<QProcess> process_;
    DriverLink driver_;
};

} // namespace random_operator
