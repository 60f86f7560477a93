/*
 * Replaces a file by way of a temporary one in the same folder. The caller first gets a name from
 * CreaTemporaneoAccanto, writes the content there, and then calls SostituisciFile, which sets
 * permissions and times and renames. Sharing the folder matters, because rename does not work
 * across file systems.
 */
#include "reports/file_replace.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <QtDebug>
#include <cstdio>
#include <sys/stat.h>

namespace reports {

namespace {

/// The bits a new file gets under the process's umask (read and write for whom it allows).
QFileDevice::Permissions PermessiNuovoFile() {
    // The umask can be read only by setting it, so it is set to 0 and put back at once. A mask of
    // 022 gives 0666 & ~022 = 0644.
    const mode_t maschera = ::umask(0);
    ::umask(maschera);
    const mode_t modo = 0666 & ~maschera;
    QFileDevice::Permissions p;
    const auto bit = [&](mode_t m, QFileDevice::Permission q) {
        if (modo & m)
            p |= q;
    };
    bit(S_IRUSR, QFileDevice::ReadOwner);
    bit(S_IRUSR, QFileDevice::ReadUser);
    bit(S_IWUSR, QFileDevice::WriteOwner);
    bit(S_IWUSR, QFileDevice::WriteUser);
    bit(S_IRGRP, QFileDevice::ReadGroup);
    bit(S_IWGRP, QFileDevice::WriteGroup);
    bit(S_IROTH, QFileDevice::ReadOther);
    bit(S_IWOTH, QFileDevice::WriteOther);
    return p;
}

} // namespace

QString CreaTemporaneoAccanto(const QString& target) {
    const QFileInfo info(target);
    QTemporaryFile file(info.absolutePath() + QStringLiteral("/.") + info.fileName() +
                        QStringLiteral(".XXXXXX"));
    // The file must outlive this object, since the caller gets only its name.
    file.setAutoRemove(false);
    if (!file.open())
        return {};
    return file.fileName();
}

bool SostituisciFile(const QString& temporaneo, const QString& target, bool mantieniOrari) {
    const QFileInfo vecchio(target);
    if (vecchio.exists() && vecchio.isFile()) {
        // QTemporaryFile creates its file for the owner alone; without this step the target would
        // take over those narrow permissions.
        QFile::setPermissions(temporaneo, vecchio.permissions());
        if (mantieniOrari) {
            QFile nuovo(temporaneo);
            if (nuovo.open(QIODevice::ReadWrite)) {
                nuovo.setFileTime(vecchio.lastRead(), QFileDevice::FileAccessTime);
                nuovo.setFileTime(vecchio.lastModified(), QFileDevice::FileModificationTime);
            }
        }
    } else {
        QFile::setPermissions(temporaneo, PermessiNuovoFile());
    }
    // rename(2) replaces the target in one step, which QFile::rename does not.
    if (std::rename(QFile::encodeName(temporaneo).constData(),
                    QFile::encodeName(target).constData()) == 0)
        return true;
    qWarning() << "Cannot replace" << target;
    // The old target is left as it was; only the temporary goes.
    QFile::remove(temporaneo);
    return false;
}

} // namespace reports
