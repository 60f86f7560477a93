/*
 * Passes each removal to its guarded counterpart in the caller's area and drops the result;
 * creating a folder goes straight to QDir, takes no area and skips an empty name.
 */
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

} // namespace core
