#include "archive/exchange/import_export/measure_copy.h"

#include "archive/exchange/whole_file.h"
#include "core/globals.h"
#include "core/safe_files.h"
#include "platform/file_names.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace archive {

namespace {

constexpr qint64 Blocco = 1 << 20;

QString figlio(const QString& cartella, const QString& nome) {
    return platform::ChildPath(cartella, nome);
}

bool copiaFile(const QString& da, const QString& a, QString& errore) {
    QFile in(da);
    if (!in.open(QIODevice::ReadOnly)) {
        errore = da + QStringLiteral(": ") + in.errorString();
        return false;
    }
    const QDateTime modifica = QFileInfo(da).lastModified();
    FileIntero out(a);
    if (!out.apri()) {
        errore = a + QStringLiteral(": ") + out.errore();
        return false;
    }
    while (!in.atEnd()) {
        const QByteArray pezzo = in.read(Blocco);
        if (in.error() != QFileDevice::NoError) {
            errore = da + QStringLiteral(": ") + in.errorString();
            return false;
        }
        if (!out.scrivi(pezzo)) {
            errore = a + QStringLiteral(": ") + out.errore();
            return false;
        }
    }
    if (!out.completa(modifica)) {
        errore = a + QStringLiteral(": ") + out.errore();
        return false;
    }
    return true;
}

/// The listed files of `da` into `a`; each source deleted after its copy when moving.
bool copiaFile(const QString& da, const QString& a, const QStringList& nomi, bool muovi,
               QString& errore) {
    for (const QString& nome : nomi) {
        const QString sorgente = figlio(da, nome);
        const QString destinazione = figlio(a, nome);
        if (sorgente.isEmpty() || destinazione.isEmpty())
            continue;
        if (!copiaFile(sorgente, destinazione, errore))
            return false;
        if (muovi)
            core::CancellaFileSenzaErrori(sorgente);
    }
    return true;
}

bool risultato(const QString& nome) {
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
    return estensione(nome, sotto == QLatin1String("Factors") ? "VSC" : "VSL");
}

const QDir::Filters Tutto = QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System;

} // namespace

bool SoloFileDiMisura(const QString& cartella) {
    if (QFileInfo(cartella).isSymLink())
        return false;
    for (const QFileInfo& voce : QDir(cartella).entryInfoList(Tutto)) {
        if (voce.isSymLink())
            return false;
        if (voce.isDir()) {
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

void PulisciDestinazione(const QString& cartella) {
    if (cartella.isEmpty() || QFileInfo(cartella).isSymLink())
        return;
    for (const QString& nome : FileOrdinari(cartella))
        core::CancellaFileSenzaErrori(figlio(cartella, nome));
    for (const QString& sotto : SottocartelleMisura) {
        const QString s = figlio(cartella, sotto);
        if (QFileInfo(s).isSymLink())
            continue;
        for (const QString& nome : FileOrdinari(s))
            core::CancellaFileSenzaErrori(figlio(s, nome));
        core::CancellaDirSenzaErrori(s);
    }
}

bool CopiaCartellaMisura(const QString& sorgente, const QString& destinazione, bool muovi,
                         QString& errore) {
    const QStringList nomi = FileOrdinari(sorgente);
    QDir().mkpath(destinazione);
    if (!QFileInfo(destinazione).isDir()) {
        errore = destinazione + QStringLiteral(": cannot be created");
        return false;
    }
    if (!copiaFile(sorgente, destinazione, nomi, muovi, errore))
        return false;
    for (const QString& sotto : SottocartelleMisura) {
        const QString da = figlio(sorgente, sotto);
        const QString a = figlio(destinazione, sotto);
        if (QFileInfo(da).isSymLink())
            continue;
        const QStringList file = FileOrdinari(da);
        if (!file.isEmpty()) {
            QDir().mkpath(a);
            if (!copiaFile(da, a, file, muovi, errore))
                return false;
        }
        if (muovi)
            core::CancellaDirSenzaErrori(da);
    }
    return true;
}

bool DentroArchivio(const QString& percorso) {
    const QString archivio =
        QFileInfo(core::g::DirBase + QStringLiteral("Sweep")).canonicalFilePath();
    const QString p = QFileInfo(percorso).canonicalFilePath();
    if (archivio.isEmpty() || p.isEmpty())
        return false;
    return p == archivio || p.startsWith(archivio + QLatin1Char('/'));
}

bool HeaderDellaCartella(const QString& cartella, const QString& nome) {
    const QStringList header =
        platform::ListFiles(cartella, platform::NamePattern::wild(QStringLiteral("*.ZEH")));
    if (header.isEmpty() || !header.constFirst().endsWith(QLatin1String("ZEH")))
        return false;
    return header.constFirst().compare(nome + QStringLiteral(".ZEH"), Qt::CaseInsensitive) == 0;
}

} // namespace archive
