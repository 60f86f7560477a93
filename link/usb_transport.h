#pragma once

// The USB link: an FTDI device opened by its description through libftdi, 115200 baud, 8 data
// bits, no parity, 1 stop bit, transfers of 320 bytes in and 4096 out.

#include "link/transport_backend.h"

#include <QString>
#include <optional>

struct ftdi_context;

namespace rxlink {

class UsbTransport : public TransportBackend {
public:
    /// Received bytes held before polls stop taking more from the device (as the serial port).
    static constexpr int32_t kMaxByteInCoda = 1 << 20;

    ~UsbTransport() override;

    /// Whether the library can be used at all: a libftdi context (and libusb under it) can be
    /// made. This stands for the driver library's presence on the original platform.
    static bool LibreriaUsabile();
    /// Tests only: what LibreriaUsabile answers (empty: ask the library).
    static void setLibraryUsableForTests(std::optional<bool> usable);

    /// The description the next open looks for (exact match).
    void setDescrizione(const QString& descrizione) { descrizione_ = descrizione; }

    bool open(bool mostraMessaggi) override;
    void close() override;
    bool write(const QByteArray& bytes) override;
    /// libftdi has no queue query: a poll reads what the device has into our own queue, and the
    /// count is that queue's length.
    int32_t bytesAvailable() override;
    QByteArray read(int32_t n) override;
    void purge() override;
    int32_t bytesToWrite() override { return 0; }

private:
    ftdi_context* ctx_ = nullptr;
    bool open_ = false;
    QString descrizione_;
    QByteArray inCoda_;
};

} // namespace rxlink
