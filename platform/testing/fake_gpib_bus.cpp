/*
 * Acts as a GPIB bus in memory, so that code talking to instruments can be tested without
 * hardware. Opening an address hands out a descriptor; the other calls look the descriptor up,
 * then the device at the address it now points to. Each bus call is logged before it is judged, so
 * failed calls show in the log too. Each also leaves its outcome in one shared status, which holds
 * only until the next bus call.
 */
#include "platform/testing/fake_gpib_bus.h"

namespace platform::testing {

namespace {

constexpr int DescriptorBase = 100;

} // namespace

FakeGpibBus::Device* FakeGpibBus::addressed(int ud) {
    const auto at = addressOf_.find(ud);
    if (at == addressOf_.end())
        return nullptr;
    // The device is looked up afresh each time, so a descriptor whose device was removed yields
    // null, like an unknown one.
    const auto device = devices_.find(*at);
    return device == devices_.end() ? nullptr : &*device;
}

int FakeGpibBus::dev(int, int pad, int, int, int, int) {
    calls.append({"dev", 0, pad, {}});
    if (!devices_.contains(pad)) {
        status_ = GpibErr;
        return -1;
    }
    // Address 5 gives 105, and opening it again gives 105 again.
    const int ud = DescriptorBase + pad;
    addressOf_[ud] = pad;
    status_ = GpibCmpl;
    return ud;
}

void FakeGpibBus::pad(int ud, int pad) {
    calls.append({"pad", ud, pad, {}});
    if (addressOf_.contains(ud)) {
        // The descriptor keeps its number: after pad(105, 7), 105 talks to address 7. No device
        // need be there; the next transfer shows that.
        addressOf_[ud] = pad;
        status_ = GpibCmpl;
    } else {
        status_ = GpibErr;
    }
}

void FakeGpibBus::wrt(int ud, const QByteArray& bytes) {
    calls.append({"wrt", ud, 0, bytes});
    if (addressed(ud) == nullptr) {
        status_ = GpibErr;
        return;
    }
    writes.append({addressOf_.value(ud), bytes});
    status_ = GpibCmpl | GpibEnd;
}

QByteArray FakeGpibBus::rd(int ud, int count) {
    calls.append({"rd", ud, count, {}});
    Device* device = addressed(ud);
    // Failures to come go first and leave the replies queued.
    if (device == nullptr || device->failingReads > 0 || device->replies.empty()) {
        if (device != nullptr && device->failingReads > 0)
            --device->failingReads;
        status_ = GpibErr | GpibTimo;
        return {};
    }
    // What exceeds count is lost: "ABCDE" read with count 3 gives "ABC", and the next read gets
    // the next reply.
    QByteArray reply = device->replies.front().left(count);
    device->replies.pop_front();
    status_ = GpibCmpl | GpibEnd;
    return reply;
}

uint8_t FakeGpibBus::rsp(int ud) {
    calls.append({"rsp", ud, 0, {}});
    Device* device = addressed(ud);
    if (device == nullptr) {
        status_ = GpibErr;
        return 0;
    }
    status_ = GpibCmpl;
    if (device->pollBytes.empty())
        return 0;
    const uint8_t byte = device->pollBytes.front();
    device->pollBytes.pop_front();
    return byte;
}

int FakeGpibBus::callsNamed(const QByteArray& name) const {
    int n = 0;
    for (const Call& call : calls)
        n += call.name == name ? 1 : 0;
    return n;
}

} // namespace platform::testing
