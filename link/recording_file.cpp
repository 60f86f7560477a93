/*
 * Opens the recording so that the folder and file checked are the ones used. The folder is opened
 * first and the file is then reached relative to that descriptor, so renaming or replacing the
 * folder in between has no effect. The descriptor is checked and finally handed to a `QFile`,
 * which closes it.
 */
#include "link/recording_file.h"

#include "core/globals.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace rxlink {

namespace {

constexpr char kNomeFile[] = "PLOT.str";

} // namespace

QString CartellaRegistrazione() {
    return core::g::DirBase + QStringLiteral("TMP");
}

QString PercorsoRegistrazione() {
    return CartellaRegistrazione() + QLatin1Char('/') + QLatin1String(kNomeFile);
}

// Does not create the folder: a missing one gives null. The `QFile` is opened from a descriptor,
// so its `fileName()` stays empty.
std::unique_ptr<QFile> ApriFileRegistrazione(const QString& folder, ModoFileRegistrazione modo) {
    const int dir = ::open(QFile::encodeName(folder).constData(),
                           O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (dir < 0)
        return nullptr;
    // `O_NONBLOCK` keeps the open itself from hanging on a FIFO; it is cleared once the file has
    // proved to be a plain one.
    int fd = -1;
    QIODevice::OpenMode qtMode;
    if (modo == ModoFileRegistrazione::NuovoPerScrittura) {
        ::unlinkat(dir, kNomeFile, 0); // removes a link itself, never what it points to
        fd = ::openat(dir, kNomeFile,
                      O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
        qtMode = QIODevice::WriteOnly;
    } else {
        fd = ::openat(dir, kNomeFile, O_RDONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC,
                      0644);
        qtMode = QIODevice::ReadOnly;
    }
    ::close(dir);
    if (fd < 0)
        return nullptr;
    // Only a plain file: a FIFO or a device planted there would block or misbehave.
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return nullptr;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    auto file = std::make_unique<QFile>();
    // Ownership passes to the `QFile` only when this succeeds, so the failure path closes the
    // descriptor itself.
    if (!file->open(fd, qtMode, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return nullptr;
    }
    return file;
}

} // namespace rxlink
