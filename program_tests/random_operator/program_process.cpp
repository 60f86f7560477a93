/*
 * Runs the built program as a child process and talks to its driver over a local socket. start()
 * launches it and polls the socket until the driver accepts a connection; from then on ask() hands
 * each command to the DriverLink, while the state and exit calls read the QProcess. kill(), and a
 * waitForEnd() that sees the end, close the link, so a later ask() gets nothing until the next
 * start().
 */
#include "program_tests/random_operator/program_process.h"

#include <QDeadlineTimer>
#include <csignal>
#include <sys/prctl.h>
#include <QFile>
#include <QThread>

namespace random_operator {

ProgramProcess::ProgramProcess(QString folder, QString log, QString socket,
                               QProcessEnvironment environment)
    : folder_(std::move(folder)), log_(std::move(log)), socket_(std::move(socket)),
      environment_(std::move(environment)) {}

ProgramProcess::~ProgramProcess() {
    kill();
}

// `timeoutMs` bounds the launch and then, afresh, the wait for the driver, so a failing call can
// take about twice as long. After a failed connection the process may still run; the next start(),
// kill() or the destructor ends it.
bool ProgramProcess::start(int timeoutMs) {
    kill();
    process_ = std::make_unique<QProcess>();
    // It ends with the random operator, also when that is killed.
    process_->setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGKILL); });
    // Later inserts replace earlier ones: the caller's values win over the machine's, and the
    // socket name wins over both.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const QString& key : environment_.keys())
        environment.insert(key, environment_.value(key));
    environment.insert(QStringLiteral("SPECTRANE_OPERATOR_SOCKET"), socket_);
    process_->setProcessEnvironment(environment);
    process_->setWorkingDirectory(folder_);
    process_->setProcessChannelMode(QProcess::MergedChannels);
    process_->setStandardOutputFile(log_, QIODevice::Append);
    process_->setStandardInputFile(QProcess::nullDevice());
    process_->start(QStringLiteral(SPECTRANE_EXECUTABLE), {});
    if (!process_->waitForStarted(timeoutMs))
        return false;
    QDeadlineTimer deadline(timeoutMs);
    while (running() && !deadline.hasExpired()) {
        if (driver_.connect(socket_, 100))
            return true;
        QThread::msleep(50);
    }
    return false;
}

bool ProgramProcess::running() const {
    return process_ && process_->state() == QProcess::Running;
}

bool ProgramProcess::waitForEnd(int timeoutMs) {
    if (!process_)
        return true;
    // The state is tested first because waitForFinished() also returns false for a process that
    // has already ended.
    const bool ended =
        process_->state() == QProcess::NotRunning || process_->waitForFinished(timeoutMs);
    if (ended)
        driver_.close();
    return ended;
}

void ProgramProcess::kill() {
    driver_.close();
    if (process_ && process_->state() != QProcess::NotRunning) {
        // The children's ids have to be read while the process lives: its /proc entry goes with
        // it. The list holds the direct children its main thread started.
        const qint64 pid = process_->processId();
        QFile children(QStringLiteral("/proc/%1/task/%1/children").arg(pid));
        if (children.open(QIODevice::ReadOnly))
            for (const QByteArray& child : children.readAll().split(' '))
                if (const pid_t id = pid_t(child.trimmed().toLongLong()); id > 0)
                    ::kill(id, SIGKILL);
        process_->kill();
        process_->waitForFinished(10000);
    }
}

QString ProgramProcess::endText() const {
    if (!process_)
        return QStringLiteral("never started");
    if (process_->state() != QProcess::NotRunning)
        return QStringLiteral("running");
    if (process_->exitStatus() == QProcess::CrashExit)
        return QStringLiteral("killed by a signal");
    return QStringLiteral("exit code %1").arg(process_->exitCode());
}

bool ProgramProcess::endedNormally() const {
    return process_ && process_->state() == QProcess::NotRunning &&
           process_->exitStatus() == QProcess::NormalExit && process_->exitCode() == 0;
}

std::optional<QString> ProgramProcess::ask(const QString& command, int timeoutMs) {
    return driver_.ask(command, timeoutMs);
}

bool DriverLink::connect(const QString& socket, int timeoutMs) {
    socket_ = std::make_unique<QLocalSocket>();
    socket_->connectToServer(socket);
    if (socket_->waitForConnected(timeoutMs))
        return true;
    socket_.reset();
    return false;
}

bool DriverLink::connected() const {
    return socket_ && socket_->state() == QLocalSocket::ConnectedState;
}

std::optional<QString> DriverLink::ask(const QString& command, int timeoutMs) {
    if (!connected())
        return std::nullopt;
    // The newline ends the command, so `command` itself must hold none, or the answers would fall
    // out of step with the questions.
    socket_->write(command.toUtf8() + '\n');
    socket_->flush();
    QDeadlineTimer deadline(timeoutMs);
    while (!socket_->canReadLine()) {
        if (deadline.hasExpired() || socket_->state() != QLocalSocket::ConnectedState) {
            // An answer that comes later would be taken for the next one's.
            socket_.reset();
            return std::nullopt;
        }
        socket_->waitForReadyRead(10);
    }
    return QString::fromUtf8(socket_->readLine()).chopped(1);
}

QString ProgramProcess::output(qsizetype bytes) const {
    QFile in(log_);
    if (!in.open(QIODevice::ReadOnly))
        return {};
    // Only the tail is read: of a log of 10000 bytes, the default 6000 starts at byte 4000. A
    // shorter log is returned whole.
    if (in.size() > bytes)
        in.seek(in.size() - bytes);
    return QString::fromLocal8Bit(in.readAll());
}

} // namespace random_operator
