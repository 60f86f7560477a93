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

    // QSaveFile writes a temporary file beside the target, keeps the target's permissions,
    // syncs it and renames it over the target only on commit.
    QSaveFile file(path);
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (file.write(record) != record.size() || file.write(tail) != tail.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

} // namespace platform
