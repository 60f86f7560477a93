// The client of the positioner emulator's simulated bus: one request line per call on a local
// socket, one answer line back, both plain text (tools/possim/README.md has the lines). The
// emulator answers every call at once, a device's time-out included, so the guard below only
// bounds a dead emulator.

#include "platform/gpib_bus.h"

#include <QDeadlineTimer>
#include <QLocalSocket>
#include <QtDebug>

namespace platform {

namespace {

constexpr int AnswerGuardMs = 5000;

QByteArray hexOrDash(const QByteArray& bytes) {
    return bytes.isEmpty() ? QByteArray("-") : bytes.toHex();
}

class SocketBus : public GpibBus {
public:
    bool connectTo(const QString& path) {
        socket_.connectToServer(path);
        return socket_.waitForConnected(AnswerGuardMs);
    }

    int dev(int board, int pad, int sad, int timeoutCode, int eoi, int eos) override {
        const QList<QByteArray> words =
            call(QByteArray("dev ") + QByteArray::number(board) + ' ' + QByteArray::number(pad) +
                 ' ' + QByteArray::number(sad) + ' ' + QByteArray::number(timeoutCode) + ' ' +
                 QByteArray::number(eoi) + ' ' + QByteArray::number(eos));
        return words.size() >= 2 ? words[1].toInt() : -1;
    }
    void pad(int ud, int pad) override {
        call("pad " + QByteArray::number(ud) + ' ' + QByteArray::number(pad));
    }
    void wrt(int ud, const QByteArray& bytes) override {
        call("wrt " + QByteArray::number(ud) + ' ' + hexOrDash(bytes));
    }
    QByteArray rd(int ud, int count) override {
        const QList<QByteArray> words =
            call("rd " + QByteArray::number(ud) + ' ' + QByteArray::number(count));
        if (words.size() < 2 || words[1] == "-")
            return {};
        return QByteArray::fromHex(words[1]).left(qMax(count, 0));
    }
    uint8_t rsp(int ud) override {
        const QList<QByteArray> words = call("rsp " + QByteArray::number(ud));
        return words.size() >= 2 ? uint8_t(words[1].toUInt()) : uint8_t(0);
    }
    int status() const override { return status_; }

private:
    /// The answer's words, the status first (stored); ERR alone when no answer came.
    QList<QByteArray> call(const QByteArray& request) {
        status_ = GpibErr;
        if (socket_.state() != QLocalSocket::ConnectedState)
            return {};
        socket_.write(request + '\n');
        socket_.flush();
        const QDeadlineTimer guard(AnswerGuardMs);
        while (!socket_.canReadLine()) {
            const qint64 left = guard.remainingTime();
            const bool more = left > 0 && socket_.state() == QLocalSocket::ConnectedState &&
                              socket_.waitForReadyRead(int(left));
            if (!more && !socket_.canReadLine()) {
                qWarning() << "The simulated GPIB bus did not answer" << request;
                return {};
            }
        }
        const QList<QByteArray> words = socket_.readLine().trimmed().split(' ');
        bool ok = false;
        const int status = words.value(0).toInt(&ok);
        status_ = ok ? status : GpibErr;
        return words;
    }

    QLocalSocket socket_;
    int status_ = 0;
};

} // namespace

std::unique_ptr<GpibBus> ConnectGpibSocket(const QString& path) {
    auto bus = std::make_unique<SocketBus>();
    if (!bus->connectTo(path))
        return nullptr;
    return bus;
}

} // namespace platform
