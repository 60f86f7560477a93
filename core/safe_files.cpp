#include "core/safe_files.h"

#include <QDir>
#include <QFile>

namespace core {

void CreaDirSenzaErrori(const QString& folder) {
    if (!folder.isEmpty()) {
        QDir().mkpath(folder);
    }
}

void CancellaDirSenzaErrori(const AreaRimozione& area, const QString& folder) {
    RimuoviCartellaVuotaInArea(area, folder);
}

void CancellaFileSenzaErrori(const AreaRimozione& area, const QString& folder,
                             const platform::NamePattern& pattern) {
    SvuotaCartellaInArea(area, folder, pattern);
}

void CancellaFileSenzaErrori(const AreaRimozione& area, const QString& path) {
    RimuoviFileInArea(area, path);
}

void CancellaDirSenzaErrori(const QString& folder) {
    if (!folder.isEmpty()) {
        QDir().rmdir(folder);
    }
}

void CancellaFileSenzaErrori(const QString& folder, const platform::NamePattern& pattern) {
    for (const QString& name : platform::ListFiles(folder, pattern)) {
        const QString path = platform::ChildPath(folder, name);
        if (!path.isEmpty()) {
            QFile::remove(path);
        }
    }
}

void CancellaFileSenzaErrori(const QString& path) {
    if (!path.isEmpty()) {
        QFile::remove(path); // never a folder: removing a file does not remove folders
    }
}

} // namespace core
