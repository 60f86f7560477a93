#pragma once

#include "platform/clock.h"

#include <QByteArray>
#include <chrono>
#include <cstdint>

namespace rxlink {

/// One way of reaching the receiver: a serial port, an FTDI device, or a scripted fake in
/// tests. The transport's own logic (replay, recording, logs, OEM prefix) sits above it.
class TransportBackend {
public:
    virtual ~TransportBackend() = default;

    /// Opens the link; false when it cannot be opened or configured (the caller reports it).
    virtual bool open(bool mostraMessaggi) = 0;
    virtual void close() = 0;
    /// True when every byte was written.
    virtual bool write(const QByteArray& bytes) = 0;
    /// Received bytes waiting, refreshed from the device; 0 on failure.
    virtual int32_t bytesAvailable() = 0;
    /// At most n of the waiting bytes; only bytes that arrived.
    virtual QByteArray read(int32_t n) = 0;
    /// Sends pending output, then drops what is waiting in both directions.
    virtual void purge() = 0;
    /// Bytes not yet sent; 0 when unknown.
    virtual int32_t bytesToWrite() = 0;
    /// Nothing is waiting: blocks until bytes arrive or `upTo` has passed, on the clock in use,
    /// the window events running meanwhile when `eventi` (else none runs). A link that cannot
    /// wake a wait (a device that is only polled, most fakes) pauses as a poll does.
    virtual void waitForBytes(std::chrono::milliseconds upTo, bool eventi) {
        (void)upTo;
        (void)eventi;
        platform::PollPause();
    }
};

} // namespace rxlink
