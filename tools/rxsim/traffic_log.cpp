/*
 * Writes tagged, escaped lines to a file it owns or to stderr; one ownership flag decides whether
 * clearing and closing touch the stream.
 */
#include "tools/rxsim/traffic_log.h"

#include "tools/rxsim/wire_text.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace rxsim {

bool TrafficLog::open(const QString& path, QString* error) {
    if (path.isEmpty())
        return true;
    std::FILE* file = std::fopen(QFile::encodeName(path).constData(), "w");
    if (file == nullptr) {
        *error = path + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    file_ = file;
    ownsFile_ = true;
    return true;
}

TrafficLog::~TrafficLog() {
    if (ownsFile_)
        std::fclose(file_);
}

void TrafficLog::clear() {
    if (!ownsFile_)
        return;
    std::fflush(file_);
    // Truncating leaves the stream position where it was; without the rewind the next line would
    // land beyond a gap of zero bytes.
    if (::ftruncate(::fileno(file_), 0) == 0)
        std::rewind(file_);
}

void TrafficLog::line(const char* tag, QByteArrayView bytes) {
    const QByteArray text = tag + escapeBytes(bytes) + '\n';
    std::fwrite(text.constData(), 1, static_cast<size_t>(text.size()), file_);
    std::fflush(file_);
}

} // namespace rxsim
