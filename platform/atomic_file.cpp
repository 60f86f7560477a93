/*
 * Replaces files by building the new content in a temporary and moving it over the target. A
 * WholeFile goes through open, any number of writes and commit, and commit picks a link or a
 * rename depending on whether the temporary has a name. A failing step goes through fail, which
 * records the fault, removes the temporary and closes the descriptors, so later writes and commits
 * return false. WriteWholeFile runs that sequence once, and ReplaceRecordFile first adds the old
 * file's tail to the record.
 */
#include "platform/atomic_file.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

/// Tries at a fresh random name before a crowded folder counts as full of names.
constexpr int NameAttempts = 64;

QString& temporaryFolder() {
    static QString folder;
    return folder;
}

/// The bits a new file gets under the process's umask.
mode_t NewFileMode() {
    // The umask can only be read by setting it, so it is set to 0 and put back at once, and the
    // static does this a single time. A umask of 022 gives 0644.
    static const mode_t mode = [] {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        return mode_t(0666 & ~mask);
    }();
    return mode;
}

QByteArray RandomName() {
    return QByteArray::number(QRandomGenerator::global()->generate64(), 16).rightJustified(16, '0');
}

int OpenFolder(const QString& path, int extraFlags = 0) {
    return ::open(QFile::encodeName(path).constData(),
                  O_PATH | O_DIRECTORY | O_CLOEXEC | extraFlags);
}

/// A new file prefix + random + suffix in the folder, created exclusively: never a file that
/// was there. The name is given back.
int CreateExclusive(int folderFd, const QByteArray& prefix, const QByteArray& suffix,
                    QByteArray& name) {
    // Only a name clash is worth another try; any other error goes back at once. On failure the
    // name still holds the last one tried, so callers clear it.
    for (int i = 0; i < NameAttempts; ++i) {
        name = prefix + RandomName() + suffix;
        const int fd = ::openat(folderFd, name.constData(),
                                O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    errno = EEXIST;
    return -1;
}

/// Another program holds the file: a record lock or a whole-file lock on it. A viewer that
/// merely reads it takes none, and a rename never disturbs it.
bool HeldByAnotherProgram(int folderFd, const QByteArray& name) {
    // O_NONBLOCK keeps the open from waiting on a FIFO. A file that is missing or cannot be opened
    // counts as not held.
    const int fd = ::openat(folderFd, name.constData(),
                            O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return false;
    bool held = false;
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
        struct flock lock {};
        // Asking about a write lock reveals shared locks as well as exclusive ones, and the zero
        // start and length cover the whole file. F_GETLK changes l_type to F_UNLCK when nothing
        // stands in the way.
        lock.l_type = F_WRLCK;
        lock.l_whence = SEEK_SET;
        held = ::fcntl(fd, F_GETLK, &lock) == 0 && lock.l_type != F_UNLCK;
        if (!held) {
            // flock has no query, so the lock is taken without waiting and released at once;
            // EWOULDBLOCK means someone else has it.
            if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
                ::flock(fd, LOCK_UN);
            else
                held = errno == EWOULDBLOCK;
        }
    }
    ::close(fd);
    return held;
}

/// Writes every byte; a full disk first writes short, then fails.
int WriteAll(int fd, const char* data, qsizetype size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size_t(size));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return errno;
        // A return of 0 sets no errno and could repeat forever, so it is reported as a full disk.
        if (n == 0)
            return ENOSPC;
        data += n;
        size -= n;
    }
    return 0;
}

int CopyContent(int from, int to) {
    char buffer[64 * 1024];
    // Reads by its own offset because the source's file position stands at the end after the
    // writes that filled it.
    for (off_t at = 0;;) {
        const ssize_t n = ::pread(from, buffer, sizeof buffer, at);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return errno;
        if (n == 0)
            return 0;
        if (const int error = WriteAll(to, buffer, n))
            return error;
        at += n;
    }
}

} // namespace

bool WriteResult::diskFull() const {
    return error == ENOSPC || error == EDQUOT;
}

QString WriteResult::cause() const {
    // Tested first because a held file carries error 0 and would otherwise give an empty cause.
    if (fault == Fault::HeldOpen)
        return QStringLiteral("Is already open");
    if (diskFull())
        return QStringLiteral("Disk full");
    return error != 0 ? QString::fromLocal8Bit(std::strerror(error)) : QString();
}

QString WriteFailureText(const QString& path, const WriteResult& result, const QString& head) {
    if (result.fault == WriteResult::Fault::HeldOpen)
        return path + QChar('\r') + QStringLiteral("Is already open");
    QString text = head + path;
    if (const QString cause = result.cause(); !cause.isEmpty())
        text += QChar('\r') + cause;
    return text;
}

void SetTemporaryFolder(const QString& folder) {
    temporaryFolder() = folder;
}

QString TemporaryFolder() {
    return temporaryFolder();
}

WholeFile::WholeFile(QString target) : target_(std::move(target)) {}

WholeFile::~WholeFile() {
    discard();
}

bool WholeFile::open() {
    if (isOpen())
        return true;
    result_ = {};
    const QFileInfo info(target_);
    name_ = QFile::encodeName(info.fileName());
    if (name_.isEmpty())
        return fail(WriteResult::Fault::Open, EISDIR);
    folderFd_ = OpenFolder(info.absolutePath());
    if (folderFd_ < 0)
        return fail(WriteResult::Fault::Open, errno);
    struct stat st {};
    // Looks at the name itself: a link to a folder passes, since the rename replaces the link.
    if (::fstatat(folderFd_, name_.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0 &&
        S_ISDIR(st.st_mode))
        return fail(WriteResult::Fault::Open, EISDIR);
    if (HeldByAnotherProgram(folderFd_, name_))
        return fail(WriteResult::Fault::HeldOpen, 0);

    // The private folder serves when a rename can take its file to the target.
    if (const QString folder = TemporaryFolder(); !folder.isEmpty()) {
        const int privateFd = OpenFolder(folder, O_NOFOLLOW);
        struct stat mine {};
        struct stat theirs {};
        if (privateFd >= 0 && ::fstat(privateFd, &mine) == 0 && ::fstat(folderFd_, &theirs) == 0 &&
            mine.st_dev == theirs.st_dev) {
            fd_ = CreateExclusive(privateFd, {}, ".part", temporaryName_);
            if (fd_ >= 0) {
                temporaryDirFd_ = privateFd;
                inPrivateFolder_ = true;
                return true;
            }
            // A failure here only falls through to the target's own folder; the name must be empty
            // because that marks an unnamed temporary.
            temporaryName_.clear();
        }
        if (privateFd >= 0)
            ::close(privateFd);
    }
    return openBeside();
}

bool WholeFile::openBeside() {
    fd_ = ::openat(folderFd_, ".", O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (fd_ >= 0)
        return true;
    // A file system without unnamed files (EOPNOTSUPP; EISDIR from kernels that predate them).
    if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)
        return fail(WriteResult::Fault::Open, errno);
    fd_ = CreateExclusive(folderFd_, '.' + name_ + '.', {}, temporaryName_);
    if (fd_ < 0) {
        temporaryName_.clear();
        return fail(WriteResult::Fault::Open, errno);
    }
    // A descriptor of its own, so that closeAll can close both without closing one twice.
    temporaryDirFd_ = ::dup(folderFd_);
    if (temporaryDirFd_ < 0)
        return fail(WriteResult::Fault::Open, errno);
    return true;
}

bool WholeFile::write(QByteArrayView bytes) {
    if (!isOpen())
        return false;
    if (const int error = WriteAll(fd_, bytes.data(), bytes.size()))
        return fail(WriteResult::Fault::Write, error);
    return true;
}

bool WholeFile::commit(const QDateTime& modified) {
    if (!isOpen())
        return false;
    // Seals the content, gives it the bits of the file it replaces and puts it in place;
    // twice only when the private folder's rename found another file system.
    for (;;) {
        // The content must be on the disk before its name appears, or a crash could leave the
        // target pointing at missing data.
        if (::fdatasync(fd_) != 0)
            return fail(WriteResult::Fault::Write, errno);
        struct stat old {};
        // The temporary was created with 0600, so it needs its bits set in either case; a target
        // that is a link or missing counts as new.
        const mode_t mode =
            ::fstatat(folderFd_, name_.constData(), &old, AT_SYMLINK_NOFOLLOW) == 0 &&
                    S_ISREG(old.st_mode)
                ? mode_t(old.st_mode & 07777)
                : NewFileMode();
        if (::fchmod(fd_, mode) != 0)
            return fail(WriteResult::Fault::Write, errno);
        if (modified.isValid()) {
            const qint64 ms = modified.toMSecsSinceEpoch();
            // The access time is left alone; 1500 ms becomes 1 s and 500000000 ns.
            timespec times[2] = {{0, UTIME_OMIT}, {time_t(ms / 1000), long(ms % 1000) * 1000000}};
            if (::futimens(fd_, times) != 0)
                return fail(WriteResult::Fault::Write, errno);
        }
        if (temporaryName_.isEmpty())
            return placeUnnamed();
        if (::renameat(temporaryDirFd_, temporaryName_.constData(), folderFd_, name_.constData()) ==
            0) {
            temporaryName_.clear();
            closeAll();
            return true;
        }
        // Two mounts of one file system (a bind mount) share the device but refuse the rename.
        const int error = errno;
        if (error != EXDEV || !inPrivateFolder_)
            return fail(WriteResult::Fault::Write, error);
        // The new temporary needs its own sync, bits and time, so the loop runs again. moveBeside
        // has cleared inPrivateFolder_, so a second EXDEV ends in a fault.
        if (!moveBeside())
            return false;
    }
}

bool WholeFile::placeUnnamed() {
    // linkat gives the unnamed file a name through its /proc entry, with AT_SYMLINK_FOLLOW to
    // reach the file rather than the entry. It never replaces an existing name, so this first link
    // succeeds only for a new target.
    const QByteArray self = "/proc/self/fd/" + QByteArray::number(fd_);
    if (::linkat(AT_FDCWD, self.constData(), folderFd_, name_.constData(), AT_SYMLINK_FOLLOW) ==
        0) {
        closeAll();
        return true;
    }
    if (errno != EEXIST)
        return fail(WriteResult::Fault::Write, errno);
    // An existing target: linked in under a hidden name of its own, then renamed over it.
    QByteArray hidden;
    for (int i = 0;; ++i) {
        hidden = '.' + name_ + '.' + RandomName();
        if (::linkat(AT_FDCWD, self.constData(), folderFd_, hidden.constData(),
                     AT_SYMLINK_FOLLOW) == 0)
            break;
        if (errno != EEXIST || i == NameAttempts)
            return fail(WriteResult::Fault::Write, errno);
    }
    if (::renameat(folderFd_, hidden.constData(), folderFd_, name_.constData()) != 0) {
        const int error = errno;
        ::unlinkat(folderFd_, hidden.constData(), 0);
        return fail(WriteResult::Fault::Write, error);
    }
    closeAll();
    return true;
}

bool WholeFile::moveBeside() {
    // The old temporary moves into locals first: openBeside stores the new one in the fields, and
    // on failure its discard would otherwise delete and close the old one, which is done below.
    const int from = fd_;
    const int fromFolder = temporaryDirFd_;
    const QByteArray fromName = temporaryName_;
    fd_ = -1;
    temporaryDirFd_ = -1;
    temporaryName_.clear();
    inPrivateFolder_ = false;
    const bool opened = openBeside();
    const int error = opened ? CopyContent(from, fd_) : 0;
    ::unlinkat(fromFolder, fromName.constData(), 0);
    ::close(from);
    ::close(fromFolder);
    if (!opened)
        return false;
    return error == 0 || fail(WriteResult::Fault::Write, error);
}

void WholeFile::discard() {
    // The unlink comes before closeAll because it needs the folder's descriptor. An unnamed
    // temporary has nothing to remove and vanishes when its descriptor is closed.
    if (fd_ >= 0 && !temporaryName_.isEmpty())
        ::unlinkat(temporaryDirFd_, temporaryName_.constData(), 0);
    temporaryName_.clear();
    closeAll();
}

void WholeFile::closeAll() {
    for (int* fd : {&fd_, &temporaryDirFd_, &folderFd_}) {
        if (*fd >= 0)
            ::close(*fd);
        *fd = -1;
    }
    inPrivateFolder_ = false;
}

bool WholeFile::fail(WriteResult::Fault fault, int error) {
    // The first fault is kept; a later one does not overwrite it.
    if (result_)
        result_ = {fault, error};
    discard();
    return false;
}

WriteResult WriteWholeFile(const QString& path, QByteArrayView bytes) {
    WholeFile file(path);
    if (file.open() && file.write(bytes))
        file.commit();
    return file.result();
}

// With a record of 100 bytes over a file of 250, bytes 100 to 249 are appended to the record
// before the whole is written. A file no longer than the record adds nothing.
WriteResult ReplaceRecordFile(const QString& path, const QByteArray& record) {
    QByteArray whole = record;
    const int fd =
        ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd >= 0) {
        // An existing file we cannot read would lose its tail: leave it as it is.
        struct stat st {};
        int error = ::fstat(fd, &st) != 0 ? errno : S_ISDIR(st.st_mode) ? EISDIR : 0;
        for (off_t at = record.size(); error == 0 && at < st.st_size;) {
            char buffer[16 * 1024];
            const ssize_t n = ::pread(fd, buffer, sizeof buffer, at);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0) {
                // A read of 0 means the file ended sooner than its size said: what was read so far
                // is kept as the tail.
                error = n < 0 ? errno : 0;
                break;
            }
            whole.append(buffer, n);
            at += n;
        }
        ::close(fd);
        if (error != 0)
            return {WriteResult::Fault::Open, error};
    } else if (errno != ENOENT) {
        return {WriteResult::Fault::Open, errno};
    }
    return WriteWholeFile(path, whole);
}

} // namespace platform
