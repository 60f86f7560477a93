/*
 * Decides what counts as a measure folder, for copying, importing and deleting. Files are judged
 * by name through `fileDiMisura`, which the check and the deletion share, so both agree on what
 * belongs to a measure. `SoloFileDiMisura` changes nothing and `CancellaFileDiMisura` does not
 * call it, so a caller that wants only pure measure folders touched must ask first. The remaining
 * functions read the disk afresh on each call and keep no state.
 */
#include "archive/exchange/import_export/measure_copy.h"

#include "core/globals.h"
#include "core/safe_files.h"
#include "platform/file_names.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace archive {

namespace {

QString figlio(const QString& cartella, const QString& nome) {
    return platform::ChildPath(cartella, nome);
}

bool risultato(const QString& nome) {
    // "Sweep.rs3" becomes "SWEEP.RS3": the last character is a digit and the three from position 5
    // are ".RS", so it passes.
    const QString n = nome.toUpper();
    return n.size() >= 4 && n.at(n.size() - 1).isDigit() && n.mid(n.size() - 4, 3) == ".RS";
}

bool estensione(const QString& nome, const char* est) {
    return nome.toUpper().endsWith(QLatin1Char('.') + QLatin1String(est));
}

/// The kinds a folder of the other place may hold to be deleted, by sub-folder ("" the
/// folder itself).
bool fileDiMisura(const QString& sotto, const QString& nome) {
    if (sotto.isEmpty())
        return estensione(nome, "ZEH") || risultato(nome) ||
               nome.compare(QLatin1String("Test Comment.TXT"), Qt::CaseInsensitive) == 0;
    if (sotto == QLatin1String("Sub_Measure"))
        return risultato(nome);
    // Any sub-folder name other than the two tested by name falls to VSL, so a new entry in
    // `SottocartelleMisura` needs its own case here.
    return estensione(nome, sotto == QLatin1String("Factors") ? "VSC" : "VSL");
}

// Hidden and system entries are listed too; without them a folder holding, say, a dangling link
// could pass as pure.
const QDir::Filters Tutto = QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System;

} // namespace

bool SoloFileDiMisura(const QString& cartella) {
    if (QFileInfo(cartella).isSymLink())
        return false;
    for (const QFileInfo& voce : QDir(cartella).entryInfoList(Tutto)) {
        if (voce.isSymLink())
            return false;
        if (voce.isDir()) {
            // The comparison is case-sensitive: "factors" is a foreign folder and fails the check.
            if (!SottocartelleMisura.contains(voce.fileName()))
                return false;
            for (const QFileInfo& f : QDir(voce.filePath()).entryInfoList(Tutto))
                if (f.isSymLink() || !f.isFile() || !fileDiMisura(voce.fileName(), f.fileName()))
                    return false;
        } else if (!voce.isFile() || !fileDiMisura({}, voce.fileName())) {
            return false;
        }
    }
    return true;
}

// Each file's kind is tested again here, so foreign files stay; `cartella` itself is not removed.
void CancellaFileDiMisura(const core::AreaRimozione& area, const QString& cartella) {
    for (const QString& nome : QDir(cartella).entryList(QDir::Files | QDir::Hidden))
        if (fileDiMisura({}, nome))
            core::CancellaFileSenzaErrori(area, figlio(cartella, nome));
    for (const QString& sotto : SottocartelleMisura) {
        const QString s = figlio(cartella, sotto);
        for (const QString& nome : QDir(s).entryList(QDir::Files | QDir::Hidden))
            if (fileDiMisura(sotto, nome))
                core::CancellaFileSenzaErrori(area, figlio(s, nome));
        core::CancellaDirSenzaErrori(area, s);
    }
}

QStringList FileOrdinari(const QString& cartella) {
    if (cartella.isEmpty() || QFileInfo(cartella).isSymLink())
        return {};
    return QDir(cartella).entryList(QDir::Files | QDir::NoSymLinks, QDir::Name);
}

bool DestinazioneEsistente(const QString& cartella) {
    const QFileInfo info(cartella);
    return info.isDir() &&
           !QDir(cartella).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty();
}

bool DentroArchivio(const QString& percorso) {
    const QString archivio =
        QFileInfo(core::g::DirBase + QStringLiteral("Sweep")).canonicalFilePath();
    const QString p = QFileInfo(percorso).canonicalFilePath();
    if (archivio.isEmpty() || p.isEmpty())
        return false;
    // The added "/" keeps a neighbour out: with the archive at /d/Sweep, /d/Sweep2/M1 does not
    // match but /d/Sweep/M1 does.
    return p == archivio || p.startsWith(archivio + QLatin1Char('/'));
}

bool HeaderDellaCartella(const QString& cartella, const QString& nome) {
    const QStringList header =
        platform::ListFiles(cartella, platform::NamePattern::wild(QStringLiteral("*.ZEH")));
    // Only the first name listed counts; a matching header further down does not rescue the
    // folder.
    if (header.isEmpty() || !header.constFirst().endsWith(QLatin1String("ZEH")))
        return false;
    return header.constFirst().compare(nome + QStringLiteral(".ZEH"), Qt::CaseInsensitive) == 0;
}

} // namespace archive
