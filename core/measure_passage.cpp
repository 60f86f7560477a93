#include "core/measure_passage.h"

#include "core/folder_lock.h"
#include "core/globals.h"
#include "core/sweep_archive_list.h"

#include <QDir>
#include <QFile>
#include <QtDebug>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>

namespace core {

namespace {

QByteArray nativo(const QString& path) {
    return QFile::encodeName(path);
}

/// The entry at `path` as it is, a link not followed; false when there is none.
bool voce(const QString& path, struct stat& st) {
    return ::lstat(nativo(path).constData(), &st) == 0;
}

bool cartellaReale(const QString& path) {
    struct stat st {};
    return voce(path, st) && S_ISDIR(st.st_mode);
}

/// An ordinary file as a listing of "*.*" gives it: a plain file, no link, not hidden.
bool ordinario(const QString& cartella, const QString& nome) {
    struct stat st {};
    return !nome.startsWith(QLatin1Char('.')) && voce(cartella + QLatin1Char('/') + nome, st) &&
           S_ISREG(st.st_mode);
}

/// What a folder holds, "." and ".." left out, links and hidden entries included.
QStringList tutteLeVoci(const QString& cartella) {
    return QDir(cartella).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden |
                                    QDir::System);
}

/// `nome` of `da` renamed into `a`, when `a` holds nothing of that name.
void riporta(const QString& da, const QString& a, const QString& nome) {
    struct stat st {};
    const QString verso = a + QLatin1Char('/') + nome;
    if (voce(verso, st))
        return;
    if (std::rename(nativo(da + QLatin1Char('/') + nome).constData(), nativo(verso).constData()) !=
        0)
        qWarning().noquote() << "Not carried over:" << da + QLatin1Char('/') + nome
                             << std::strerror(errno);
}

/// The measure name of a folder of passage: the text between the prefix and the last "-".
QString misuraDelPassaggio(const QString& cartella) {
    const QString resto = cartella.mid(PrefissoPassaggio.size());
    const qsizetype trattino = resto.lastIndexOf(QLatin1Char('-'));
    return trattino > 0 ? resto.left(trattino) : QString();
}

void rimuovi(const QString& cartella) {
    if (const EsitoRimozione via = RimuoviAlberoInArea(AreaProgramma::Sweep, cartella); !via)
        qWarning().noquote() << via.motivo;
}

} // namespace

void RiportaResto(const QString& vecchia, const QString& nuova) {
    for (const QString& nome : tutteLeVoci(vecchia)) {
        const QString path = vecchia + QLatin1Char('/') + nome;
        struct stat st {};
        if (ordinario(vecchia, nome) || !voce(path, st))
            continue;
        if (!SottocartelleMisura.contains(nome) || !S_ISDIR(st.st_mode)) {
            riporta(vecchia, nuova, nome);
            continue;
        }
        const QString sotto = nuova + QLatin1Char('/') + nome;
        for (const QString& interno : tutteLeVoci(path)) {
            if (ordinario(path, interno))
                continue;
            ::mkdir(nativo(sotto).constData(), 0777);
            riporta(path, sotto, interno);
        }
    }
}

void ConcludiSostituzione(const QString& destinazione, const QString& vecchia,
                          const AreaRimozione& area) {
    RiportaResto(vecchia, destinazione);
    if (const EsitoRimozione via = RimuoviAlberoInArea(area, vecchia); !via)
        qWarning().noquote() << via.motivo;
}

void RiprendiSpostamentiInterrotti() {
    const QString archivio = g::DirBase + QStringLiteral("Sweep/");
    for (const QString& nome : tutteLeVoci(archivio)) {
        const QString passaggio = archivio + nome;
        const QString misura = misuraDelPassaggio(nome);
        const QString destinazione = archivio + misura;
        // A move of another copy of the program that runs now.
        if (!CartellaDiPassaggio(nome) || misura.isEmpty() || !cartellaReale(passaggio) ||
            TenutaDaUnaCopia(passaggio) || TenutaDaUnaCopia(destinazione))
            continue;
        struct stat st {};
        if (!voce(destinazione, st)) {
            // Cut between the replaced measure's step aside and the copy's rename: the copy
            // is whole and the archive has nothing of that name.
            if (cartellaReale(passaggio + QLatin1Char('/') + NomeSostituita)) {
                if (std::rename(nativo(passaggio).constData(), nativo(destinazione).constData()) ==
                    0)
                    ConcludiSostituzione(destinazione,
                                         destinazione + QLatin1Char('/') + NomeSostituita,
                                         AreaProgramma::Sweep);
                else
                    qWarning().noquote()
                        << "Not put in place:" << passaggio << std::strerror(errno);
                continue;
            }
        } else if (S_ISDIR(st.st_mode)) {
            // A measure replaced by the one now in place, or a copy cut short beside a
            // measure it was to replace: only the former keeps anything to carry over.
            RiportaResto(passaggio, destinazione);
        }
        rimuovi(passaggio);
    }
    // Cut while a replaced measure that stepped aside into its copy was being finished.
    for (const QString& nome : CartelleSweep())
        if (const QString vecchia = archivio + nome + QLatin1Char('/') + NomeSostituita;
            cartellaReale(vecchia) && !TenutaDaUnaCopia(archivio + nome))
            ConcludiSostituzione(archivio + nome, vecchia, AreaProgramma::Sweep);
}

} // namespace core
