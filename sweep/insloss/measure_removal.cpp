/*
 * Removes one measure folder in explicit steps instead of a recursive delete. Both paths are
 * resolved and compared before the first file goes, then the known sub-folders are emptied and
 * removed, and the measure folder comes last.
 */
#include "sweep/insloss/measure_removal.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace sweep {

namespace {

/// The files of exactly this folder, not of its sub-folders.
void CancellaFileCartella(const QString& cartella) {
    const QDir dir(cartella);
    for (const QString& nome : dir.entryList(QDir::Files | QDir::Hidden | QDir::System))
        QFile::remove(dir.filePath(nome));
}

} // namespace

bool CancellaCartellaMisura(const QString& cartellaSweep, const QString& cartellaMisura) {
    // The canonical path has links and ".." resolved and is empty when nothing exists there, so
    // the test below compares real locations.
    const QString radice = QFileInfo(cartellaSweep).canonicalFilePath();
    const QFileInfo misura(cartellaSweep + cartellaMisura);
    const QString percorso = misura.canonicalFilePath();
    // The added slash keeps a sibling such as "Sweep2" from passing as a folder below "Sweep", and
    // rules out the Sweep folder itself.
    if (radice.isEmpty() || percorso.isEmpty() || !misura.isDir() ||
        !percorso.startsWith(radice + QLatin1Char('/'))) {
        qWarning() << "Measure folder not removed, not a folder below" << cartellaSweep << ":"
                   << cartellaMisura;
        return false;
    }
    QDir dir(percorso);
    for (const char* sotto : {"Sub_Measure", "Limits", "Factors"}) {
        const QFileInfo info(dir.filePath(QLatin1String(sotto)));
        if (!info.isDir() || info.isSymLink())
            continue;
        CancellaFileCartella(info.filePath());
        dir.rmdir(QLatin1String(sotto));
    }
    CancellaFileCartella(percorso);
    // rmdir removes only an empty folder, so one still holding some other sub-folder stays, and
    // the result is true all the same.
    QDir().rmdir(percorso);
    return true;
}

} // namespace sweep
