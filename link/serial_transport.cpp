/*
 * Moves bytes between the program and a serial port, with a bounded wait for output and a read
 * that returns only what has arrived. Opening, the first time or after an error, goes through
 * apriCOM, so the port number and line settings are applied again on each reopening. A failed
 * write or read reopens the port and reports false or an empty array; repeating the exchange is
 * left to the caller. Until a port has opened once, apertaUnaVolta_ keeps operations on a closed
 * port from trying to open it.
 */
#include "link/serial_transport.h"

#include "core/globals.h"
#include "link/port_map.h"
#include "link/waits.h"
#include "platform/clock.h"
#include "platform/deadline.h"

#include <algorithm>
#include <chrono>

namespace rxlink {

namespace {

constexpr int kMsPerByte = 10;
constexpr int kMsWriteConstant = 1000;

} // namespace

bool SerialTransport::apriCOM() {
    port_.close();
    const QString path = DevicePathForCom(core::g::ParStandRec.PortaCOM);
    if (path.isEmpty())
        return false;
    port_.setPortName(path);
    port_.setReadBufferSize(kMaxByteInCoda);
    if (!port_.open(QIODevice::ReadWrite))
        return false;
    // Set before the line settings, so a port that opens but refuses a setting still counts as
    // opened for later recovery.
    apertaUnaVolta_ = true;
    return port_.setBaudRate(115200) && port_.setDataBits(QSerialPort::Data8) &&
           port_.setParity(QSerialPort::NoParity) && port_.setStopBits(QSerialPort::OneStop);
}

bool SerialTransport::open(bool) {
    return apriCOM();
}

void SerialTransport::close() {
    port_.close();
}

void SerialTransport::riapriDopoErrore() {
    apriCOM();
    Delay(0.5f);
}

bool SerialTransport::attendiUscita(int64_t byteCount) {
    // A 10-byte command gets 10 * 10 + 1000 = 1100 ms.
    const platform::Deadline deadline(
        std::chrono::milliseconds(kMsPerByte * byteCount + kMsWriteConstant));
    while (port_.bytesToWrite() > 0) {
        const auto left = deadline.remaining();
        if (left.count() == 0 || !port_.isOpen())
            return false;
        // Slices of at most 100 ms let the loop look again at the deadline, the port and its error
        // state.
        port_.waitForBytesWritten(static_cast<int>(std::min<int64_t>(left.count(), 100)));
        if (port_.error() == QSerialPort::WriteError || port_.error() == QSerialPort::ResourceError)
            return false;
    }
    return true;
}

bool SerialTransport::write(const QByteArray& bytes) {
    if (bytes.isEmpty())
        return false;
    if (!port_.isOpen()) {
        if (apertaUnaVolta_)
            riapriDopoErrore();
        return false;
    }
    // QSerialPort keeps its last error until cleared; an old one would make attendiUscita fail
    // this write.
    port_.clearError();
    const bool ok = port_.write(bytes) == bytes.size() && attendiUscita(bytes.size());
    if (!ok)
        riapriDopoErrore();
    return ok;
}

int32_t SerialTransport::bytesAvailable() {
    if (!port_.isOpen())
        return 0;
    // Takes in what the system holds, so that callers that poll without running events see the
    // bytes arrive: at most once a millisecond while none is held here, since a loop that asks
    // for every sample would otherwise spend more on asking than on the samples.
    if (port_.bytesAvailable() == 0) {
        const auto ora = platform::clock().now();
        // ultimoRinnovo_ starts far in the past, so the first call polls at once.
        if (ora - ultimoRinnovo_ >= IntervalloRinnovo) {
            ultimoRinnovo_ = ora;
            port_.waitForReadyRead(0);
        }
    }
    return static_cast<int32_t>(std::min<qint64>(port_.bytesAvailable(), INT32_MAX));
}

QByteArray SerialTransport::read(int32_t n) {
    if (n <= 0)
        return {};
    if (!port_.isOpen()) {
        if (apertaUnaVolta_)
            riapriDopoErrore();
        return {};
    }
    port_.clearError();
    QByteArray bytes = port_.read(n);
    if (port_.error() == QSerialPort::ReadError || port_.error() == QSerialPort::ResourceError) {
        riapriDopoErrore();
        return {};
    }
    return bytes;
}

void SerialTransport::purge() {
    if (!port_.isOpen())
        return;
    // Pending output leaves first; bytesAvailable then refreshes the count, so bytes still held by
    // the system can be discarded too.
    attendiUscita(port_.bytesToWrite());
    if (bytesAvailable() > 0)
        read(static_cast<int32_t>(port_.bytesAvailable()));
}

void SerialTransport::waitForBytes(std::chrono::milliseconds upTo, bool eventi) {
    if (!port_.isOpen()) {
        platform::PollPause();
        return;
    }
    if (eventi) {
        platform::WaitForEvents(upTo);
        return;
    }
    platform::clock().waitForInput(upTo, [this](std::chrono::milliseconds t) {
        port_.waitForReadyRead(static_cast<int>(std::min<int64_t>(t.count(), INT32_MAX)));
    });
}

int32_t SerialTransport::bytesToWrite() {
    if (!port_.isOpen())
        return 0;
    return static_cast<int32_t>(std::min<qint64>(port_.bytesToWrite(), INT32_MAX));
}

} // namespace rxlink
