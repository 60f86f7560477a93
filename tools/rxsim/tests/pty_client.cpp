/*
 * Talks raw bytes over a terminal device opened non-blocking, so that poll and a deadline decide
 * how long a wait lasts. open comes first and sets the one descriptor the other calls use.
 * Incoming bytes pass through readOnce, and the three public readers differ only in when their
 * loop stops. A reader that runs out of time returns what it has collected, so callers judge
 * success by the bytes.
 */
#include "tools/rxsim/tests/pty_client.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QThread>

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

namespace rxsim::testing {

bool PtyClient::open(const QString& path) {
    close();
    fd_ = ::open(QFile::encodeName(path).constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (fd_ < 0)
        return false;
    termios settings{};
    if (::tcgetattr(fd_, &settings) != 0) {
        close();
        return false;
    }
    ::cfmakeraw(&settings);
    // CLOCAL ignores the modem status lines, which a pseudo-terminal does not have, and CREAD
    // enables the receiving side.
    settings.c_cflag |= CLOCAL | CREAD;
    ::cfsetispeed(&settings, B115200);
    ::cfsetospeed(&settings, B115200);
    ::tcsetattr(fd_, TCSANOW, &settings);
    ::tcflush(fd_, TCIOFLUSH);
    return true;
}

void PtyClient::close() {
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
}

bool PtyClient::write(QByteArrayView bytes) {
    qsizetype done = 0;
    QDeadlineTimer deadline(5000);
    while (done < bytes.size()) {
        const ssize_t count =
            ::write(fd_, bytes.data() + done, static_cast<size_t>(bytes.size() - done));
        if (count > 0) {
            done += count;
        } else if (count < 0 && errno != EAGAIN && errno != EINTR) {
            return false;
        } else if (deadline.hasExpired()) {
            return false;
        } else {
            // EAGAIN means there is no room for more output. Waiting at most 10 ms lets the other
            // end drain it and still brings the loop back to the 5 s deadline, which covers the
            // whole write.
            pollfd entry{fd_, POLLOUT, 0};
            ::poll(&entry, 1, 10);
        }
    }
    return true;
}

bool PtyClient::writeBytewise(QByteArrayView bytes, int gapMs) {
    for (const char c : bytes) {
        if (!write(QByteArrayView(&c, 1)))
            return false;
        QThread::msleep(static_cast<unsigned long>(gapMs));
    }
    return true;
}

bool PtyClient::readOnce(QByteArray& into, int waitMs) {
    pollfd entry{fd_, POLLIN, 0};
    if (::poll(&entry, 1, waitMs) <= 0)
        return false;
    char buffer[65536];
    const ssize_t count = ::read(fd_, buffer, sizeof buffer);
    if (count <= 0)
        return false;
    into.append(buffer, count);
    return true;
}

QByteArray PtyClient::readUntil(QByteArrayView terminator, int timeoutMs) {
    QByteArray bytes;
    QDeadlineTimer deadline(timeoutMs);
    // One read takes up to 65536 waiting bytes, so the result can run on past the terminator.
    // Callers that need it to be last check endsWith.
    while (!bytes.contains(terminator) && !deadline.hasExpired())
        readOnce(bytes, static_cast<int>(qMax<qint64>(1, deadline.remainingTime())));
    return bytes;
}

QByteArray PtyClient::readFor(int ms) {
    QByteArray bytes;
    QDeadlineTimer deadline(ms);
    while (!deadline.hasExpired())
        readOnce(bytes, static_cast<int>(qMax<qint64>(1, deadline.remainingTime())));
    return bytes;
}

QByteArray PtyClient::readAtLeast(qsizetype count, int timeoutMs) {
    QByteArray bytes;
    QDeadlineTimer deadline(timeoutMs);
    while (bytes.size() < count && !deadline.hasExpired())
        readOnce(bytes, static_cast<int>(qMax<qint64>(1, deadline.remainingTime())));
    return bytes;
}

} // namespace rxsim::testing
