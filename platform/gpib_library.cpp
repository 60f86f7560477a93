// linux-gpib's libgpib, loaded at run time: no build dependency, and a machine without it runs
// the positioners' missing-library path.

#include "platform/gpib_bus.h"

#include <QLibrary>
#include <QtDebug>

namespace platform {

namespace {

using IbDev = int (*)(int, int, int, int, int, int);
using IbPad = int (*)(int, int);
using IbWrt = int (*)(int, const void*, long);
using IbRd = int (*)(int, void*, long);
using IbRsp = int (*)(int, char*);
using ThreadIbsta = int (*)();
using ThreadIbcntl = long (*)();

class LibraryBus : public GpibBus {
public:
    explicit LibraryBus(std::unique_ptr<QLibrary> library) : library_(std::move(library)) {}

    bool resolve() {
        ibdev_ = reinterpret_cast<IbDev>(library_->resolve("ibdev"));
        ibpad_ = reinterpret_cast<IbPad>(library_->resolve("ibpad"));
        ibwrt_ = reinterpret_cast<IbWrt>(library_->resolve("ibwrt"));
        ibrd_ = reinterpret_cast<IbRd>(library_->resolve("ibrd"));
        ibrsp_ = reinterpret_cast<IbRsp>(library_->resolve("ibrsp"));
        threadIbsta_ = reinterpret_cast<ThreadIbsta>(library_->resolve("ThreadIbsta"));
        threadIbcntl_ = reinterpret_cast<ThreadIbcntl>(library_->resolve("ThreadIbcntl"));
        return ibdev_ && ibpad_ && ibwrt_ && ibrd_ && ibrsp_ && threadIbsta_ && threadIbcntl_;
    }

    int dev(int board, int pad, int sad, int timeoutCode, int eoi, int eos) override {
        const int ud = ibdev_(board, pad, sad, timeoutCode, eoi, eos);
        // The thread's status belongs to this call only.
        status_ = threadIbsta_();
        if (ud < 0)
            status_ |= GpibErr;
        return ud;
    }
    void pad(int ud, int pad) override { status_ = ibpad_(ud, pad); }
    void wrt(int ud, const QByteArray& bytes) override {
        status_ = ibwrt_(ud, bytes.constData(), long(bytes.size()));
    }
    QByteArray rd(int ud, int count) override {
        QByteArray buffer(qMax(count, 0), '\0');
        status_ = ibrd_(ud, buffer.data(), long(buffer.size()));
        const long read = threadIbcntl_();
        buffer.truncate(int(qBound(0L, read, long(buffer.size()))));
        return buffer;
    }
    uint8_t rsp(int ud) override {
        char byte[2] = {0, 0};
        status_ = ibrsp_(ud, byte);
        return uint8_t(byte[0]);
    }
    int status() const override { return status_; }

private:
    std::unique_ptr<QLibrary> library_;
    IbDev ibdev_ = nullptr;
    IbPad ibpad_ = nullptr;
    IbWrt ibwrt_ = nullptr;
    IbRd ibrd_ = nullptr;
    IbRsp ibrsp_ = nullptr;
    ThreadIbsta threadIbsta_ = nullptr;
    ThreadIbcntl threadIbcntl_ = nullptr;
    int status_ = 0;
};

} // namespace

std::unique_ptr<GpibBus> LoadGpibLibrary(const QString& name) {
    auto library = std::make_unique<QLibrary>(name, 0);
    if (!library->load())
        return nullptr;
    auto bus = std::make_unique<LibraryBus>(std::move(library));
    if (!bus->resolve()) {
        qWarning() << "The GPIB library" << name << "lacks one of its calls";
        return nullptr;
    }
    return bus;
}

} // namespace platform
