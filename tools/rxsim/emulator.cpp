/*
 * Plays the receiver on a pseudo-terminal from the Qt event loop. Bytes from the program are cut
 * into commands; each is offered to the front-end switch, then to the stream and sweep handlers,
 * and last to the receiver model, whose line the current fault shapes into timed pieces.
 * queueReply puts the pieces in one queue and pumpOutput empties it between units of a running
 * stream; two timers and the write notifier call pumpOutput again when output has to wait.
 * Instructions read from stdin change the fault and other settings meanwhile. Nothing is served
 * until start() has created the notifiers.
 */
#include "tools/rxsim/emulator.h"

#include "tools/rxsim/wire_text.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <cerrno>
#include <cstdio>
#include <unistd.h>

namespace rxsim {

namespace {

constexpr qint64 kNsPerMs = 1'000'000;

// Flushes each line because stdout is block-buffered on a pipe, where the reader would otherwise
// wait for an answer that is still in the buffer.
void printLine(QByteArrayView line) {
    std::fwrite(line.data(), 1, static_cast<size_t>(line.size()), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

} // namespace

// options.model is dereferenced here and must not be null.
Emulator::Emulator(const EmulatorOptions& options)
    : receiver_(*options.model, spectrum_), fault_(options.fault), prefix_(options.prefix),
      quitOnEndOfInput_(options.quitOnEndOfInput), logPath_(options.logPath) {
    outputTimer_.setSingleShot(true);
    // A coarse timer may fire up to 5 % early, which would cut a requested delay short.
    outputTimer_.setTimerType(Qt::PreciseTimer);
    connect(&outputTimer_, &QTimer::timeout, this, &Emulator::pumpOutput);
    streamTimer_.setSingleShot(true);
    streamTimer_.setTimerType(Qt::PreciseTimer);
    connect(&streamTimer_, &QTimer::timeout, this, &Emulator::pumpOutput);
    clock_.start();
}

Emulator::~Emulator() = default;

bool Emulator::start(QString* error) {
    if (!log_.open(logPath_, error) || !port_.open(error))
        return false;
    portReader_ = new QSocketNotifier(port_.masterFd(), QSocketNotifier::Read, this);
    connect(portReader_, &QSocketNotifier::activated, this, &Emulator::readFromPort);
    portWriter_ = new QSocketNotifier(port_.masterFd(), QSocketNotifier::Write, this);
    // Stays off until a write finds the terminal full; a terminal with room is always writable, so
    // the notifier would fire on every turn of the event loop.
    portWriter_->setEnabled(false);
    connect(portWriter_, &QSocketNotifier::activated, this, [this] {
        portWriter_->setEnabled(false);
        pumpOutput();
    });
    inputReader_ = new QSocketNotifier(STDIN_FILENO, QSocketNotifier::Read, this);
    connect(inputReader_, &QSocketNotifier::activated, this, &Emulator::readInstructions);

    printLine(port_.slavePath().toLocal8Bit());
    log_.note("model " + QByteArray(receiver_.model().name) + ", fault " + faultName(fault_.kind));
    // A flood needs no command to set it off, so it is started here.
    if (fault_.kind == FaultKind::Flood)
        pumpOutput();
    return true;
}

void Emulator::readFromPort() {
    char buffer[4096];
    for (;;) {
        const ssize_t count = ::read(port_.masterFd(), buffer, sizeof buffer);
        if (count > 0) {
            const QByteArrayView bytes(buffer, count);
            for (const QByteArray& command : splitter_.feed(bytes))
                serveCommand(command);
            // The front end also sees the raw bytes, outside the "#" ... "*" framing, after the
            // commands completed by the same chunk have been served.
            if (const ModelEntry* fft = frontEnd_.bytes(bytes))
                switchFrontEnd(*fft, "?IDN", fft->idnReply);
            continue;
        }
        if (count < 0 && errno == EINTR)
            continue;
        // EAGAIN: all read. EIO would mean no slave is open, which the kept slave prevents.
        return;
    }
}

void Emulator::serveCommand(const QByteArray& command) {
    ++commands_;
    log_.command(command);
    // The splitter delivers both "#" and "*", so the size is at least 2 and "#*" gives an empty
    // body.
    QByteArrayView body = QByteArrayView(command).sliced(1, command.size() - 2);
    if (!prefix_.isEmpty()) {
        if (!body.startsWith(prefix_)) {
            log_.note("no prefix " + prefix_ + ": not answered");
            ++otherCommands_;
            return;
        }
        body = body.sliced(prefix_.size());
    }
    switch (commandKind(body)) {
    case CommandKind::Query:
        ++queries_;
        break;
    case CommandKind::Setting:
        ++settings_;
        break;
    default:
        ++otherCommands_;
        break;
    }
    // An override set for this command wins over the switch: the command then goes on to the
    // handlers below.
    if (const ModelEntry* swept = frontEnd_.command(receiver_.model(), body);
        swept && !receiver_.hasOverride(body)) {
        switchFrontEnd(*swept, body, "CHGS=OK");
        return;
    }
    // A stop command ends the Analyzer stream in here but still returns false, so that it gets its
    // normal answer further down.
    if (serveAnalyzerCommand(body) || serveClickCommand(body))
        return;
    // When the sweep action returns false with a refusal filled in, that text replaces the
    // receiver's own answer.
    QByteArray refusal;
    if (serveSweepAction(body, &refusal))
        return;
    const std::optional<QByteArray> line =
        refusal.isEmpty() ? receiver_.answer(body) : std::optional<QByteArray>(refusal);
    if (!line)
        return;
    // Read before shapedReply, which may use up the fault and reset fault_ to none; the header and
    // the stream below still have to follow the fault that hit this reply.
    const FaultKind fault = fault_.appliesTo(body) ? fault_.kind : FaultKind::None;
    const std::optional<QList<ReplyPiece>> pieces = shapedReply(body, *line);
    if (!pieces)
        return;
    queueReply(withSweepHeader(body, *line, fault, *pieces));
    startSweepStream(body, *line, fault);
}

std::optional<QList<ReplyPiece>> Emulator::shapedReply(QByteArrayView body,
                                                       const QByteArray& line) {
    const ShapedReply shaped =
        shapeReply(fault_.appliesTo(body) ? fault_ : Fault{}, body, line, noise_);
    if (shaped.spoiled)
        countSpoiledReply();
    if (shaped.pieces.isEmpty()) {
        log_.note("silent");
        return std::nullopt;
    }
    return shaped.pieces;
}

void Emulator::switchFrontEnd(const ModelEntry& model, QByteArrayView body,
                              const QByteArray& line) {
    // Stopped before the model changes, since a running frame stream asks receiver_ for its plan.
    stopStream("front end switch");
    receiver_.setModel(model);
    log_.note("front end now " + QByteArray(model.name));
    // The notice is shaped like any other reply, so a fault that applies to `body` can spoil or
    // silence it.
    if (const std::optional<QList<ReplyPiece>> pieces = shapedReply(body, line))
        queueReply(*pieces);
}

void Emulator::countSpoiledReply() {
    // A count of 2 falls to 1 and then to 0, which clears the fault; a fault that starts at 0 is
    // not counted and stays until replaced.
    if (fault_.remaining > 0 && --fault_.remaining == 0) {
        log_.note("fault " + faultName(fault_.kind) + " used up");
        fault_ = Fault{};
    }
}

void Emulator::queueReply(const QList<ReplyPiece>& pieces) {
    qsizetype size = 0;
    QByteArray all;
    for (const ReplyPiece& piece : pieces) {
        size += piece.bytes.size();
        all += piece.bytes;
    }
    // The reply is dropped whole, before it is counted or logged, so the program never gets part
    // of a line.
    if (pendingBytes_ + size > kMaxPendingBytes) {
        log_.note("output full: reply dropped");
        return;
    }
    ++replies_;
    log_.reply(all);
    // Replies keep their order, as on a serial line: a delayed one holds back the next.
    qint64 due = clock_.nsecsElapsed();
    // If the last queued piece is due at 200 ms, a reply made at 50 ms is also due at 200 ms at
    // the earliest.
    if (!pending_.empty())
        due = qMax(due, pending_.back().dueNs);
    for (const ReplyPiece& piece : pieces) {
        // Delays add up within a reply: pieces with 100 and 50 ms go out 100 and 150 ms after its
        // start.
        due += qint64(piece.delayMs) * kNsPerMs;
        pending_.push_back({due, piece.bytes});
        pendingBytes_ += piece.bytes.size();
    }
    pumpOutput();
}

void Emulator::pumpOutput() {
    // A reply never goes inside a sample or frame of the Analyzer stream or a point of the
    // sweep stream, nor before the stream bytes already taken.
    if ((streaming() || !streamCarry_.isEmpty()) && !pumpStream())
        return;
    if (!writePendingReplies())
        return;
    // pumpStream sets no timer when it halts at a boundary for waiting replies, so the stream has
    // to be set going again here once they are out.
    if (streaming())
        pumpStream();
    if (fault_.kind == FaultKind::Flood)
        writeFlood();
}

// True when every reply due has been written; false while one waits for its time or for room
// in the terminal (a timer or the write notifier calls again).
bool Emulator::writePendingReplies() {
    while (!pending_.empty()) {
        PendingOutput& front = pending_.front();
        const qint64 now = clock_.nsecsElapsed();
        if (front.dueNs > now) {
            // Rounded up to whole milliseconds: 1.2 ms left gives 2. Rounding down would wake too
            // early and find the reply not yet due.
            outputTimer_.start(static_cast<int>((front.dueNs - now + kNsPerMs - 1) / kNsPerMs));
            return false;
        }
        ssize_t written = ::write(port_.masterFd(), front.bytes.constData(),
                                  static_cast<size_t>(front.bytes.size()));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            if (errno == EAGAIN || errno == EWOULDBLOCK) {
                portWriter_->setEnabled(true);
                return false;
            }
            log_.note("write failed: reply dropped");
            // Counting the whole piece as written takes it off the queue, so a lasting error
            // cannot block the replies behind it.
            written = front.bytes.size();
        }
        pendingBytes_ -= written;
        if (written < front.bytes.size()) {
            // After a partial write the rest stays at the front and is tried again at once, until
            // the terminal reports that it is full.
            front.bytes.remove(0, written);
            continue;
        }
        pending_.pop_front();
    }
    return true;
}

void Emulator::writeFlood() {
    // A bounded burst per turn of the event loop keeps the control channel answering.
    for (int block = 0; block < 16; ++block) {
        QByteArray bytes(kFloodBlockBytes, Qt::Uninitialized);
        for (char& c : bytes)
            c = noise_.next();
        const ssize_t written =
            ::write(port_.masterFd(), bytes.constData(), static_cast<size_t>(bytes.size()));
        if (written < 0 && errno != EINTR)
            break;
        if (written > 0)
            floodBytes_ += written;
    }
    // Set even when the terminal still has room: the notifier then calls pumpOutput on a later
    // turn, which keeps the flood going until the fault changes.
    portWriter_->setEnabled(true);
}

void Emulator::readInstructions() {
    char buffer[1024];
    // One read per activation is enough, as the notifier fires again while input is left.
    const ssize_t count = ::read(STDIN_FILENO, buffer, sizeof buffer);
    if (count < 0 && errno == EINTR)
        return;
    if (count <= 0) {
        // The control channel is gone (the demo starts the emulator without one).
        inputReader_->setEnabled(false);
        if (quitOnEndOfInput_)
            quit();
        return;
    }
    inputLine_.append(buffer, count);
    qsizetype end;
    // One read may bring several instructions or part of one; an unfinished line stays in
    // inputLine_ for the next read.
    while ((end = inputLine_.indexOf('\n')) >= 0) {
        QByteArray line = inputLine_.left(end);
        inputLine_.remove(0, end + 1);
        if (line.endsWith('\r'))
            line.chop(1);
        const QByteArray answer = handleInstruction(line);
        if (!answer.isEmpty())
            printLine(answer);
    }
}

void Emulator::setFault(const Fault& fault) {
    // Replaces the previous fault together with its remaining count.
    fault_ = fault;
    log_.note("fault " + faultName(fault_.kind));
    if (fault_.kind == FaultKind::Flood)
        pumpOutput();
}

QByteArray Emulator::statsLine() const {
    return "stats commands=" + decimalText(commands_) + " queries=" + decimalText(queries_) +
           " settings=" + decimalText(settings_) + " other=" + decimalText(otherCommands_) +
           " replies=" + decimalText(replies_) +
           " dropped=" + decimalText(splitter_.droppedBytes()) +
           " flood=" + decimalText(floodBytes_) + " fault=" + faultName(fault_.kind) +
           " model=" + receiver_.model().name;
}

void Emulator::quit() {
    log_.note("quit");
    // Ends the event loop without waiting for replies still in the queue.
    QCoreApplication::quit();
}

} // namespace rxsim
