#include "core/temporary_folder.h"

#include "core/folder_lock.h"
#include "core/globals.h"
#include "core/guarded_removal.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtDebug>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace core {

namespace {

/// This copy's folder and the lock that marks it as held by a live copy.
struct Propria {
    QString cartella;
    CartellaTenuta tenuta;
};

Propria& propria() {
    static Propria p;
    return p;
}

QByteArray Locale(const QString& percorso) {
    return QFile::encodeName(percorso);
}

void Svuota(const QString& cartella) {
    const EsitoRimozione via =
        RimuoviAlberoInArea(AreaProgramma::Tmp, cartella, SeCollegamento::SoloCollegamento);
    if (!via)
        qWarning().noquote() << via.motivo;
}

/// Makes a folder for the owner alone; errno when it cannot.
int CreaPrivata(const QString& cartella) {
    return ::mkdir(Locale(cartella).constData(), 0700) == 0 || errno == EEXIST ? 0 : errno;
}

/// TMP/ and the private folder in it; errno when they cannot be made.
int CreaCartellaTemporanea() {
    if (const int errore = CreaPrivata(g::DirBase + QStringLiteral("TMP")))
        return errore;
    return CreaPrivata(CartellaTemporanea());
}

int ApriCartella(const QString& cartella) {
    return ::open(Locale(cartella).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

/// The private folder, made when missing, locked for as long as this lives: no other copy
/// sweeps it, makes its own folder in it or removes it meanwhile.
class BloccoComune {
public:
    BloccoComune() {
        const QString comune = CartellaTemporanea().chopped(1);
        // A copy that ended meanwhile may have removed the folder: the lock counts only on
        // the folder that is still in its place.
        for (int prova = 0; prova < 5 && fd_ < 0; ++prova) {
            if ((errore_ = CreaCartellaTemporanea()) != 0)
                return;
            const int fd = ApriCartella(comune);
            if (fd < 0) {
                errore_ = errno;
                continue;
            }
            struct stat aperta {};
            struct stat ora {};
            if (::flock(fd, LOCK_EX) == 0 && ::fstat(fd, &aperta) == 0 &&
                ::stat(Locale(comune).constData(), &ora) == 0 && aperta.st_dev == ora.st_dev &&
                aperta.st_ino == ora.st_ino) {
                fd_ = fd;
                errore_ = 0;
            } else {
                errore_ = errno != 0 ? errno : ENOENT;
                ::close(fd);
            }
        }
    }
    ~BloccoComune() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    BloccoComune(const BloccoComune&) = delete;
    BloccoComune& operator=(const BloccoComune&) = delete;

    /// errno when the folder could not be made or locked.
    int errore() const { return fd_ >= 0 ? 0 : errore_; }

private:
    int fd_ = -1;
    int errore_ = ENOENT;
};

/// This copy's folder is no longer held; the folder itself stays for a sweep.
void Rilascia() {
    propria() = {};
}

/// What copies that no longer run left; with the private folder locked.
void SpazzaAbbandonati() {
    const QString comune = CartellaTemporanea();
    const QFileInfoList voci = QDir(comune).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot |
                                                          QDir::Hidden | QDir::System);
    for (const QFileInfo& voce : voci) {
        const QString percorso = comune + voce.fileName();
        if (voce.isDir() && !voce.isSymLink()) {
            if (!TenutaDaUnaCopia(percorso))
                Svuota(percorso);
        } else if (const EsitoRimozione via = RimuoviFileInArea(AreaProgramma::Tmp, percorso);
                   !via) {
            qWarning().noquote() << via.motivo;
        }
    }
}

/// Makes this copy's folder and takes its lock, with the private folder locked; errno when
/// it cannot.
int CreaPropria() {
    QByteArray modello = Locale(CartellaTemporanea() + QStringLiteral("copy-XXXXXX"));
    if (::mkdtemp(modello.data()) == nullptr)
        return errno;
    const QString cartella = QFile::decodeName(modello);
    CartellaTenuta tenuta(cartella);
    if (!tenuta.tenuta()) {
        Svuota(cartella);
        return tenuta.errore();
    }
    propria() = {cartella + QLatin1Char('/'), std::move(tenuta)};
    return 0;
}

/// This copy's folder, made when the present program folder has none yet (a part of the
/// program tried without the start); errno when it cannot be made.
int AssicuraPropria() {
    const QString cartella = propria().cartella;
    if (!cartella.isEmpty() && cartella.startsWith(CartellaTemporanea()) &&
        QFileInfo(cartella).isDir())
        return 0;
    Rilascia();
    const BloccoComune blocco;
    if (const int errore = blocco.errore())
        return errore;
    return CreaPropria();
}

void AllUscita() {
    // Only the folder of this run's program folder: a test may have moved DirBase since.
    const QString cartella = propria().cartella;
    if (cartella.isEmpty() || !cartella.startsWith(CartellaTemporanea()))
        return;
    const BloccoComune blocco;
    Svuota(cartella);
    Rilascia();
    if (blocco.errore() != 0)
        return;
    SpazzaAbbandonati();
    // The private folder goes too when no other copy keeps its folder there.
    RimuoviCartellaVuotaInArea(AreaProgramma::Tmp, CartellaTemporanea());
}

} // namespace

QString CartellaTemporanea() {
    return g::DirBase + QStringLiteral("TMP/Spectrane.tmp/");
}

QString CartellaTemporaneaPropria() {
    return propria().cartella;
}

void PreparaCartellaTemporanea() {
    // A second start in one process (a test's new program folder) lets the earlier folder go.
    Rilascia();
    platform::SetTemporaryFolder({});
    int errore = 0;
    {
        const BloccoComune blocco;
        errore = blocco.errore();
        if (errore == 0) {
            SpazzaAbbandonati();
            errore = CreaPropria();
        }
    }
    if (errore == 0)
        platform::SetTemporaryFolder(propria().cartella);
    else
        qWarning().noquote() << "No private temporary folder" << CartellaTemporanea()
                             << "(the temporaries lie unnamed beside their files)";
    static const bool registrata = std::atexit(AllUscita) == 0;
    Q_UNUSED(registrata);
}

void FileIntermedi::prepara() const {
    if (preparata_)
        return;
    preparata_ = true;
    // Made when missing: a part of the program tried without the start has none yet.
    const int errore = g::DirBase.isEmpty() ? ENOENT : AssicuraPropria();
    if (errore != 0) {
        esito_ = {platform::WriteResult::Fault::Open, errore};
        return;
    }
    QByteArray modello = Locale(propria().cartella + QStringLiteral("export-XXXXXX"));
    if (::mkdtemp(modello.data()) == nullptr) {
        esito_ = {platform::WriteResult::Fault::Open, errno};
        return;
    }
    cartella_ = QFile::decodeName(modello) + QLatin1Char('/');
}

FileIntermedi::~FileIntermedi() {
    if (!cartella_.isEmpty())
        Svuota(cartella_);
}

bool FileIntermedi::pronti() const {
    prepara();
    return !cartella_.isEmpty();
}

const platform::WriteResult& FileIntermedi::esito() const {
    prepara();
    return esito_;
}

QString FileIntermedi::percorso(const QString& nome) const {
    return pronti() ? cartella_ + nome : QString();
}

platform::WriteResult FileIntermedi::scrivi(const QString& percorso,
                                            const QByteArray& bytes) const {
    return pronti() ? platform::WriteWholeFile(percorso, bytes) : esito_;
}

} // namespace core
