#pragma once

// The serial link: QSerialPort on the device the port map gives for `PortaCOM`, 115200 baud,
// 8 data bits, no parity, 1 stop bit.

#include "link/transport_backend.h"

#include <QSerialPort>
#include <chrono>
#include <limits>

namespace rxlink {

class SerialTransport : public TransportBackend {
public:
    /// Most received bytes held before the port stops reading from the system (about 90 s of
    /// the line at 115200 baud): a receiver that never stops sending cannot exhaust memory.
    static constexpr qint64 kMaxByteInCoda = 1 << 20;

    bool open(bool mostraMessaggi) override;
    void close() override;
    /// Blocks until the bytes are out, at most 10 ms per byte + 1000 ms; on a failure the port
    /// is closed and reopened, with a 0.5 s pause, and the bytes are not sent again.
    bool write(const QByteArray& bytes) override;
    int32_t bytesAvailable() override;
    QByteArray read(int32_t n) override;
    void purge() override;
    int32_t bytesToWrite() override;
    /// The port's notifier wakes the event loop when bytes come; without events the wait blocks
    /// on the port itself.
    void waitForBytes(std::chrono::milliseconds upTo, bool eventi) override;

private:
    bool apriCOM();
    /// After a read or write error: close, reopen, pause 0.5 s.
    void riapriDopoErrore();
    bool attendiUscita(int64_t byteCount);

    QSerialPort port_;
    /// When the bytes the system holds were last taken in (platform/clock.h).
    std::chrono::nanoseconds ultimoRinnovo_{std::numeric_limits<int64_t>::min() / 2};
    static constexpr std::chrono::milliseconds IntervalloRinnovo{1};
    /// Once a port has been opened, an operation on it that fails reopens it, as the system's
    /// handle did; before that, the operations find no port.
    bool apertaUnaVolta_ = false;
};

} // namespace rxlink
