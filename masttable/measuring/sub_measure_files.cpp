/*
 * Keeps the record files of one measuring step in the Sub_Measure folder, where record i of each
 * file belongs to the same frequency. `SeminaInviluppo` copies the prescan as the starting
 * envelope, `Apri` opens the working pair of levels and positions, `AggiornaPunto` folds each
 * reading into that pair, and `UnisciInviluppo` merges the pair into the envelope and closes it.
 * The merge therefore needs both the seeded copies and the open pair. A failed open, read or write
 * goes to the retry prompt and is then attempted again.
 */
#include "masttable/measuring/sub_measure_files.h"

#include "core/bounded_reads.h"
#include "core/globals.h"
#include "core/number_text.h"
#include "core/record_file.h"
#include "core/safe_files.h"
#include "masttable/progress/retry_prompt.h"
#include "platform/file_names.h"

#include <QFileInfo>
#include <algorithm>
#include <optional>

namespace masttable {

namespace {

// The folder is joined without a separator, so `cartellaMisura` must already end in one.
QString CartellaSub(const QString& cartellaMisura) {
    return core::g::DirBase + QStringLiteral("Sweep/") + cartellaMisura +
           QStringLiteral("Sub_Measure/");
}

// Expects an upper-case name. ENVMEASMT and MEASMT contain neither part, so the envelope and
// working files do not count as point files.
bool PuntoMT(const QString& maiuscolo) {
    return maiuscolo.contains(QLatin1String("MEM")) && maiuscolo.contains(QLatin1String("MET"));
}

/// Records written in one piece while a file is set empty.
constexpr qint64 RecordPerScrittura = 4096;

// Opening this way creates a missing file but does not truncate an existing one, which a resumed
// run depends on; unbuffered, each record is handed to the system as it is written.
constexpr QIODevice::OpenMode ModoRecord = QIODevice::ReadWrite | QIODevice::Unbuffered;

} // namespace

void CancellaFileMTPrecedenti(const QString& cartellaMisura, int16_t n, const QString& estensione) {
    const QString sub = CartellaSub(cartellaMisura);
    const QString ext = QLatin1Char('.') + estensione + core::StrInt(n);
    // Both fixed names are built with the given extension, so clearing a row's levels and
    // positions takes one call with RS and one with TM.
    const QString misura = (QStringLiteral("MEASMT") + ext).toUpper();
    const QString posizione = (QStringLiteral("POSMEASMT") + ext).toUpper();
    for (const QString& nome :
         platform::ListFiles(sub, platform::NamePattern::wild(QStringLiteral("*") + ext))) {
        const QString maiuscolo = nome.toUpper();
        if (PuntoMT(maiuscolo) || maiuscolo == misura || maiuscolo == posizione)
            core::CancellaFileSenzaErrori(core::AreaProgramma::Sweep,
                                          platform::ChildPath(sub, nome));
    }
}

QStringList DeterminaElencoFilePrec(const QString& cartellaMisura, int16_t n) {
    QStringList elenco;
    const QString pattern = QStringLiteral("*.RS") + core::StrInt(n);
    for (const QString& nome :
         platform::ListFiles(CartellaSub(cartellaMisura), platform::NamePattern::wild(pattern)))
        if (PuntoMT(nome.toUpper()))
            elenco.append(nome);
    return elenco;
}

// The row number is kept as text because it ends the file names; it is turned back into a number
// where one is needed.
FileSubMisuraMT::FileSubMisuraMT(QString cartellaMisura, QString titolo, int16_t n)
    : cartella_(std::move(cartellaMisura)), titolo_(std::move(titolo)), n_(core::StrInt(n)) {}

FileSubMisuraMT::~FileSubMisuraMT() = default;

// The result is relative to the Sweep folder and still has to go through `Percorso`; passing it an
// absolute path would prefix the base twice.
QString FileSubMisuraMT::Sub(const QString& nome) const {
    return cartella_ + QStringLiteral("Sub_Measure/") + nome;
}

QString FileSubMisuraMT::Percorso(const QString& relativo) const {
    return core::g::DirBase + QStringLiteral("Sweep/") + relativo;
}

// The message shows `ultimoFile_`, so that is set before a file is touched. When this returns, the
// caller's loop makes another attempt.
void FileSubMisuraMT::Errore() {
    ChiediRiprovaOChiudiMT(QStringLiteral("Cannot open file ") + QChar('\r') + ultimoFile_);
}

bool FileSubMisuraMT::ApriRecord(QFile& file, const QString& nome) {
    ultimoFile_ = Sub(nome);
    // A file object may still be open from an earlier run, and Qt needs it closed before its name
    // changes.
    file.close();
    file.setFileName(Percorso(ultimoFile_));
    while (!file.open(ModoRecord))
        Errore();
    return true;
}

QByteArray FileSubMisuraMT::LeggiTutto(const QString& relativo, int byteRecord) {
    for (;;) {
        // The limit is the point count times the record size, so records beyond the row's range
        // are left out.
        if (std::optional<QByteArray> bytes =
                core::LeggiInizioFile(Percorso(relativo), Punti() * byteRecord))
            return std::move(*bytes);
        Errore();
    }
}

void FileSubMisuraMT::ScriviTutto(const QString& relativo, const QByteArray& bytes) {
    while (!core::ScriviFileIntero(Percorso(relativo), bytes))
        Errore();
}

void FileSubMisuraMT::ScriviRecord(QFile& file, qint64 offset, const QByteArray& bytes) {
    // The seek is part of each attempt: after a partial write the retry starts again at the
    // record's first byte instead of appending the rest.
    while (!file.seek(offset) || file.write(bytes) != bytes.size())
        Errore();
}

QByteArray FileSubMisuraMT::LeggiRecord(QFile& file, qint64 offset, int lunghezza) {
    for (;;) {
        // An offset at or past the end means no record yet, not a failure, so the caller gets
        // empty bytes without a prompt. A record cut off by the end comes back shorter than asked.
        if (file.size() <= offset)
            return {};
        if (file.seek(offset)) {
            QByteArray bytes = file.read(lunghezza);
            if (file.error() == QFileDevice::NoError)
                return bytes;
        }
        Errore();
    }
}

// Writes in blocks to limit memory and calls: 10000 records go out as 4096, 4096 and 1808,
// starting at records 0, 4096 and 8192.
void FileSubMisuraMT::RiempiVuoti(QFile& file, qint64 n, const QByteArray& vuoto) {
    for (qint64 i = 0; i < n; i += RecordPerScrittura) {
        const qint64 quanti = std::min(RecordPerScrittura, n - i);
        ScriviRecord(file, i * vuoto.size(), vuoto.repeated(quanti));
    }
}

// Takes the smaller of two counts: 300 records in the prescan file against 401 in the range give
// 300. The file's length is looked up at each call, so the prescan file has to stay in place
// during the run.
qint64 FileSubMisuraMT::Punti() {
    // Never more than the range holds, whatever the length of the prescan's file.
    const core::ScanTabRangeRec& riga =
        core::g::ScanTabRec.RigheScanTab[size_t(std::clamp(n_.toInt(), 0, 9))];
    return std::min<qint64>(
        PuntiDaLunghezzaMT(
            QFileInfo(Percorso(cartella_ + titolo_ + QStringLiteral(".RS") + n_)).size()),
        core::RecordRange(riga.FreqStartRiga, riga.FreqStopRiga, riga.FreqStepRiga));
}

void FileSubMisuraMT::SeminaInviluppo() {
    core::CreaDirSenzaErrori(CartellaSub(cartella_));
    const auto semina = [this](const QString& copia, const QString& origine, int byteRecord) {
        // The old copy goes first, so the envelope begins from this prescan alone and not from an
        // earlier test's maxima.
        core::CancellaFileSenzaErrori(core::AreaProgramma::Sweep, Percorso(Sub(copia)));
        ScriviTutto(Sub(copia), LeggiTutto(cartella_ + origine, byteRecord));
    };
    semina(QStringLiteral("ENVMEASMT.RS") + n_, titolo_ + QStringLiteral(".RS") + n_,
           ByteLivelliMT);
    semina(QStringLiteral("POSENVMEASMT.TM") + n_, titolo_ + QStringLiteral(".TM") + n_,
           BytePosizioneMT);
}

// The envelope copies survive this, because their names match none of the deletion tests.
void FileSubMisuraMT::CancellaPerRipartenza() {
    const int16_t n = int16_t(n_.toInt());
    CancellaFileMTPrecedenti(cartella_, n, QStringLiteral("RS"));
    CancellaFileMTPrecedenti(cartella_, n, QStringLiteral("TM"));
    core::CancellaFileSenzaErrori(core::AreaProgramma::Sweep,
                                  Percorso(cartella_ + QStringLiteral("ADVMT.AD") + n_));
}

void FileSubMisuraMT::Apri(bool ripresa) {
    core::CreaDirSenzaErrori(CartellaSub(cartella_));
    ApriRecord(posMisura_, QStringLiteral("POSMEASMT.TM") + n_);
    ApriRecord(misura_, QStringLiteral("MEASMT.RS") + n_);
    if (ripresa)
        return;
    // Counted once, so that both files get the same number of records and an index is valid in
    // either.
    const qint64 punti = Punti();
    RiempiVuoti(posMisura_, punti, BytesPosizioneMT({}));
    RiempiVuoti(misura_, punti, BytesLivelliMT(LivelliVuotiMT()));
}

void FileSubMisuraMT::AggiornaPunto(double f, double start, double step, const LivelliMT& lettura,
                                    int16_t altezza, int16_t angolo, int16_t prioritaMast) {
    const qint64 i = IndicePuntoMT(f, start, step);
    if (i < 0)
        return;
    {
        // The reading is stored as it is in the file of its height and angle, apart from the
        // combined result below. The block ends the life of `punto`, which closes the file before
        // the working pair is updated.
        const QString nome = NomePuntoMTFile(altezza, angolo, prioritaMast, int16_t(n_.toInt()));
        QFile punto;
        ApriRecord(punto, nome);
        // The list decides, not the disk: a name missing from it has its file filled with empty
        // records even if it already holds readings. A resumed run therefore needs the list
        // restored before its first point.
        if (!PuntiNoti.contains(nome)) {
            RiempiVuoti(punto, Punti(), BytesLivelliMT(LivelliVuotiMT()));
            PuntiNoti.append(nome);
        }
        ScriviRecord(punto, i * ByteLivelliMT, BytesLivelliMT(lettura));
    }
    // Both old records are read before either is written, since the update weighs the new reading
    // against the old levels together with the old position.
    const LivelliMT vecchi =
        LivelliDaBytesMT(LeggiRecord(misura_, i * ByteLivelliMT, ByteLivelliMT), 0);
    const PosizioneMT vecchiaPosizione =
        PosizioneDaBytesMT(LeggiRecord(posMisura_, i * BytePosizioneMT, BytePosizioneMT), 0);
    const PuntoAggiornatoMT nuovo =
        AggiornaPuntoMT(vecchi, vecchiaPosizione, lettura, altezza, angolo);
    // The position record is rewritten only when the update asks for it; otherwise the earlier
    // height and angle stay with the levels.
    if (nuovo.ScriviPosizione)
        ScriviRecord(posMisura_, i * BytePosizioneMT, BytesPosizioneMT(nuovo.Posizione));
    ScriviRecord(misura_, i * ByteLivelliMT, BytesLivelliMT(nuovo.Livelli));
}

void FileSubMisuraMT::UnisciInviluppo() {
    const QString envNome = Sub(QStringLiteral("ENVMEASMT.RS") + n_);
    const QString posEnvNome = Sub(QStringLiteral("POSENVMEASMT.TM") + n_);
    const qint64 punti = Punti();
    ultimoFile_ = envNome;
    QByteArray inviluppo = LeggiTutto(envNome, ByteLivelliMT);
    ultimoFile_ = posEnvNome;
    QByteArray posInviluppo = LeggiTutto(posEnvNome, BytePosizioneMT);
    // Bounded by both the file's size and the point count, so a working file longer than the range
    // adds nothing to the merge.
    const QByteArray misure =
        LeggiRecord(misura_, 0, int(std::min<qint64>(misura_.size(), punti * ByteLivelliMT)));
    const QByteArray posizioni = LeggiRecord(
        posMisura_, 0, int(std::min<qint64>(posMisura_.size(), punti * BytePosizioneMT)));

    // Zero bytes fill a short envelope up to the point count: 400 records for 401 points gain one
    // zero record, so the merge finds a level record for each point.
    if (inviluppo.size() < punti * ByteLivelliMT)
        inviluppo += QByteArray(punti * ByteLivelliMT - inviluppo.size(), '\0');
    UnisciInviluppoMT(inviluppo, posInviluppo, misure, posizioni, punti);
    ultimoFile_ = envNome;
    ScriviTutto(envNome, inviluppo);
    ultimoFile_ = posEnvNome;
    ScriviTutto(posEnvNome, posInviluppo);
    // With the pair closed, further points need a new `Apri`.
    misura_.close();
    posMisura_.close();
}

} // namespace masttable
