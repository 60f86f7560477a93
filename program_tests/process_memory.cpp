/*
 * Finds a started program through /proc, reads its peak memory there, and lowers this process's
 * soft address-space limit while an AddressSpaceLimit lives. ProgramPid supplies the id that
 * PeakResidentBytes takes. The limit must be set before the program starts, because a child
 * inherits it at that moment.
 */
#include "program_tests/process_memory.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace program_tests {

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool Sanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool Sanitized = true;
#else
constexpr bool Sanitized = false;
#endif
#else
constexpr bool Sanitized = false;
#endif

} // namespace

std::optional<int> ProgramPid(const QString& folder) {
    // The cwd link in /proc holds a resolved path, so the folder is resolved too before they are
    // compared.
    const QString cartella = QFileInfo(folder).canonicalFilePath();
    for (const QString& pid : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        const QString proc = QStringLiteral("/proc/") + pid;
        bool numero = false;
        const int id = pid.toInt(&numero);
        if (numero && QFileInfo(proc + "/cwd").symLinkTarget() == cartella &&
            QFileInfo(QFileInfo(proc + "/exe").symLinkTarget()).fileName() ==
                QLatin1String("spectrane"))
            return id;
    }
    return std::nullopt;
}

std::optional<int64_t> PeakResidentBytes(int pid) {
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return std::nullopt;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:")) {
            bool numero = false;
            // "VmHWM:    5120 kB" gives 5120 after the six-character label, returned as 5242880
            // bytes.
            const int64_t kb = line.mid(6).trimmed().split(' ').value(0).toLongLong(&numero);
            if (numero)
                return kb * 1024;
        }
    return std::nullopt;
}

AddressSpaceLimit::AddressSpaceLimit(int64_t bytes) {
    if (Sanitized || getrlimit(RLIMIT_AS, &before_) != 0)
        return;
    rlimit limit = before_;
    limit.rlim_cur = rlim_t(bytes);
    // setrlimit refuses a soft limit above the hard one.
    if (limit.rlim_max != RLIM_INFINITY && limit.rlim_cur > limit.rlim_max)
        limit.rlim_cur = limit.rlim_max;
    applied_ = setrlimit(RLIMIT_AS, &limit) == 0;
}

AddressSpaceLimit::~AddressSpaceLimit() {
    if (applied_)
        setrlimit(RLIMIT_AS, &before_);
}

} // namespace program_tests
