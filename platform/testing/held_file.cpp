/*
 * Locks a file from a forked child, since a process's own record locks never conflict with its own
 * requests. The child reports through a pipe whether it got the lock, then sleeps until the
 * destructor kills it.
 */
#include "platform/testing/held_file.h"

#include <QFile>
#include <csignal>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

namespace platform::testing {

HeldFile::HeldFile(const QString& path, Kind kind) {
    int ready[2];
    if (::pipe(ready) != 0)
        return;
    // The child only makes system calls.
    const QByteArray name = QFile::encodeName(path);
    pid_ = ::fork();
    if (pid_ == 0) {
        const int fd = ::open(name.constData(), O_RDWR);
        // Start and length stay zero, which for fcntl means the whole file, however far it grows.
        struct flock lock {};
        lock.l_type = F_WRLCK;
        lock.l_whence = SEEK_SET;
        const bool locked = fd >= 0 && (kind == WholeFileLock ? ::flock(fd, LOCK_EX) == 0
                                                              : ::fcntl(fd, F_SETLK, &lock) == 0);
        const char answer = locked ? '1' : '0';
        (void)!::write(ready[1], &answer, 1);
        // Leaving would close the descriptor and release the lock.
        for (;;)
            ::pause();
    }
    ::close(ready[1]);
    // Stays '0' when the child dies before it answers.
    char answer = '0';
    held_ = pid_ > 0 && ::read(ready[0], &answer, 1) == 1 && answer == '1';
    ::close(ready[0]);
}

HeldFile::~HeldFile() {
    // Without this test a failed fork would make kill(-1), which signals every process it may.
    if (pid_ > 0) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }
}

} // namespace platform::testing
