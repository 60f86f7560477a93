/*
 * Drives an FTDI device through libftdi and keeps received bytes in a queue of its own. `open`
 * finds the device whose description equals the one set beforehand, then configures it. Data comes
 * in only through bytesAvailable, which moves it from the device to inCoda_; `read` just takes
 * from that queue, so a caller must poll before reading.
 */
#include "link/usb_transport.h"

#include "platform/win1252.h"

#include <ftdi.h>

namespace rxlink {

namespace {

constexpr int kBaud = 115200;
constexpr unsigned kInTransfer = 320;
// Also the size of the buffer one poll reads into.
constexpr unsigned kOutTransfer = 4096;
// A poll must not wait for data: the chip answers every latency period, with or without data,
// so a short latency keeps each poll to a few milliseconds; the time-out only bounds a stuck
// transfer.
constexpr unsigned char kLatencyMs = 2;
constexpr int kReadTimeoutMs = 50;
constexpr int kWriteTimeoutMs = 1000;

std::optional<bool> libraryUsableForTests;

} // namespace

void UsbTransport::setLibraryUsableForTests(std::optional<bool> usable) {
    libraryUsableForTests = usable;
}

UsbTransport::~UsbTransport() {
    close();
}

bool UsbTransport::LibreriaUsabile() {
    if (libraryUsableForTests)
        return *libraryUsableForTests;
    ftdi_context* ctx = ftdi_new();
    if (!ctx)
        return false;
    ftdi_free(ctx);
    return true;
}

bool UsbTransport::open(bool) {
    // Releases the context and queue of an earlier open, so reopening neither leaks nor delivers
    // old bytes.
    close();
    ctx_ = ftdi_new();
    if (!ctx_)
        return false;
    ftdi_device_list* list = nullptr;
    libusb_device* found = nullptr;
    if (ftdi_usb_find_all(ctx_, &list, 0, 0) > 0) {
        char description[256];
        // Stops at the first match: of two devices with equal descriptions, the first listed is
        // opened.
        for (ftdi_device_list* d = list; d && !found; d = d->next) {
            description[0] = '\0';
            if (ftdi_usb_get_strings(ctx_, d->dev, nullptr, 0, description, sizeof description,
                                     nullptr, 0) >= 0 &&
                platform::FromAnsi(QByteArray(description)) == descrizione_)
                found = d->dev;
        }
    }
    open_ = found && ftdi_usb_open_dev(ctx_, found) == 0;
    // Freed only after the open attempt, because `found` refers to a device the list holds.
    ftdi_list_free(&list);
    if (!open_)
        return false;
    ctx_->usb_read_timeout = kReadTimeoutMs;
    ctx_->usb_write_timeout = kWriteTimeoutMs;
    if (ftdi_set_baudrate(ctx_, kBaud) != 0 ||
        ftdi_set_line_property(ctx_, BITS_8, STOP_BIT_1, NONE) != 0)
        return false;
    ftdi_read_data_set_chunksize(ctx_, kInTransfer);
    ftdi_write_data_set_chunksize(ctx_, kOutTransfer);
    ftdi_set_latency_timer(ctx_, kLatencyMs);
    return true;
}

void UsbTransport::close() {
    if (ctx_) {
        // The context can exist without an open device, when the search or the open failed; it
        // must be freed in either case.
        if (open_)
            ftdi_usb_close(ctx_);
        ftdi_free(ctx_);
    }
    ctx_ = nullptr;
    open_ = false;
    inCoda_.clear();
}

bool UsbTransport::write(const QByteArray& bytes) {
    if (!open_)
        return false;
    // A short count and a negative error code both differ from the size, so either gives false.
    return ftdi_write_data(ctx_, reinterpret_cast<const unsigned char*>(bytes.constData()),
                           static_cast<int>(bytes.size())) == bytes.size();
}

int32_t UsbTransport::bytesAvailable() {
    if (!open_)
        return 0;
    // Once 1048576 bytes are queued, polls leave further data in the device. The check precedes
    // the read, so the queue can pass the limit by less than one 4096-byte buffer.
    if (inCoda_.size() < kMaxByteInCoda) {
        unsigned char chunk[kOutTransfer];
        const int got = ftdi_read_data(ctx_, chunk, sizeof chunk);
        // The queue is kept on a failed read; its bytes are counted again at the next successful
        // poll.
        if (got < 0)
            return 0;
        inCoda_.append(reinterpret_cast<const char*>(chunk), got);
    }
    return static_cast<int32_t>(inCoda_.size());
}

QByteArray UsbTransport::read(int32_t n) {
    if (!open_ || n <= 0)
        return {};
    QByteArray out = inCoda_.left(n);
    // Removes what was actually taken, which is less than `n` when the queue is shorter.
    inCoda_.remove(0, out.size());
    return out;
}

void UsbTransport::purge() {
    // The local queue is emptied even when the link is closed.
    inCoda_.clear();
    if (open_)
        ftdi_tcioflush(ctx_);
}

} // namespace rxlink
