#include "platform/atomic_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace platform {

bool ReplaceRecordFile(const QString& path, const QByteArray& record) {
    const QFileInfo info(path);
    if (!info.absoluteDir().exists() || info.isDir())
        return false;

    QByteArray tail;
    if (info.exists()) {
        QFile existing(path);
        // An existing file we cannot read would lose its tail: leave it as it is.
        if (!existing.open(QIODevice::ReadOnly))
            return false;
        if (existing.size() > record.size()) {
            if (!existing.seek(record.size()))
                return false;
            tail = existing.readAll();
            if (tail.size() != existing.size() - record.size())
                return false;
        }
    }

    return WriteWholeFile(path, record + tail);
}

bool WriteWholeFile(const QString& path, const QByteArray& bytes, QString* error) {
    // QSaveFile writes a temporary file beside the target, keeps the target's permissions,
    // syncs it and renames it over the target only on commit. Buffered, a short write at commit
    // would go unnoticed.
    QSaveFile file(path);
    file.setDirectWriteFallback(false);
    const bool whole = file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) &&
                       file.write(bytes) == bytes.size();
    if (whole && file.commit())
        return true;
    if (error)
        *error = file.errorString().isEmpty() ? QStringLiteral("the disk took only part of it")
                                              : file.errorString();
    file.cancelWriting();
    return false;
}

} // namespace platform
