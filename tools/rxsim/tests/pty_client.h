#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace rxsim::testing {

/// The program's end of the pseudo-terminal, with nothing but POSIX and termios: the tests
/// check rxsim's bytes without any of the program's link code.
class PtyClient {
public:
    PtyClient() = default;
    ~PtyClient() { close(); }
    PtyClient(const PtyClient&) = delete;
    PtyClient& operator=(const PtyClient&) = delete;

    /// Opens the device raw, 8N1, 115200 baud, and drops what was waiting in it.
    bool open(const QString& path);
    void close();
    bool isOpen() const { return fd_ >= 0; }

    bool write(QByteArrayView bytes);
    /// One byte per write, `gapMs` apart.
    bool writeBytewise(QByteArrayView bytes, int gapMs);

    /// Everything that arrives until `terminator` has come or `timeoutMs` has passed.
    QByteArray readUntil(QByteArrayView terminator, int timeoutMs);
    /// Everything that arrives within `ms`.
    QByteArray readFor(int ms);
    /// Reads until `count` bytes have come or `timeoutMs` has passed.
    QByteArray readAtLeast(qsizetype count, int timeoutMs);

private:
    /// Appends what one poll of at most `waitMs` brings; false when nothing came.
    bool readOnce(QByteArray& into, int waitMs);

    int fd_ = -1;
};

} // namespace rxsim::testing
