/*
 * Emulates a positioner controller on two loopback TCP endpoints or on a local socket that stands
 * in for a GPIB bus. Both paths cut their input into commands and pass them to serve(), which runs
 * the shared controller and withholds the reply of a silenced axis; each path then spoils, logs
 * and counts what is left. Instructions from stdin change the same controller and faults between
 * commands. Everything runs on one event loop, so no state is locked. start() has to succeed
 * before instructions are handled, because the fault instruction works on the servers it creates.
 */
#include "tools/possim/emulator.h"

#include <QCoreApplication>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QSocketNotifier>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <cerrno>
#include <cstdio>
#include <unistd.h>

namespace possim {

namespace {

// GPIB status words.
constexpr int StaErr = 0x8000;
constexpr int StaTimo = 0x4000;
constexpr int StaEnd = 0x2000;
constexpr int StaCmpl = 0x0100;
/// Serial-poll byte: a reply is waiting (MAV).
constexpr int PollMessageAvailable = 0x10;
// 64 bytes every 5 ms is 200 ticks a second, or about 12,800 bytes a second for each entry in
// flooded_.
constexpr int FloodTickMs = 5;
constexpr int FloodBytesPerTick = 64;

QByteArray num(long long v) {
    return QByteArray::number(v);
}

// Flushes every line, because stdout to a pipe is block buffered and a parent process waiting for
// an answer would not see it.
void printLine(const QByteArray& line) {
    std::fwrite(line.constData(), 1, size_t(line.size()), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

std::optional<Unit> unitWord(const QByteArray& word) {
    if (word == "table")
        return Unit::Table;
    if (word == "mast")
        return Unit::Mast;
    return std::nullopt;
}

QByteArray endpointName(Unit unit) {
    return unit == Unit::Table ? "tcp:table" : "tcp:mast";
}

} // namespace

// Opens nothing yet: the log, ports and bus wait for start(), which can report a failure.
Emulator::Emulator(const EmulatorOptions& options)
    : options_(options), controller_(options.model) {}

Emulator::~Emulator() = default;

// The tuples carry pointers to the members, so a port the system picked for 0 is written back to
// options_. The ready line prints that number, and followRefusals() later listens on the same one
// again. A GPIB model gets no TCP servers at all.
bool Emulator::listen(QString* error) {
    if (!onTcp(options_.model))
        return true;
    for (auto [server, port, unit] : {std::tuple{&tableServer_, &options_.tablePort, Unit::Table},
                                      std::tuple{&mastServer_, &options_.mastPort, Unit::Mast}}) {
        if (*server == nullptr) {
            *server = new QTcpServer(this);
            QTcpServer* s = *server;
            connect(s, &QTcpServer::newConnection, this,
                    [this, s, unit = unit] { acceptConnection(s, unit); });
        }
        if (!(*server)->listen(QHostAddress::LocalHost, *port)) {
            *error = "cannot listen on port " + QString::number(*port);
            return false;
        }
        *port = (*server)->serverPort();
    }
    return true;
}

// Runs after each accepted fault instruction and touches only an endpoint whose state differs from
// its flag. After "fault refuse mast" the mast's server closes and the turntable's goes on; "fault
// none" reopens the mast on its old port, which fails if another process has taken it.
bool Emulator::followRefusals(QString* error) {
    if (!onTcp(options_.model))
        return true;
    // An endpoint that refuses is not listening: a connect to it is refused by the system.
    for (auto [server, port, refuse] :
         {std::tuple{tableServer_, options_.tablePort, faults_.refuseTable},
          std::tuple{mastServer_, options_.mastPort, faults_.refuseMast}}) {
        if (refuse && server->isListening()) {
            // Stops new connections only; those already accepted stay open and are still served.
            server->close();
        } else if (!refuse && !server->isListening() &&
                   !server->listen(QHostAddress::LocalHost, port)) {
            *error = "cannot listen on port " + QString::number(port);
            return false;
        }
    }
    return true;
}

// The log comes first, as the later steps write to it. The ready line comes last, so that whoever
// reads it can connect at once.
bool Emulator::start(QString* error) {
    if (!log_.open(options_.logPath, error))
        return false;
    if (!listen(error))
        return false;
    if (options_.busPath.isEmpty())
        options_.busPath = QDir::tempPath() + "/possim-" +
                           QString::number(QCoreApplication::applicationPid()) + ".bus";
    // A socket file left by a run that crashed would make listen() fail on Unix.
    QLocalServer::removeServer(options_.busPath);
    bus_ = new QLocalServer(this);
    if (!bus_->listen(options_.busPath)) {
        *error = "cannot serve the bus at " + options_.busPath;
        return false;
    }
    connect(bus_, &QLocalServer::newConnection, this, [this] {
        // One signal can stand for several waiting clients, so the queue is drained.
        while (QLocalSocket* client = bus_->nextPendingConnection()) {
            connect(client, &QLocalSocket::readyRead, this,
                    [this, client] { serveBusRequest(client); });
            // The emulator as context: its end drops the connection before its sockets go,
            // whose closing would otherwise reach a half-destroyed emulator.
            connect(client, &QLocalSocket::disconnected, this, [this, client] {
                // The buffer is keyed by the raw pointer; were it kept, a later socket at the same
                // address would inherit the unfinished request.
                busInput_.remove(client);
                client->deleteLater();
            });
        }
    });
    // Left stopped here; sendTcp() starts it when there are bytes to trickle. The flood timer
    // below runs all the time and its tick returns early while the fault is off.
    trickle_ = new QTimer(this);
    connect(trickle_, &QTimer::timeout, this, &Emulator::trickleTick);
    auto* flood = new QTimer(this);
    connect(flood, &QTimer::timeout, this, &Emulator::floodTick);
    flood->start(FloodTickMs);

    input_ = new QSocketNotifier(STDIN_FILENO, QSocketNotifier::Read, this);
    connect(input_, &QSocketNotifier::activated, this, &Emulator::readInstructions);
    log_.note("possim", QByteArray("model ") + modelName(options_.model));
    printLine("table-port=" + num(options_.tablePort) + " mast-port=" + num(options_.mastPort) +
              " bus=" + options_.busPath.toLocal8Bit());
    return true;
}

void Emulator::acceptConnection(QTcpServer* server, Unit endpoint) {
    while (QTcpSocket* socket = server->nextPendingConnection()) {
        const QByteArray channel = endpointName(endpoint);
        // Counted before the drop check, so dropped connections appear in the stats too.
        ++connectionsMade_;
        if (faults_.drop) {
            log_.note(channel, "connection dropped");
            socket->abort();
            socket->deleteLater();
            continue;
        }
        log_.note(channel, "connected");
        connections_.append({socket, endpoint, {}, {}});
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { readConnection(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket, channel] {
            log_.note(channel, "closed");
            connections_.removeIf([socket](const Connection& c) { return c.socket == socket; });
            socket->deleteLater();
        });
    }
}

// A read may hold part of a command or several, so bytes gather per connection until a 0 arrives.
// Replies leave through timers and not from this loop. The cut and the delay are settled when the
// command arrives, the chunking and the flood when the reply goes out. A reply held back by
// slowIdnMs can be overtaken by that of a later command.
void Emulator::readConnection(QTcpSocket* socket) {
    for (Connection& c : connections_) {
        if (c.socket != socket)
            continue;
        c.input += socket->readAll();
        const QByteArray channel = endpointName(c.endpoint);
        qsizetype end;
        // The FCU ends every command with a byte 0.
        while ((end = c.input.indexOf('\0')) >= 0) {
            const QByteArray message = c.input.left(end + 1);
            c.input.remove(0, end + 1);
            const QByteArray command = message.chopped(1);
            log_.received(channel, message);
            const std::optional<QByteArray> reply = serve(channel, command, c.endpoint);
            if (!reply)
                continue;
            QByteArray bytes = *reply + '\0';
            if (faults_.cut)
                bytes = reply->left(reply->size() / 2);
            // The client may disconnect while the timer waits, which deletes the socket; the
            // QPointer is then null and the reply is discarded.
            QPointer<QTcpSocket> target(socket);
            const int delay = command == "*IDN?" ? faults_.slowIdnMs : 0;
            // The flood follows the reply: an overdue flood tick never runs ahead of it.
            QTimer::singleShot(delay, this, [this, target, channel, bytes] {
                if (!target)
                    return;
                sendTcp(target, channel, bytes);
                if (faults_.flood)
                    flooded_.append(target);
            });
        }
        return;
    }
}

// Counts and logs the reply once and whole, even when its bytes then leave one by one.
void Emulator::sendTcp(QTcpSocket* socket, const QByteArray& channel, const QByteArray& bytes) {
    ++replies_;
    log_.sent(channel, bytes);
    if (faults_.chunkMs <= 0) {
        socket->write(bytes);
        return;
    }
    // One byte per tick, each reply after the one before it on that connection.
    for (Connection& c : connections_)
        if (c.socket == socket)
            c.trickle += bytes;
    // One timer serves all connections. It is not restarted while running, so a new reply does not
    // push back the next byte, and a changed interval takes effect at the next start.
    if (!trickle_->isActive())
        trickle_->start(faults_.chunkMs);
}

// Sends one byte per connection and tick, the first after a full interval: at 100 ms a reply of 10
// bytes takes a second. The timer stops once no connection has bytes left.
void Emulator::trickleTick() {
    bool left = false;
    for (Connection& c : connections_) {
        if (c.trickle.isEmpty() || c.socket.isNull())
            continue;
        c.socket->write(c.trickle.left(1));
        c.trickle.remove(0, 1);
        left = left || !c.trickle.isEmpty();
    }
    if (!left)
        trickle_->stop();
}

// Turning the fault off forgets the flooded connections, so after turning it on again a connection
// needs another reply before its flood resumes. Flood bytes are neither logged nor counted.
void Emulator::floodTick() {
    if (!faults_.flood) {
        flooded_.clear();
        return;
    }
    flooded_.removeIf([](const QPointer<QTcpSocket>& s) { return s.isNull(); });
    for (const QPointer<QTcpSocket>& socket : flooded_) {
        QByteArray bytes(FloodBytesPerTick, '\0');
        for (char& b : bytes) {
            // The unsigned arithmetic wraps at 32 bits, and the fixed start value makes the noise
            // the same in every run. The digit comes from the upper half, since the low bits of
            // such a generator repeat quickly. Digits never contain the terminating 0, so the
            // flood cannot complete a message.
            noise_ = noise_ * 1103515245u + 12345u;
            b = char('0' + (noise_ >> 16) % 10);
        }
        socket->write(bytes);
    }
}

// Evaluated on each bus call, so "fault absent" also cuts off descriptors that are already open.
bool Emulator::deviceAt(int address) const {
    if (faults_.absent || onTcp(options_.model))
        return false;
    if (perAxisDevices(options_.model))
        return address == options_.tableAddress || address == options_.mastAddress;
    return address == options_.address;
}

// Expects an address that deviceAt() has accepted: for a per-axis model, whatever is not the
// mast's address counts as the turntable's.
std::optional<Unit> Emulator::unitAt(int address) const {
    if (!perAxisDevices(options_.model))
        return std::nullopt;
    return address == options_.mastAddress ? Unit::Mast : Unit::Table;
}

// Silence is decided after the controller has run the command, so the command is counted and its
// effect stays; only the reply is lost.
std::optional<QByteArray> Emulator::serve(const QByteArray& channel, const QByteArray& command,
                                          std::optional<Unit> device) {
    ++commands_;
    QByteArray refused;
    const std::optional<QByteArray> reply = controller_.handle(command, device, &refused);
    if (!refused.isEmpty())
        log_.note(channel, "refused: " + refused);
    // A single controller's command belongs to the axis selected once it is served, so a
    // select answers as the axis it selects.
    const Unit addressed = device.value_or(controller_.selected());
    if (faults_.silenced(addressed))
        return std::nullopt;
    return reply;
}

// Each line is a request and gets one line back, in order; an unfinished line waits in busInput_
// for the next read.
void Emulator::serveBusRequest(QLocalSocket* client) {
    QByteArray& input = busInput_[client];
    input += client->readAll();
    qsizetype end;
    while ((end = input.indexOf('\n')) >= 0) {
        const QByteArray request = input.left(end);
        input.remove(0, end + 1);
        client->write(busAnswer(request) + '\n');
    }
    client->flush();
}

// A request is "CALL DESCRIPTOR [ARGUMENT]", the answer a decimal status with a value where the
// call has one. "dev 0 1" with a device at address 1 first gives "256 1": 0x0100 and the new
// descriptor. For "dev" the second word is ignored.
QByteArray Emulator::busAnswer(const QByteArray& request) {
    const QList<QByteArray> w = request.trimmed().split(' ');
    const QByteArray& call = w.value(0);
    const int ud = w.value(1).toInt();
    // value() and not [], which would insert the unknown descriptor and make the contains() check
    // below pass.
    const int address = descriptors_.value(ud, -1);
    const QByteArray channel = "gpib:" + num(address);
    if (call == "dev") {
        const int pad = w.value(2).toInt();
        if (!deviceAt(pad)) {
            log_.note("gpib:" + num(pad), "no device");
            return num(StaErr) + " -1";
        }
        // Numbers rise from 1 and are not reused, not even after "clear".
        descriptors_[nextDescriptor_] = pad;
        return num(StaCmpl) + ' ' + num(nextDescriptor_++);
    }
    // Failures keep the value field of "rd" and "rsp", so the client can split every answer to a
    // call the same way.
    if (!descriptors_.contains(ud))
        return num(StaErr) + (call == "rd" ? " -" : call == "rsp" ? " 0" : "");
    if (call == "pad") {
        // Accepts an address without a device; the next call on the descriptor reports the error.
        descriptors_[ud] = w.value(2).toInt();
        return num(StaCmpl);
    }
    if (!deviceAt(address))
        return num(StaErr) + (call == "rd" ? " -" : call == "rsp" ? " 0" : "");
    if (call == "wrt") {
        // The data travels as hex, with "-" for none, because trimming would swallow an empty last
        // word.
        const QByteArray bytes = w.value(2) == "-" ? QByteArray() : QByteArray::fromHex(w.value(2));
        log_.received(channel, bytes);
        // The write's END (EOI) ends the command; a line feed before it is its terminator.
        const QByteArray command = bytes.endsWith('\n') ? bytes.chopped(1) : bytes;
        const std::optional<QByteArray> reply = serve(channel, command, unitAt(address));
        if (reply) {
            const QByteArray out = faults_.cut ? reply->left(reply->size() / 2) : *reply + '\n';
            // Queued by address, so descriptors open on the same address share the replies. A
            // one-byte reply cut to nothing is still queued and reads as an empty, complete
            // message, unlike no reply, which reads as a timeout.
            output_[address].push_back(out);
            ++replies_;
            log_.sent(channel, out);
        }
        return num(StaCmpl | StaEnd);
    }
    if (call == "rd") {
        std::deque<QByteArray>& waiting = output_[address];
        // Reports the timeout at once instead of waiting for a reply.
        if (waiting.empty())
            return num(StaErr | StaTimo) + " -";
        // A read never runs past one reply. With "12345\n" waiting, a count of 4 gives "256
        // 31323334"; the next read gives "8448 350a", where 0x2000 is added because the reply is
        // used up.
        const int count = qMax(0, w.value(2).toInt());
        QByteArray& front = waiting.front();
        const QByteArray taken = front.left(count);
        front.remove(0, taken.size());
        int status = StaCmpl;
        if (front.isEmpty()) {
            waiting.pop_front();
            status |= StaEnd;
        }
        return num(status) + ' ' + (taken.isEmpty() ? QByteArray("-") : taken.toHex());
    }
    if (call == "rsp")
        return num(StaCmpl) + ' ' + num(output_[address].empty() ? 0 : PollMessageAvailable);
    return num(StaErr);
}

// The two digits after "moving=" are turntable and mast: "10" means that only the turntable moves.
QByteArray Emulator::statsLine() {
    Axis& table = controller_.axis(Unit::Table);
    Axis& mast = controller_.axis(Unit::Mast);
    return "stats commands=" + num(commands_) + " replies=" + num(replies_) +
           " connections=" + num(connectionsMade_) + " table=" + num(table.position()) +
           " mast=" + num(mast.position()) + " moving=" + num(table.moving() ? 1 : 0) +
           num(mast.moving() ? 1 : 0) +
           " polarization=" + (controller_.polarization == 0 ? "vertical" : "horizontal");
}

// Serves both stdin and --control. The answer starts with "ok", "error" or "stats", and is empty
// for a blank line.
QByteArray Emulator::handleInstruction(const QByteArray& line) {
    const QList<QByteArray> w = line.simplified().split(' ');
    const QByteArray& verb = w.value(0);
    const QByteArray ok = "ok " + line.simplified();
    if (verb.isEmpty())
        return {};
    if (verb == "fault") {
        if (const std::optional<QByteArray> why = applyFault(w.mid(1), faults_))
            return "error " + *why;
        log_.note("possim", line.simplified());
        QString error;
        // The new faults are already in force here and stay so even if reopening a port fails.
        if (!followRefusals(&error))
            return "error " + error.toLocal8Bit();
        return ok;
    }
    if (verb == "stats")
        return statsLine();
    if (verb == "clear") {
        // Faults, open descriptors, connections and the axes are left as they are.
        commands_ = replies_ = connectionsMade_ = 0;
        output_.clear();
        log_.clear();
        return ok;
    }
    if (verb == "quit") {
        // Deferred to the event loop so that the answer is printed first; quit() called before
        // exec(), as from --control, would have no effect.
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        return ok;
    }
    if (verb == "polarization" && (w.value(1) == "vertical" || w.value(1) == "horizontal")) {
        controller_.polarization = w.value(1) == "vertical" ? 0 : 1;
        return ok;
    }
    const std::optional<Unit> unit = unitWord(w.value(1));
    if (!unit)
        return "error unknown instruction " + line;
    Axis& axis = controller_.axis(*unit);
    bool ok1 = false;
    bool ok2 = false;
    // A missing or malformed number only clears its flag; each verb below checks the flags it
    // needs and otherwise falls through to the error at the end.
    const int a = w.value(2).toInt(&ok1);
    const int b = w.value(3).toInt(&ok2);
    if (verb == "position" && ok1) {
        axis.place(a);
        return ok;
    }
    if (verb == "speed" && ok1 && a > 0) {
        axis.setSpeed(a);
        return ok;
    }
    if (verb == "limits" && ok1 && ok2) {
        axis.setLimits(a, b);
        return ok;
    }
    const bool on = w.value(2) == "on";
    if ((verb == "stuck" || verb == "missing") && (on || w.value(2) == "off")) {
        if (verb == "stuck")
            axis.setStuck(on);
        else
            (*unit == Unit::Table ? controller_.missingTable : controller_.missingMast) = on;
        return ok;
    }
    return "error unknown instruction " + line;
}

// The notifier promises readable data, so a single read does not block; anything beyond the buffer
// triggers it again.
void Emulator::readInstructions() {
    char buffer[1024];
    const ssize_t count = ::read(STDIN_FILENO, buffer, sizeof buffer);
    if (count < 0 && errno == EINTR)
        return;
    if (count <= 0) {
        // At end of input the descriptor stays readable, and the notifier would fire without
        // pause. Without quitOnEndOfInput the emulator goes on serving.
        input_->setEnabled(false);
        if (options_.quitOnEndOfInput)
            QCoreApplication::quit();
        return;
    }
    inputLine_.append(buffer, count);
    qsizetype end;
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

} // namespace possim
