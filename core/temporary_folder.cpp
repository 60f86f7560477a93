#include "core/temporary_folder.h"

#include "core/globals.h"
#include "core/guarded_removal.h"

#include <QFile>
#include <QtDebug>
#include <cerrno>
#include <cstdlib>
#include <sys/stat.h>

namespace core {

namespace {

void Svuota(const QString& cartella) {
    const EsitoRimozione via =
        RimuoviAlberoInArea(AreaProgramma::Tmp, cartella, SeCollegamento::SoloCollegamento);
    if (!via)
        qWarning().noquote() << via.motivo;
}

void AllUscita() {
    // Only the folder of this run's program folder: a test may have moved DirBase since.
    if (const QString cartella = platform::TemporaryFolder();
        !cartella.isEmpty() && cartella == CartellaTemporanea())
        RimuoviAlberoInArea(AreaProgramma::Tmp, cartella, SeCollegamento::SoloCollegamento);
}

/// Makes a folder for the owner alone; errno when it cannot.
int CreaPrivata(const QString& cartella) {
    return ::mkdir(QFile::encodeName(cartella).constData(), 0700) == 0 || errno == EEXIST ? 0
                                                                                          : errno;
}

/// TMP/ and the private folder in it; errno when they cannot be made.
int CreaCartellaTemporanea() {
    if (const int errore = CreaPrivata(g::DirBase + QStringLiteral("TMP")))
        return errore;
    return CreaPrivata(CartellaTemporanea());
}

} // namespace

QString CartellaTemporanea() {
    return g::DirBase + QStringLiteral("TMP/Spectrane.tmp/");
}

void PreparaCartellaTemporanea() {
    const QString cartella = CartellaTemporanea();
    Svuota(cartella);
    platform::SetTemporaryFolder({});
    if (CreaCartellaTemporanea() == 0)
        platform::SetTemporaryFolder(cartella);
    else
        qWarning().noquote() << "No private temporary folder" << cartella
                             << "(the temporaries lie unnamed beside their files)";
    static const bool registrata = std::atexit(AllUscita) == 0;
    Q_UNUSED(registrata);
}

void FileIntermedi::prepara() const {
    if (preparata_)
        return;
    preparata_ = true;
    // Made when missing: a part of the program tried without the start has none yet.
    const int errore = g::DirBase.isEmpty() ? ENOENT : CreaCartellaTemporanea();
    if (errore != 0) {
        esito_ = {platform::WriteResult::Fault::Open, errore};
        return;
    }
    QByteArray modello = QFile::encodeName(CartellaTemporanea() + QStringLiteral("export-XXXXXX"));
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
