#pragma once

// The GPIB bus as the positioner drivers use it: the five calls of the board library they make
// (a device descriptor, its primary address, a write, a read, a serial poll) and the status
// word of the call just made. In the program it is linux-gpib's libgpib, loaded at run time
// when the machine has it, or the positioner emulator's simulated bus when SPECTRANE_GPIB_BUS
// names its socket; tests install their own. Without either there is no bus, and a driver's
// call fails as a call into a missing library does.

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <memory>

namespace platform {

/// Bits of the status word (ibsta) that the callers read.
inline constexpr int GpibErr = 0x8000;
inline constexpr int GpibTimo = 0x4000;
inline constexpr int GpibEnd = 0x2000;
inline constexpr int GpibCmpl = 0x0100;

class GpibBus {
public:
    virtual ~GpibBus() = default;

    /// ibdev: a descriptor for the device at primary address `pad` of board `board`, with the
    /// secondary address, the time-out code (13 is 10 s), EOI on the last byte of a write and
    /// the end-of-string byte; a negative descriptor and ERR in the status when it fails.
    virtual int dev(int board, int pad, int sad, int timeoutCode, int eoi, int eos) = 0;
    /// ibpad: the descriptor talks to primary address `pad` from now on.
    virtual void pad(int ud, int pad) = 0;
    /// ibwrt: the bytes, the last one sent with EOI.
    virtual void wrt(int ud, const QByteArray& bytes) = 0;
    /// ibrd: at most `count` bytes, until the device's END; ERR in the status on a failure or
    /// a time-out.
    virtual QByteArray rd(int ud, int count) = 0;
    /// ibrsp: the serial-poll status byte.
    virtual uint8_t rsp(int ud) = 0;
    /// ibsta of the last call.
    virtual int status() const = 0;
};

/// The bus in use, or null when the machine has none (no library, no simulated bus).
GpibBus* gpibBus();
/// Puts `bus` in use (tests; the caller keeps it alive); null returns to the program's choice.
void setGpibBus(GpibBus* bus);
/// Tests: no bus at all, as on a machine without the library and without a simulated bus.
void setGpibBusMissing();

/// linux-gpib's library `name` ("gpib" is libgpib.so.0), or null when it cannot be loaded or
/// lacks one of the calls.
std::unique_ptr<GpibBus> LoadGpibLibrary(const QString& name);
/// The simulated bus served on the local socket `path` (tools/possim), or null when nothing
/// answers there.
std::unique_ptr<GpibBus> ConnectGpibSocket(const QString& path);

} // namespace platform
