#pragma once

#include "platform/gpib_bus.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <deque>

namespace platform::testing {

/// An in-process GPIB bus for unit tests: devices at primary addresses, each with the replies
/// it will give and failures to come, and a record of every call. A descriptor is the address
/// it was opened for plus 100, so that a test can tell them apart.
class FakeGpibBus : public GpibBus {
public:
    struct Device {
        std::deque<QByteArray> replies;
        /// The next reads that end with ERR (a time-out) before the replies are given.
        int failingReads = 0;
        /// Serial-poll bytes, given in turn; 0 when they run out.
        std::deque<uint8_t> pollBytes;
    };
    struct Call {
        QByteArray name; ///< "dev", "pad", "wrt", "rd", "rsp"
        int ud = 0;
        int value = 0; ///< the address of dev and pad, the count of rd
        QByteArray bytes;
    };

    /// The device at `address`, made present.
    Device& device(int address) { return devices_[address]; }
    void remove(int address) { devices_.remove(address); }

    /// The bytes written, each with the address the descriptor pointed at.
    QList<QPair<int, QByteArray>> writes;
    QList<Call> calls;

    int dev(int board, int pad, int sad, int timeoutCode, int eoi, int eos) override;
    void pad(int ud, int pad) override;
    void wrt(int ud, const QByteArray& bytes) override;
    QByteArray rd(int ud, int count) override;
    uint8_t rsp(int ud) override;
    int status() const override { return status_; }

    int callsNamed(const QByteArray& name) const;

private:
    Device* addressed(int ud);

    QMap<int, Device> devices_;
    QMap<int, int> addressOf_;
    int status_ = 0;
};

} // namespace platform::testing
