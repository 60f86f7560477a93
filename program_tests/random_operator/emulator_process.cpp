/*
 * Runs one child process and follows it along two paths: instructions and answers pass line by
 * line over its standard input and output, while the commands it received are gathered from its
 * growing log file. start() ends an earlier process and resets the log position, the unfinished
 * line and the command list, so counting begins anew with each run. newCommands() builds on
 * allCommands() and remembers how many commands it has handed out. Held terminal descriptors
 * outlive stop() and are closed by the destructor.
 */
#include "program_tests/random_operator/emulator_process.h"

#include <QDeadlineTimer>
#include <csignal>
#include <fcntl.h>
#include <sys/prctl.h>
#include <unistd.h>
#include <QFile>
#include <optional>

namespace random_operator {

namespace {

constexpr int AnswerTimeoutMs = 10000;

int hexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace

QByteArray Unescaped(QByteArrayView text) {
    QByteArray out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A backslash with nothing after it is kept as an ordinary character.
        if (text[i] != '\\' || i + 1 == text.size()) {
            out += text[i];
            continue;
        }
        const char next = text[++i];
        // Both digits must exist and be hexadecimal; otherwise the escape falls through below and
        // yields a plain 'x', with the rest copied as it stands.
        if (next == 'x' && i + 2 < text.size() && hexDigit(text[i + 1]) >= 0 &&
            hexDigit(text[i + 2]) >= 0) {
            // "\x41" gives 4 * 16 + 1 = 65, the letter A.
            out += char(hexDigit(text[i + 1]) * 16 + hexDigit(text[i + 2]));
            i += 2;
            continue;
        }
        out += next == 'r' ? '\r' : next == 'n' ? '\n' : next == 't' ? '\t' : next;
    }
    return out;
}

EmulatorProcess::~EmulatorProcess() {
    stop();
    for (const int fd : heldTerminals_)
        ::close(fd);
}

bool EmulatorProcess::start(const QString& executable, const QStringList& arguments,
                            const QString& log) {
    stop();
    log_ = log;
    logRead_ = 0;
    partial_.clear();
    commands_.clear();
    handedOut_ = 0;
    process_ = std::make_unique<QProcess>();
    // It ends with the random operator, also when that is killed.
    process_->setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGKILL); });
    process_->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // --quit-on-eof is what lets stop() end the child by closing its input.
    process_->start(executable, arguments + QStringList{QStringLiteral("--log"), log,
                                                        QStringLiteral("--quit-on-eof")});
    if (!process_->waitForStarted(AnswerTimeoutMs)) {
        error_ = executable + QStringLiteral(" did not start: ") + process_->errorString();
        process_.reset();
        return false;
    }
    const std::optional<QByteArray> first = readLine(AnswerTimeoutMs);
    if (!first || first->isEmpty()) {
        error_ = executable + QStringLiteral(" printed no first line");
        stop();
        return false;
    }
    firstLine_ = QString::fromLocal8Bit(*first);
    // rxsim's terminal is kept to the end, as the tests' harness keeps it: once the emulator
    // goes, the kernel would give its number to another emulator on the machine, which the
    // program's reopen of COM1 would then take.
    if (first->startsWith("/dev/pts/")) {
        // O_NOCTTY keeps the terminal from becoming this process's controlling one, and O_CLOEXEC
        // keeps later children from inheriting the descriptor.
        const int held = ::open(first->constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
        if (held < 0) {
            error_ = QStringLiteral("cannot hold the terminal ") + firstLine_;
            stop();
            return false;
        }
        heldTerminals_.push_back(held);
    }
    return true;
}

void EmulatorProcess::stop() {
    if (!process_)
        return;
    if (process_->state() == QProcess::Running) {
        // The end of input asks the child to leave by itself; it is killed if it is still there
        // after three seconds.
        process_->closeWriteChannel();
        if (!process_->waitForFinished(3000)) {
            process_->kill();
            process_->waitForFinished(3000);
        }
    }
    process_.reset();
}

bool EmulatorProcess::running() const {
    return process_ && process_->state() == QProcess::Running;
}

// Needs a process_. A complete line already buffered is returned even when the child has ended;
// nullopt means that no whole line came in time, which differs from an empty line.
std::optional<QByteArray> EmulatorProcess::readLine(int timeoutMs) {
    QDeadlineTimer deadline(timeoutMs);
    while (!process_->canReadLine()) {
        if (process_->state() != QProcess::Running || deadline.hasExpired())
            return std::nullopt;
        process_->waitForReadyRead(int(qMax<qint64>(1, deadline.remainingTime())));
    }
    return process_->readLine().trimmed();
}

QString EmulatorProcess::send(const QString& instruction) {
    if (!running())
        return {};
    process_->write(instruction.toLatin1() + '\n');
    process_->waitForBytesWritten(AnswerTimeoutMs);
    const std::optional<QByteArray> answer = readLine(AnswerTimeoutMs);
    return answer ? QString::fromLatin1(*answer) : QString();
}

const QList<QByteArray>& EmulatorProcess::allCommands() {
    QFile log(log_);
    if (!log.open(QIODevice::ReadOnly) || !log.seek(logRead_))
        return commands_;
    const QByteArray more = log.readAll();
    logRead_ += more.size();
    partial_ += more;
    // What follows the last newline is a line still being written. With "> A\n> B" the command A
    // is taken, and "> B" waits in partial_ for the next call.
    const qsizetype end = partial_.lastIndexOf('\n');
    if (end < 0)
        return commands_;
    for (const QByteArray& line : partial_.left(end).split('\n'))
        if (line.startsWith("> "))
            commands_ << Unescaped(QByteArrayView(line).sliced(2));
    partial_.remove(0, end + 1);
    return commands_;
}

QList<QByteArray> EmulatorProcess::allLines() const {
    QFile log(log_);
    QList<QByteArray> lines;
    if (!log.open(QIODevice::ReadOnly))
        return lines;
    while (!log.atEnd())
        lines << log.readLine().left(80);
    return lines;
}

QList<QByteArray> EmulatorProcess::newCommands() {
    const QList<QByteArray>& all = allCommands();
    // Copied out before handedOut_ moves on, so a second call with no new log lines gives an empty
    // list.
    QList<QByteArray> fresh = all.mid(handedOut_);
    handedOut_ = all.size();
    return fresh;
}

} // namespace random_operator
