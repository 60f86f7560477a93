/*
 * Runs the emulator as a child process for a test and talks to it over stdin and stdout, one
 * answer line per instruction. start() must succeed first: it reads the device path from the first
 * line of output and holds that terminal open. What the emulator received is read back from its
 * log file, which outlives stop() and is replaced at the next start(). stop() also undoes the
 * environment variable that exportAsComPort() sets.
 */
#include "tools/rxsim/testing/rxsim_process.h"

#include "platform/testing/peer_processes.h"
#include "tools/rxsim/wire_text.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QThread>

#include <fcntl.h>
#include <unistd.h>

namespace rxsim::testing {

RxSimProcess::~RxSimProcess() {
    // stop() leaves the held descriptors open, so each successful start adds one and they close
    // only here, after the emulator has been stopped.
    stop();
    for (const int fd : heldTerminals_)
        ::close(fd);
}

QString RxSimProcess::executablePath() {
    return QStringLiteral(RXSIM_EXECUTABLE);
}

bool RxSimProcess::start(const QString& model, const QStringList& extraArguments) {
    stop();
    error_.clear();
    // Replacing the folder removes the previous one with its log, so the received commands count
    // from zero again.
    folder_ = std::make_unique<QTemporaryDir>();
    if (!folder_->isValid()) {
        error_ = QStringLiteral("no temporary folder for the rxsim log");
        return false;
    }
    logPath_ = folder_->filePath(QStringLiteral("rxsim.log"));
    process_ = std::make_unique<QProcess>();
    // stdout carries the device path and the control answers; rxsim's own complaints go to
    // the test's stderr.
    process_->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process_->setReadChannel(QProcess::StandardOutput);
    QStringList arguments{QStringLiteral("--model"), model, QStringLiteral("--log"), logPath_,
                          QStringLiteral("--quit-on-eof")};
    arguments += extraArguments;
    process_->start(executablePath(), arguments);
    if (!process_->waitForStarted(5000)) {
        error_ = QStringLiteral("rxsim did not start: ") + process_->errorString();
        process_.reset();
        return false;
    }
    const std::optional<QByteArray> path = readLine(5000);
    if (!path || path->isEmpty()) {
        error_ = QStringLiteral("rxsim gave no device path");
        stop();
        return false;
    }
    devicePath_ = QString::fromLocal8Bit(*path);
    // O_NOCTTY keeps this from becoming the test's controlling terminal, O_NONBLOCK keeps the open
    // from waiting for a carrier, and O_CLOEXEC keeps the descriptor out of programs started
    // later.
    const int held = ::open(path->constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (held < 0) {
        // The message is built before stop(), which clears devicePath_.
        error_ = QStringLiteral("cannot hold rxsim's terminal ") + devicePath_;
        stop();
        return false;
    }
    heldTerminals_.push_back(held);
    // The test clock keeps real time while the emulator is at work.
    peer_ = process_->processId();
    platform::testing::AddPeerProcess(peer_);
    return true;
}

bool RxSimProcess::isRunning() const {
    return process_ && process_->state() == QProcess::Running;
}

std::optional<QByteArray> RxSimProcess::readLine(int timeoutMs) {
    QDeadlineTimer deadline(timeoutMs);
    while (!process_->canReadLine()) {
        if (process_->state() != QProcess::Running || deadline.hasExpired())
            return std::nullopt;
        // At least 1 ms is passed on, because a negative timeout would make Qt wait without limit.
        process_->waitForReadyRead(static_cast<int>(qMax<qint64>(1, deadline.remainingTime())));
    }
    QByteArray line = process_->readLine();
    while (line.endsWith('\n') || line.endsWith('\r'))
        line.chop(1);
    return line;
}

// The timeout holds for the write and for the answer separately; no process, no answer in time and
// an empty answer all give an empty string.
QString RxSimProcess::send(const QString& instruction, int timeoutMs) {
    if (!isRunning())
        return {};
    process_->write(instruction.toLatin1() + '\n');
    process_->waitForBytesWritten(timeoutMs);
    const std::optional<QByteArray> answer = readLine(timeoutMs);
    return answer ? QString::fromLatin1(*answer) : QString();
}

QList<QByteArray> RxSimProcess::receivedCommands() const {
    QList<QByteArray> commands;
    QFile log(logPath_);
    if (logPath_.isEmpty() || !log.open(QIODevice::ReadOnly))
        return commands;
    for (const QByteArray& line : log.readAll().split('\n')) {
        if (!line.startsWith("> "))
            continue;
        if (std::optional<QByteArray> command = unescapeBytes(QByteArrayView(line).sliced(2)))
            commands.append(*command);
    }
    return commands;
}

// The count is the total since start(), so to wait for one more command a caller passes the
// present number plus one.
bool RxSimProcess::waitForCommands(qsizetype count, int timeoutMs) const {
    QDeadlineTimer deadline(timeoutMs);
    while (receivedCommands().size() < count) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(5);
    }
    return true;
}

void RxSimProcess::restoreEnvironment() {
    if (exportedName_.isEmpty())
        return;
    if (previousValue_)
        qputenv(exportedName_.constData(), *previousValue_);
    else
        qunsetenv(exportedName_.constData());
    exportedName_.clear();
    previousValue_.reset();
}

void RxSimProcess::exportAsComPort(int n) {
    const QByteArray name = "SPECTRANE_COM" + decimalText(n);
    // The old value is saved only when the name changes; a second export of the same port would
    // otherwise save the emulator's own path as the value to restore.
    if (exportedName_ != name) {
        restoreEnvironment();
        previousValue_ = qEnvironmentVariableIsSet(name.constData())
                             ? std::optional<QByteArray>(qgetenv(name.constData()))
                             : std::nullopt;
        exportedName_ = name;
    }
    qputenv(name.constData(), devicePath_.toLocal8Bit());
}

// Gives the exit code only for a normal exit; without a process, or after a crash or a kill, it is
// -1.
int RxSimProcess::stop(int timeoutMs) {
    restoreEnvironment();
    if (!process_)
        return -1;
    platform::testing::RemovePeerProcess(peer_);
    peer_ = 0;
    int exitCode = -1;
    if (process_->state() == QProcess::Running) {
        process_->write("quit\n");
        process_->closeWriteChannel();
        if (!process_->waitForFinished(timeoutMs)) {
            process_->kill();
            process_->waitForFinished(timeoutMs);
        } else if (process_->exitStatus() == QProcess::NormalExit) {
            exitCode = process_->exitCode();
        }
    } else if (process_->exitStatus() == QProcess::NormalExit) {
        exitCode = process_->exitCode();
    }
    process_.reset();
    devicePath_.clear();
    return exitCode;
}

} // namespace rxsim::testing
