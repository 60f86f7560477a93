/*
 * Deletes files and folder trees, and makes folders, inside one root folder, working mainly from
 * open directory descriptors rather than full paths. An operation first turns the path it is given
 * into components below the root with `ComponentiSotto`, on the text alone, then descends from the
 * root one component at a time and acts on the last name relative to the folder it holds open. A
 * folder above that is renamed or swapped for a link after the descent therefore does not redirect
 * the call. Failures travel back as an `EsitoRimozione` with its message, and `g::DirBase` is the
 * one global read.
 */
#include "core/guarded_removal.h"

#include "core/globals.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace core {

namespace {

// A hostile tree deeper than this is not walked: nothing the program writes nests so far.
constexpr int ProfonditaMassima = 32;

// The strings are the folder names on disk, which differ from the enumerator for `MastTable`
// ("Mast-Table") and `Tmp` ("TMP"). `CartellaArea` builds paths from them and `AreaDiCartella`
// compares with them, so a changed spelling moves the area and changes which dialog names match.
// `Programma` has no name here: its folder is DirBase itself.
QString NomeArea(AreaProgramma area) {
    switch (area) {
    case AreaProgramma::Sweep:
        return QStringLiteral("Sweep");
    case AreaProgramma::Panels:
        return QStringLiteral("Panels");
    case AreaProgramma::Limits:
        return QStringLiteral("Limits");
    case AreaProgramma::Factors:
        return QStringLiteral("Factors");
    case AreaProgramma::Table:
        return QStringLiteral("Table");
    case AreaProgramma::MastTable:
        return QStringLiteral("Mast-Table");
    case AreaProgramma::Click:
        return QStringLiteral("Click");
    case AreaProgramma::Waterfall:
        return QStringLiteral("Waterfall");
    case AreaProgramma::Analyzer:
        return QStringLiteral("Analyzer");
    case AreaProgramma::Report:
        return QStringLiteral("Report");
    case AreaProgramma::Tmp:
        return QStringLiteral("TMP");
    case AreaProgramma::Programma:
        return {};
    }
    return {};
}

/// An open folder descriptor, closed when it goes.
class Cartella {
public:
    explicit Cartella(int fd = -1) : fd_(fd) {}
    ~Cartella() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    // The source is left at -1, so that its destructor does not close the descriptor the new
    // object now owns.
    Cartella(Cartella&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
    // Swapping hands the old descriptor to `other`, whose destructor closes it. In a descent,
    // `corrente = std::move(dentro)` thus closes the parent when `dentro` goes out of scope at the
    // end of the loop pass.
    Cartella& operator=(Cartella&& other) noexcept {
        std::swap(fd_, other.fd_);
        return *this;
    }
    Cartella(const Cartella&) = delete;
    Cartella& operator=(const Cartella&) = delete;
    int fd() const { return fd_; }
    bool aperta() const { return fd_ >= 0; }

private:
    int fd_;
};

QString Causa(int errore) {
    return QString::fromLocal8Bit(std::strerror(errore));
}

EsitoRimozione Rifiutata(const QString& path, const QString& causa, bool collegamento = false,
                         const QString& testa = QStringLiteral("Not removed: ")) {
    EsitoRimozione esito;
    esito.collegamento = collegamento;
    esito.motivo =
        testa + QDir::toNativeSeparators(path) + QStringLiteral(" (") + causa + QLatin1Char(')');
    return esito;
}

EsitoRimozione NonFatta(const QString& path, const QString& causa, bool collegamento = false) {
    return Rifiutata(path, causa, collegamento, QStringLiteral("Cannot make the folder "));
}

EsitoRimozione Riuscita() {
    EsitoRimozione esito;
    esito.riuscita = true;
    return esito;
}

/// Only the link at `path` went: what it leads to stays as it was.
EsitoRimozione SoloIlCollegamento(const QString& path) {
    EsitoRimozione esito = Riuscita();
    esito.collegamento = true;
    esito.motivo = QStringLiteral("Only the link ") + QDir::toNativeSeparators(path) +
                   QStringLiteral(" was removed: the folder it leads to is left as it is.");
    return esito;
}

/// The components of `path` below the area's folder; none when the path lies elsewhere. ".."
/// is resolved on the text, so it cannot climb out; links are not looked at here.
std::optional<QStringList> ComponentiSotto(const QString& radice, const QString& path) {
    if (path.isEmpty())
        return std::nullopt;
    // Cleaning comes before the comparison: below "/p/Sweep", the path "/p/Sweep/A/../B/x" becomes
    // "/p/Sweep/B/x" and gives {"B", "x"}, while "/p/Sweep/../Y" becomes "/p/Y" and is refused. A
    // relative path is taken from the current directory.
    const QString pulito = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    // The root is tried as written and with its links resolved, because a caller may hold either
    // form when the area's folder is itself a link. The resolved form is empty when the folder
    // does not exist, and an empty base would match any absolute path, hence the skip.
    for (const QString& base : {radice, QFileInfo(radice).canonicalFilePath()}) {
        if (base.isEmpty())
            continue;
        if (pulito == base)
            return QStringList{};
        // The added "/" keeps out a sibling with the same beginning: "/p/Sweep2/x" does not match
        // "/p/Sweep".
        if (pulito.startsWith(base + QLatin1Char('/')))
            return pulito.mid(base.size() + 1).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    }
    return std::nullopt;
}

QByteArray Nome(const QString& componente) {
    return QFile::encodeName(componente);
}

/// Opens the area's folder (which may itself be a link the operator made) and then each
/// component without following a link. `errore` is the failing call's errno.
Cartella ApriSenzaCollegamenti(const QString& radice, const QStringList& componenti, int* errore) {
    Cartella corrente(
        ::open(QFile::encodeName(radice).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!corrente.aperta()) {
        *errore = errno;
        return corrente;
    }
    // With no components the loop is skipped and the root's own descriptor comes back, which is
    // how `SvuotaCartellaInArea` reaches the area's folder and `CartellaRealeInArea` starts its
    // descent.
    for (const QString& c : componenti) {
        Cartella dentro(::openat(corrente.fd(), Nome(c).constData(),
                                 O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        if (!dentro.aperta()) {
            *errore = errno;
            return dentro;
        }
        corrente = std::move(dentro);
    }
    *errore = 0;
    return corrente;
}

// Opening a link with O_DIRECTORY and O_NOFOLLOW can fail with ELOOP or ENOTDIR, and a plain file
// gives ENOTDIR too, so the two codes share one wording that covers either case.
QString CausaApertura(int errore) {
    return (errore == ELOOP || errore == ENOTDIR)
               ? QStringLiteral("a link or not a folder on its way")
               : Causa(errore);
}

// Collects the names before anything is deleted, so that removals do not disturb a directory
// stream still being read. `closedir` also closes the descriptor given to `fdopendir`, so a
// duplicate is used and the caller's `fd` stays open for its `unlinkat` calls. The duplicate
// shares its read position with `fd`, hence the rewind.
QStringList Voci(int fd) {
    QStringList voci;
    const int copia = ::dup(fd);
    if (copia < 0)
        return voci;
    DIR* d = ::fdopendir(copia);
    if (!d) {
        ::close(copia);
        return voci;
    }
    ::rewinddir(d);
    while (const dirent* voce = ::readdir(d)) {
        const char* n = voce->d_name;
        if (std::strcmp(n, ".") != 0 && std::strcmp(n, "..") != 0)
            voci << QFile::decodeName(n);
    }
    ::closedir(d);
    return voci;
}

/// Removes every entry of the open folder, entering only real sub-folders. Stops at the first
/// failure and says where.
bool SvuotaTutto(int fd, const QString& percorso, int profondita, QString* motivo) {
    // The folder asked for is level 1, so 32 levels are walked and a folder at level 33 stops the
    // removal. What was deleted before that stays deleted: nothing is rolled back.
    if (profondita > ProfonditaMassima) {
        *motivo = QStringLiteral("Not removed: ") + QDir::toNativeSeparators(percorso) +
                  QStringLiteral(" (nested too deep)");
        return false;
    }
    for (const QString& voce : Voci(fd)) {
        const QByteArray nome = Nome(voce);
        const QString figlio = percorso + QLatin1Char('/') + voce;
        // AT_SYMLINK_NOFOLLOW makes a link report itself rather than its target, so a link to a
        // folder is not S_ISDIR and falls to the plain `unlinkat` below.
        struct stat st {};
        if (::fstatat(fd, nome.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0)
            continue; // gone meanwhile
        if (S_ISDIR(st.st_mode)) {
            // The entry may have changed since `fstatat`; O_NOFOLLOW makes the open fail if a link
            // has taken the folder's place. `sotto` must stay open for the whole recursion,
            // because the entries below are removed relative to it.
            Cartella sotto(
                ::openat(fd, nome.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
            if (!sotto.aperta() || !SvuotaTutto(sotto.fd(), figlio, profondita + 1, motivo)) {
                // A deeper level that failed has already named its own path; the text is written
                // here only when the open itself failed.
                if (motivo->isEmpty())
                    *motivo = QStringLiteral("Not removed: ") + QDir::toNativeSeparators(figlio) +
                              QStringLiteral(" (") + Causa(errno) + QLatin1Char(')');
                return false;
            }
            // Comes after the recursion because AT_REMOVEDIR takes only an empty folder.
            if (::unlinkat(fd, nome.constData(), AT_REMOVEDIR) != 0) {
                *motivo = QStringLiteral("Not removed: ") + QDir::toNativeSeparators(figlio) +
                          QStringLiteral(" (") + Causa(errno) + QLatin1Char(')');
                return false;
            }
        } else if (::unlinkat(fd, nome.constData(), 0) != 0 && errno != ENOENT) {
            *motivo = QStringLiteral("Not removed: ") + QDir::toNativeSeparators(figlio) +
                      QStringLiteral(" (") + Causa(errno) + QLatin1Char(')');
            return false;
        }
    }
    return true;
}

} // namespace

// DirBase must already end in "/": "/p/" gives "/p/Sweep/", while "/p" would give "/pSweep/".
QString CartellaArea(AreaProgramma area) {
    return area == AreaProgramma::Programma ? g::DirBase
                                            : g::DirBase + NomeArea(area) + QLatin1Char('/');
}

// The match is exact, closing "/" and letter case included: "Panels/" gives `Panels`, "Panels"
// gives none. `Programma` is not in the list, so no text leads to DirBase itself.
std::optional<AreaProgramma> AreaDiCartella(const QString& relativa) {
    for (AreaProgramma area :
         {AreaProgramma::Sweep, AreaProgramma::Panels, AreaProgramma::Limits,
          AreaProgramma::Factors, AreaProgramma::Table, AreaProgramma::MastTable,
          AreaProgramma::Click, AreaProgramma::Waterfall, AreaProgramma::Analyzer,
          AreaProgramma::Report, AreaProgramma::Tmp})
        if (relativa == NomeArea(area) + QLatin1Char('/'))
            return area;
    return std::nullopt;
}

// Leaves `programma_` empty, which is what makes `Radice` and `Nome` turn to the chosen folder.
AreaRimozione AreaRimozione::Scelta(const QString& cartella) {
    AreaRimozione area;
    area.scelta_ = cartella;
    return area;
}

QString AreaRimozione::Radice() const {
    const QString cartella = programma_ ? CartellaArea(*programma_) : scelta_;
    // An empty folder stays an empty root; `ComponentiSotto` skips an empty base, finds no match,
    // and the operation refuses the path.
    if (cartella.isEmpty())
        return {};
    return QDir::cleanPath(QFileInfo(cartella).absoluteFilePath());
}

QString AreaRimozione::Nome() const {
    if (programma_ == AreaProgramma::Programma)
        return QStringLiteral("the program folder");
    return programma_ ? NomeArea(*programma_) : QDir::toNativeSeparators(Radice());
}

EsitoRimozione RimuoviFileInArea(const AreaRimozione& area, const QString& path) {
    const QString radice = area.Radice();
    const std::optional<QStringList> componenti = ComponentiSotto(radice, path);
    // An empty list means that `path` is the area's folder itself, which is no file to remove.
    if (!componenti || componenti->isEmpty())
        return Rifiutata(path, QStringLiteral("outside ") + area.Nome());
    QStringList cartella = *componenti;
    const QString nome = cartella.takeLast();
    int errore = 0;
    const Cartella dir = ApriSenzaCollegamenti(radice, cartella, &errore);
    // A folder missing on the way means that the file is missing too, which counts as removed.
    if (!dir.aperta())
        return errore == ENOENT ? Riuscita() : Rifiutata(path, CausaApertura(errore));
    struct stat st {};
    if (::fstatat(dir.fd(), Nome(nome).constData(), &st, AT_SYMLINK_NOFOLLOW) != 0)
        return Riuscita();
    if (S_ISDIR(st.st_mode))
        return Rifiutata(path, QStringLiteral("a folder"));
    // ENOENT means that the file went between the two calls: the wanted state is reached, so it is
    // no failure.
    if (::unlinkat(dir.fd(), Nome(nome).constData(), 0) != 0 && errno != ENOENT)
        return Rifiutata(path, Causa(errno));
    return Riuscita();
}

EsitoRimozione SvuotaCartellaInArea(const AreaRimozione& area, const QString& folder,
                                    const platform::NamePattern& pattern) {
    const QString radice = area.Radice();
    const std::optional<QStringList> componenti = ComponentiSotto(radice, folder);
    // Unlike in `RimuoviFileInArea`, an empty component list is accepted here: the area's own
    // folder may be emptied.
    if (!componenti)
        return Rifiutata(folder, QStringLiteral("outside ") + area.Nome());
    int errore = 0;
    const Cartella dir = ApriSenzaCollegamenti(radice, *componenti, &errore);
    if (!dir.aperta())
        return errore == ENOENT ? Riuscita() : Rifiutata(folder, CausaApertura(errore));
    // `pattern` is matched against the bare name, not the path. The first file that cannot be
    // removed ends the loop, and those before it stay removed.
    for (const QString& voce : Voci(dir.fd())) {
        if (!pattern.matches(voce))
            continue;
        struct stat st {};
        const QByteArray nome = Nome(voce);
        if (::fstatat(dir.fd(), nome.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0 ||
            S_ISDIR(st.st_mode))
            continue;
        if (::unlinkat(dir.fd(), nome.constData(), 0) != 0 && errno != ENOENT)
            return Rifiutata(folder + QLatin1Char('/') + voce, Causa(errno));
    }
    return Riuscita();
}

EsitoRimozione RimuoviAlberoInArea(const AreaRimozione& area, const QString& folder,
                                   SeCollegamento seCollegamento) {
    const QString radice = area.Radice();
    const std::optional<QStringList> componenti = ComponentiSotto(radice, folder);
    if (!componenti || componenti->isEmpty())
        return Rifiutata(folder, QStringLiteral("not a folder inside ") + area.Nome());
    // The parent is opened first, since a link or an emptied folder is removed by its name in the
    // parent, while `SvuotaTutto` works from the folder's own descriptor.
    QStringList sopra = *componenti;
    const QString nome = sopra.takeLast();
    const QByteArray nomeBytes = Nome(nome);
    int errore = 0;
    const Cartella genitore = ApriSenzaCollegamenti(radice, sopra, &errore);
    if (!genitore.aperta())
        return errore == ENOENT ? Riuscita() : Rifiutata(folder, CausaApertura(errore));
    struct stat st {};
    if (::fstatat(genitore.fd(), nomeBytes.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0)
        return Riuscita();
    // The link test must come before the folder test: seen without following, a link is not
    // S_ISDIR and would be refused as "not a folder", whatever `seCollegamento` says.
    if (S_ISLNK(st.st_mode)) {
        if (seCollegamento == SeCollegamento::Rifiuta)
            return Rifiutata(folder, QStringLiteral("a link to another folder"), true);
        if (::unlinkat(genitore.fd(), nomeBytes.constData(), 0) != 0 && errno != ENOENT)
            return Rifiutata(folder, Causa(errno));
        return SoloIlCollegamento(folder);
    }
    if (!S_ISDIR(st.st_mode))
        return Rifiutata(folder, QStringLiteral("not a folder"));
    const Cartella dir(::openat(genitore.fd(), nomeBytes.constData(),
                                O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!dir.aperta())
        return Rifiutata(folder, CausaApertura(errno));
    QString motivo;
    if (!SvuotaTutto(dir.fd(), QDir::cleanPath(folder), 1, &motivo)) {
        EsitoRimozione esito;
        esito.motivo = motivo;
        return esito;
    }
    if (::unlinkat(genitore.fd(), nomeBytes.constData(), AT_REMOVEDIR) != 0 && errno != ENOENT)
        return Rifiutata(folder, Causa(errno));
    return Riuscita();
}

// Walks the components itself instead of using `ApriSenzaCollegamenti` for them, because a missing
// folder must be made in its parent before it can be opened. For "A/B" with only "A" present,
// `mkdirat` answers EEXIST for "A", which is opened, and "B" is then made inside it. A failure
// part-way leaves the folders already made.
EsitoRimozione CartellaRealeInArea(const AreaRimozione& area, const QString& folder) {
    const QString radice = area.Radice();
    const std::optional<QStringList> componenti = ComponentiSotto(radice, folder);
    if (!componenti || componenti->isEmpty())
        return NonFatta(folder, QStringLiteral("not inside ") + area.Nome());
    // The result is not tested: the open that follows decides whether the root can be used.
    QDir().mkpath(radice);
    int errore = 0;
    Cartella corrente = ApriSenzaCollegamenti(radice, {}, &errore);
    if (!corrente.aperta())
        return NonFatta(folder, Causa(errore));
    bool collegamento = false;
    for (qsizetype i = 0; i < componenti->size(); ++i) {
        const QByteArray nome = Nome(componenti->at(i));
        const bool ultimo = i + 1 == componenti->size();
        struct stat st {};
        if (::fstatat(corrente.fd(), nome.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0 &&
            S_ISLNK(st.st_mode)) {
            // Only the last component may be a link that gets replaced; replacing one higher up
            // would cut off everything the operator reaches through it.
            if (!ultimo)
                return NonFatta(folder, QStringLiteral("a link on its way"), true);
            if (::unlinkat(corrente.fd(), nome.constData(), 0) != 0 && errno != ENOENT)
                return NonFatta(folder, Causa(errno), true);
            collegamento = true;
        }
        // EEXIST also covers a file of that name, which the open with O_DIRECTORY then refuses.
        // The process's umask cuts the mode 0777 down.
        if (::mkdirat(corrente.fd(), nome.constData(), 0777) != 0 && errno != EEXIST)
            return NonFatta(folder, Causa(errno));
        Cartella dentro(::openat(corrente.fd(), nome.constData(),
                                 O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        if (!dentro.aperta())
            return NonFatta(folder, CausaApertura(errno));
        corrente = std::move(dentro);
    }
    return collegamento ? SoloIlCollegamento(folder) : Riuscita();
}

// Leaves it to the system to refuse a folder that still has entries, so no separate listing can go
// stale between the check and the removal.
EsitoRimozione RimuoviCartellaVuotaInArea(const AreaRimozione& area, const QString& folder) {
    const QString radice = area.Radice();
    const std::optional<QStringList> componenti = ComponentiSotto(radice, folder);
    if (!componenti)
        return Rifiutata(folder, QStringLiteral("not a folder inside ") + area.Nome());
    // The area's own folder, when empty; rmdir takes no link in its place.
    if (componenti->isEmpty()) {
        if (::rmdir(QFile::encodeName(radice).constData()) != 0 && errno != ENOENT)
            return Rifiutata(folder, Causa(errno));
        return Riuscita();
    }
    QStringList sopra = *componenti;
    const QString nome = sopra.takeLast();
    int errore = 0;
    const Cartella genitore = ApriSenzaCollegamenti(radice, sopra, &errore);
    if (!genitore.aperta())
        return errore == ENOENT ? Riuscita() : Rifiutata(folder, CausaApertura(errore));
    struct stat st {};
    if (::fstatat(genitore.fd(), Nome(nome).constData(), &st, AT_SYMLINK_NOFOLLOW) != 0)
        return Riuscita();
    // A link is refused even when it leads to an empty folder, and `collegamento` tells the caller
    // that this was the reason.
    if (!S_ISDIR(st.st_mode))
        return Rifiutata(folder, QStringLiteral("not a folder"), S_ISLNK(st.st_mode));
    if (::unlinkat(genitore.fd(), Nome(nome).constData(), AT_REMOVEDIR) != 0)
        return Rifiutata(folder, Causa(errno));
    return Riuscita();
}

} // namespace core
