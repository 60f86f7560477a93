/*
 * Runs the emulator as a child process and talks to it along two paths. Control instructions go to
 * its standard input and come back as one answer line each on standard output, while the bytes it
 * exchanged with its clients are read back from the log file in a temporary folder. start() has to
 * succeed first, as it sets the log path, ports and bus path the other methods use. stop() ends
 * the child but leaves the folder, so the log can still be read until the next start() or
 * destruction.
 */
#include "tools/possim/testing/possim_process.h"

#include "platform/testing/peer_processes.h"
#include "tools/possim/wire_log.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QThread>

namespace possim::testing {

PosSimProcess::~PosSimProcess() {
    stop();
}

QString PosSimProcess::executablePath() {
    return QStringLiteral(POSSIM_EXECUTABLE);
}

bool PosSimProcess::start(const QString& model, const QStringList& extraArguments) {
    stop();
    error_.clear();
    // Replacing the old QTemporaryDir deletes the previous run's folder, so each run begins with
    // no log and no bus file from before.
    folder_ = std::make_unique<QTemporaryDir>();
    if (!folder_->isValid()) {
        error_ = QStringLiteral("no temporary folder for the possim log");
        return false;
    }
    logPath_ = folder_->filePath(QStringLiteral("possim.log"));
    process_ = std::make_unique<QProcess>();
    // Standard error goes straight to the test's own output, which leaves standard output to the
    // lines readLine() expects.
    process_->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QStringList arguments{
        QStringLiteral("--model"),      model,
        QStringLiteral("--log"),        logPath_,
        QStringLiteral("--bus"),        folder_->filePath(QStringLiteral("gpib.bus")),
        QStringLiteral("--quit-on-eof")};
    arguments += extraArguments;
    process_->start(executablePath(), arguments);
    if (!process_->waitForStarted(5000)) {
        error_ = QStringLiteral("possim did not start: ") + process_->errorString();
        process_.reset();
        return false;
    }
    const std::optional<QByteArray> first = readLine(5000);
    if (!first || !first->startsWith("table-port=")) {
        error_ = QStringLiteral("possim gave no ports");
        stop();
        return false;
    }
    // The line has the form "table-port=N mast-port=N bus=PATH". For "table-port=5025" the '=' is
    // at index 10, so the value is what follows from index 11. A port that isn't a number becomes
    // 0, and words with other names are ignored.
    for (const QByteArray& word : first->split(' ')) {
        const QByteArray value = word.mid(word.indexOf('=') + 1);
        if (word.startsWith("table-port="))
            tablePort_ = quint16(value.toUShort());
        else if (word.startsWith("mast-port="))
            mastPort_ = quint16(value.toUShort());
        else if (word.startsWith("bus="))
            busPath_ = QString::fromLocal8Bit(value);
    }
    // The test clock keeps real time while the emulator is at work.
    peer_ = process_->processId();
    // The id is kept in peer_ because QProcess reports 0 once the child has ended, and stop() must
    // remove the same id that was added here.
    platform::testing::AddPeerProcess(peer_);
    return true;
}

bool PosSimProcess::isRunning() const {
    return process_ && process_->state() == QProcess::Running;
}

// A complete line already in the buffer is returned even if the child has since ended; otherwise
// nullopt means that it ended or the time ran out. Needs a non-null process_.
std::optional<QByteArray> PosSimProcess::readLine(int timeoutMs) {
    QDeadlineTimer deadline(timeoutMs);
    while (!process_->canReadLine()) {
        if (process_->state() != QProcess::Running || deadline.hasExpired())
            return std::nullopt;
        // The lower bound of 1 ms keeps out a negative value, which Qt takes as a wait without
        // end.
        process_->waitForReadyRead(int(qMax<qint64>(1, deadline.remainingTime())));
    }
    return process_->readLine().trimmed();
}

QString PosSimProcess::send(const QString& instruction, int timeoutMs) {
    if (!isRunning())
        return {};
    process_->write(instruction.toLatin1() + '\n');
    process_->waitForBytesWritten(timeoutMs);
    const std::optional<QByteArray> answer = readLine(timeoutMs);
    return answer ? QString::fromLatin1(*answer) : QString();
}

// Reads the whole log again on each call. In "> tcp:table CP\x00" the channel starts at index 2
// and the next space is at 11, so it is the 9 characters between; what follows that space is
// unescaped.
QList<Traffic> PosSimProcess::traffic() const {
    QList<Traffic> lines;
    QFile log(logPath_);
    if (logPath_.isEmpty() || !log.open(QIODevice::ReadOnly))
        return lines;
    for (const QByteArray& line : log.readAll().split('\n')) {
        const qsizetype space = line.indexOf(' ', 2);
        // Drops the empty piece after the last line feed, and a line still too short to hold a
        // channel and a space.
        if (line.size() < 3 || space < 0)
            continue;
        const QByteArray kind = line.startsWith('>')   ? "received"
                                : line.startsWith('<') ? "sent"
                                                       : "note";
        lines.append(
            {kind, line.mid(2, space - 2), unescapeBytes(QByteArrayView(line).sliced(space + 1))});
    }
    return lines;
}

QList<QByteArray> PosSimProcess::received(const QByteArray& channel) const {
    QList<QByteArray> commands;
    for (const Traffic& t : traffic())
        if (t.kind == "received" && t.channel.startsWith(channel))
            commands.append(t.bytes);
    return commands;
}

// Polls the log file, counting from its beginning, so commands that came before the call count
// too.
bool PosSimProcess::waitForReceived(qsizetype count, const QByteArray& channel,
                                    int timeoutMs) const {
    QDeadlineTimer deadline(timeoutMs);
    while (received(channel).size() < count) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(5);
    }
    return true;
}

void PosSimProcess::exportBus() {
    qputenv("SPECTRANE_GPIB_BUS", busPath_.toLocal8Bit());
    exported_ = true;
}

// Returns the child's exit code, or -1 when there was no child, it had already ended, it crashed
// or it had to be killed.
int PosSimProcess::stop(int timeoutMs) {
    // Done before the early return, so that the variable is removed even when no child is left.
    if (exported_) {
        qunsetenv("SPECTRANE_GPIB_BUS");
        exported_ = false;
    }
    if (!process_)
        return -1;
    platform::testing::RemovePeerProcess(peer_);
    peer_ = 0;
    int exitCode = -1;
    if (process_->state() == QProcess::Running) {
        process_->write("quit\n");
        process_->closeWriteChannel();
        if (!process_->waitForFinished(timeoutMs)) {
            // The second wait lets the killed child be collected before its QProcess is destroyed;
            // stop() can therefore take up to twice timeoutMs.
            process_->kill();
            process_->waitForFinished(timeoutMs);
        } else if (process_->exitStatus() == QProcess::NormalExit) {
            exitCode = process_->exitCode();
        }
    }
    process_.reset();
    return exitCode;
}

} // namespace possim::testing
