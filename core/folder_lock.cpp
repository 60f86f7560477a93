/*
 * Marks a folder as in use with an exclusive flock and probes the same lock to see whether it is
 * held. The lock lives as long as the holder's descriptor, which a move hands over and the
 * destructor closes.
 */
#include "core/folder_lock.h"

#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#include <utility>

namespace core {

namespace {

int ApriCartella(const QString& cartella) {
    return ::open(QFile::encodeName(cartella).constData(),
                  O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

} // namespace

CartellaTenuta::CartellaTenuta(const QString& cartella) {
    const int fd = ApriCartella(cartella);
    if (fd < 0 || ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Copied before close, which may overwrite errno.
        errore_ = errno;
        if (fd >= 0)
            ::close(fd);
        return;
    }
    fd_ = fd;
}

CartellaTenuta::~CartellaTenuta() {
    if (fd_ >= 0)
        ::close(fd_);
}

CartellaTenuta::CartellaTenuta(CartellaTenuta&& altra) noexcept
    : fd_(std::exchange(altra.fd_, -1)), errore_(altra.errore_) {}

CartellaTenuta& CartellaTenuta::operator=(CartellaTenuta&& altra) noexcept {
    if (this != &altra) {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = std::exchange(altra.fd_, -1);
        errore_ = altra.errore_;
    }
    return *this;
}

bool TenutaDaUnaCopia(const QString& cartella) {
    const int fd = ApriCartella(cartella);
    if (fd < 0)
        return false;
    // Only EWOULDBLOCK means held; other failures answer false. A lock won here goes with the
    // close below.
    const bool tenuta = ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(fd);
    return tenuta;
}

} // namespace core
