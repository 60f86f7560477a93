#include "archive/exchange/import_export/measure_move.h"

#include "archive/exchange/import_export/measure_copy.h"
#include "core/folder_lock.h"
#include "core/measure_passage.h"
#include "core/sweep_archive_list.h"
#include "platform/file_names.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QtDebug>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace archive {

namespace {

constexpr size_t Blocco = size_t(1) << 20;

QByteArray nativo(const QString& path) {
    return QFile::encodeName(path);
}

QString motivo(const QString& path, int errore) {
    return QDir::toNativeSeparators(path) + QStringLiteral(": ") +
           QString::fromLocal8Bit(std::strerror(errore));
}

/// The entry at `path` as it is, a link not followed; false when there is none.
bool voce(const QString& path, struct stat& st) {
    return ::lstat(nativo(path).constData(), &st) == 0;
}

/// A folder's names written to the disk, after files were made or renamed in it.
bool sincronizza(const QString& cartella) {
    const int fd = ::open(nativo(cartella).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool fatto = ::fsync(fd) == 0;
    ::close(fd);
    return fatto;
}

/// One file copied whole, synced and given the source's times; false with the cause.
bool copiaFile(const QString& da, const QString& a, QString& errore) {
    const int in = ::open(nativo(da).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (in < 0) {
        errore = motivo(da, errno);
        return false;
    }
    struct stat st {};
    const int out = ::fstat(in, &st) == 0
                        ? ::open(nativo(a).constData(),
                                 O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666)
                        : -1;
    if (out < 0) {
        errore = motivo(a, errno);
        ::close(in);
        return false;
    }
    std::vector<char> buffer(Blocco);
    bool fatto = true;
    for (;;) {
        const ssize_t letti = ::read(in, buffer.data(), buffer.size());
        if (letti < 0 && errno == EINTR)
            continue;
        if (letti < 0) {
            errore = motivo(da, errno);
            fatto = false;
            break;
        }
        if (letti == 0)
            break;
        // A full disk takes part of a write without an error: what it left is written again.
        for (ssize_t scritti = 0; scritti < letti;) {
            const ssize_t n = ::write(out, buffer.data() + scritti, size_t(letti - scritti));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0) {
                errore = motivo(a, n < 0 ? errno : ENOSPC);
                fatto = false;
                break;
            }
            scritti += n;
        }
        if (!fatto)
            break;
    }
    const struct timespec tempi[2] = {st.st_atim, st.st_mtim};
    if (fatto && (::fsync(out) != 0 || ::futimens(out, tempi) != 0)) {
        errore = motivo(a, errno);
        fatto = false;
    }
    if (::close(out) != 0 && fatto) {
        errore = motivo(a, errno);
        fatto = false;
    }
    ::close(in);
    return fatto;
}

/// A new folder of passage for `nome` in `cartella`; empty (with the cause) when none can be
/// made.
QString cartellaDiPassaggio(const QString& cartella, const QString& nome, QString& errore) {
    for (int tentativo = 0; tentativo < 100; ++tentativo) {
        const QString path = cartella + QLatin1Char('/') + core::PrefissoPassaggio + nome +
                             QLatin1Char('-') +
                             QString::number(QRandomGenerator::global()->generate(), 36);
        if (::mkdir(nativo(path).constData(), 0777) == 0)
            return path;
        if (errno != EEXIST) {
            errore = motivo(path, errno);
            return {};
        }
    }
    errore = motivo(cartella, EEXIST);
    return {};
}

/// The ordinary files copied, by sub-folder ("" the folder itself).
struct Copiati {
    QStringList file;
    QList<QPair<QString, QStringList>> sottocartelle;
};

/// The measure of `sorgente` copied into the new folder `copia`, every name synced.
bool copiaMisura(const QString& sorgente, const QString& copia, Copiati& copiati, QString& errore) {
    copiati.file = FileOrdinari(sorgente);
    for (const QString& nome : copiati.file)
        if (!copiaFile(sorgente + QLatin1Char('/') + nome, copia + QLatin1Char('/') + nome, errore))
            return false;
    for (const QString& sotto : SottocartelleMisura) {
        const QString da = sorgente + QLatin1Char('/') + sotto;
        const QString a = copia + QLatin1Char('/') + sotto;
        const QStringList file = FileOrdinari(da);
        copiati.sottocartelle.append({sotto, file});
        if (file.isEmpty())
            continue;
        if (::mkdir(nativo(a).constData(), 0777) != 0) {
            errore = motivo(a, errno);
            return false;
        }
        for (const QString& nome : file)
            if (!copiaFile(da + QLatin1Char('/') + nome, a + QLatin1Char('/') + nome, errore))
                return false;
        if (!sincronizza(a)) {
            errore = motivo(a, errno);
            return false;
        }
    }
    if (!sincronizza(copia)) {
        errore = motivo(copia, errno);
        return false;
    }
    return true;
}

/// The finished copy put at `destinazione` in one step. A folder there changes place with it
/// and, once its remainder is carried over, goes; a link there goes as the link.
bool mettiAlPosto(const QString& copia, const QString& destinazione,
                  const core::AreaRimozione& area, QString& errore) {
    struct stat st {};
    QString vecchia;
    if (!voce(destinazione, st)) {
        if (std::rename(nativo(copia).constData(), nativo(destinazione).constData()) != 0) {
            errore = motivo(destinazione, errno);
            return false;
        }
    } else if (S_ISLNK(st.st_mode)) {
        if (const core::EsitoRimozione via = core::RimuoviFileInArea(area, destinazione); !via) {
            errore = via.motivo;
            return false;
        }
        if (std::rename(nativo(copia).constData(), nativo(destinazione).constData()) != 0) {
            errore = motivo(destinazione, errno);
            return false;
        }
    } else if (S_ISDIR(st.st_mode)) {
        if (::renameat2(AT_FDCWD, nativo(copia).constData(), AT_FDCWD,
                        nativo(destinazione).constData(), RENAME_EXCHANGE) == 0) {
            vecchia = copia;
        } else {
            // A file system without the exchange: the old folder steps aside into the copy,
            // so that a kill before the copy's rename leaves both where the next start finds
            // them (core/measure_passage).
            const QString dentro = copia + QLatin1Char('/') + core::NomeSostituita;
            if (std::rename(nativo(destinazione).constData(), nativo(dentro).constData()) != 0) {
                errore = motivo(destinazione, errno);
                return false;
            }
            sincronizza(copia);
            if (std::rename(nativo(copia).constData(), nativo(destinazione).constData()) != 0) {
                errore = motivo(destinazione, errno);
                std::rename(nativo(dentro).constData(), nativo(destinazione).constData());
                return false;
            }
            vecchia = destinazione + QLatin1Char('/') + core::NomeSostituita;
        }
    } else {
        errore = QDir::toNativeSeparators(destinazione) + QStringLiteral(": not a folder");
        return false;
    }
    sincronizza(QFileInfo(destinazione).path());
    if (!vecchia.isEmpty())
        core::ConcludiSostituzione(destinazione, vecchia, area);
    return true;
}

/// The source's copied files deleted, its headers first so that a cut removal leaves no folder
/// that passes for a whole measure; then its emptied sub-folders and the folder itself.
void rimuoviSorgente(const QString& sorgente, const core::AreaRimozione& area,
                     const Copiati& copiati) {
    QStringList file = copiati.file;
    std::stable_partition(file.begin(), file.end(), [](const QString& nome) {
        return nome.endsWith(QLatin1String(".ZEH"), Qt::CaseInsensitive);
    });
    for (const QString& nome : file)
        core::RimuoviFileInArea(area, sorgente + QLatin1Char('/') + nome);
    for (const auto& [sotto, nomi] : copiati.sottocartelle) {
        const QString cartella = sorgente + QLatin1Char('/') + sotto;
        for (const QString& nome : nomi)
            core::RimuoviFileInArea(area, cartella + QLatin1Char('/') + nome);
        core::RimuoviCartellaVuotaInArea(area, cartella);
    }
    core::RimuoviCartellaVuotaInArea(area, sorgente);
}

} // namespace

bool PortaCartellaMisura(const QString& sorgente, const core::AreaRimozione& areaSorgente,
                         const QString& destinazione, const core::AreaRimozione& areaDestinazione,
                         bool muovi, QString& errore) {
    struct stat st {};
    if (!voce(sorgente, st) || !S_ISDIR(st.st_mode)) {
        errore = QDir::toNativeSeparators(sorgente) + QStringLiteral(": not a folder");
        return false;
    }
    if (voce(destinazione, st) && !S_ISDIR(st.st_mode) && !S_ISLNK(st.st_mode)) {
        errore = QDir::toNativeSeparators(destinazione) + QStringLiteral(": not a folder");
        return false;
    }
    const QString padre = QFileInfo(destinazione).path();
    const QString copia = cartellaDiPassaggio(padre, QFileInfo(destinazione).fileName(), errore);
    if (copia.isEmpty())
        return false;
    // Held while the move runs, also once in place: another copy's start leaves it alone.
    const core::CartellaTenuta tenuta(copia);
    Copiati copiati;
    if (!copiaMisura(sorgente, copia, copiati, errore) ||
        !mettiAlPosto(copia, destinazione, areaDestinazione, errore)) {
        if (const core::EsitoRimozione via = core::RimuoviAlberoInArea(areaDestinazione, copia);
            !via)
            qWarning().noquote() << via.motivo;
        return false;
    }
    if (muovi)
        rimuoviSorgente(sorgente, areaSorgente, copiati);
    return true;
}

} // namespace archive
