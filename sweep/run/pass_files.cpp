/*
 * Builds the names of a pass's files and writes their fixed-size records in batches. ApriFilePasso
 * opens the files, each Scrivi encodes one record, and ScriviBytes gathers neighbouring records in
 * attesa_. Scarica sends that batch to disk when a record does not join it, when it reaches the
 * size limit, when the periodic flush is due or when the file closes. A failed write is remembered
 * until the next Apri, which lets FileNonScritto name the file afterwards.
 */
#include "sweep/run/pass_files.h"

#include "core/globals.h"
#include "core/number_text.h"
#include "core/record_io.h"
#include "core/safe_files.h"

#include <QtGlobal>
#include <algorithm>
#include <array>

namespace sweep {

QString DeterminaStInsLossSweep(int16_t passoInsLoss, bool comeCodice, bool insLossAttivo) {
    // An empty result adds nothing to the pass name when insertion loss is off.
    if (!insLossAttivo)
        return {};
    if (passoInsLoss == 0)
        return comeCodice ? QStringLiteral("^R") : QStringLiteral("Reference");
    if (passoInsLoss == 1)
        return comeCodice ? QStringLiteral("^M") : QStringLiteral("Measure");
    return {};
}

// With 95 cm, 5 degrees and priority 0 the name is PSM095_PST005; any other priority puts the
// table part first.
QString NomePosizioneMT(int16_t altezzaCm, int16_t angoloGradi, int16_t prioritaMT) {
    const QString mast = QStringLiteral("PSM") + core::Format(altezzaCm, QStringLiteral("000"));
    const QString tavola = QStringLiteral("PST") + core::Format(angoloGradi, QStringLiteral("000"));
    return prioritaMT == 0 ? mast + QLatin1Char('_') + tavola : tavola + QLatin1Char('_') + mast;
}

QString NomePasso(const ParNomiFilePasso& par) {
    if (par.TavolaMast)
        return NomePosizioneMT(par.AltezzaCm, par.AngoloGradi, par.PrioritaMT);
    // Repetition 3 with code ^M and suffix -V gives W_03^M-V.
    return QStringLiteral("W_") + core::Format(par.Ripetizione, QStringLiteral("00")) +
           par.CodiceInsLoss + par.SuffissoPasso;
}

// The folder is joined without a separator, so CartellaMisura must already end in one. The paths
// are relative; PercorsoSweep puts the root in front when the files are opened.
NomiFilePasso DetNomiFilePasso(const ParNomiFilePasso& par) {
    const QString riga = core::StrInt(par.Riga);
    const QString base = par.CartellaMisura + par.TitoloMisura;
    return {base + QStringLiteral(".RS") + riga,
            par.CartellaMisura + QStringLiteral("Sub_Measure/") + NomePasso(par) +
                QStringLiteral(".RS") + riga,
            base + QStringLiteral(".TM") + riga};
}

QString PercorsoSweep(const QString& sottoSweep) {
    return core::g::DirBase + QStringLiteral("Sweep/") + sottoSweep;
}

AzioneSubMisura DetAzioneSubMisura(int32_t ripetizione, bool insLossAttivo, int16_t modoWorst,
                                   int16_t numPassi, bool tavolaMast) {
    // The repetition has two digits in the file name, so from 100 on the sub-measure file is left
    // as it is. Mast and table names carry no repetition and are exempt.
    if (ripetizione > 99 && !tavolaMast)
        return AzioneSubMisura::Mantieni;
    if (insLossAttivo || modoWorst > 0 || numPassi > 0 || tavolaMast)
        return AzioneSubMisura::Apri;
    return AzioneSubMisura::Chiudi;
}

namespace {

/// Gathered bytes that are written before the next record is taken, whatever the clock: the
/// memory a file holds back stays small.
constexpr qsizetype MaxByteInAttesa = 1 << 16;

} // namespace

FileRecordPasso::FileRecordPasso(qint64 bytesRecord) : bytesRecord_(bytesRecord) {}

FileRecordPasso::~FileRecordPasso() {
    // The result is lost here; call Chiudi beforehand where a failed last write matters.
    Chiudi();
}

bool FileRecordPasso::Apri(const QString& path) {
    // Waiting records must reach the old file before its name is replaced. The failure mark is
    // cleared next, so check the old file's outcome before reopening.
    Chiudi();
    fallita_ = false;
    file_.setFileName(path);
    // Unbuffered: the batches are gathered here, and a write that fails is seen by the write
    // that made it.
    if (!file_.open(QIODevice::ReadWrite | QIODevice::Unbuffered))
        return false;
    // Opening for read and write does not truncate, so records already in the file are kept and
    // counted.
    lunghezza_ = file_.size();
    posizione_ = 0;
    return true;
}

bool FileRecordPasso::Chiudi() {
    const bool scritto = Scarica();
    if (file_.isOpen())
        file_.close();
    successivo_ = 0;
    return scritto;
}

qint64 FileRecordPasso::NumeroRecord() const {
    return file_.isOpen() ? Lunghezza() / bytesRecord_ : 0;
}

bool FileRecordPasso::Scarica() {
    if (attesa_.isEmpty())
        return true;
    const qint64 da = inizioAttesa_;
    // Consecutive batches need no seek because the file already stands at their start.
    const bool scritto = file_.isOpen() && (da == posizione_ || file_.seek(da)) &&
                         file_.write(attesa_) == attesa_.size();
    if (scritto) {
        posizione_ = da + attesa_.size();
        lunghezza_ = std::max(lunghezza_, posizione_);
        attesa_.clear();
        return true;
    }
    // A write cut short by the disk ends in a piece of a record: the file keeps the whole
    // records that reached it.
    qWarning("Cannot write the sweep records to %s: %s", qPrintable(file_.fileName()),
             qPrintable(file_.errorString()));
    if (file_.isOpen()) {
        const qint64 presenti = file_.size();
        // Drops only the torn tail: with 4-byte records, 40 bytes known before and 50 found now,
        // 48 are kept. The known length is the lower bound, so earlier content is never cut.
        const qint64 interi = std::max(lunghezza_, presenti - presenti % bytesRecord_);
        if (presenti != interi)
            file_.resize(interi);
        lunghezza_ = interi;
    }
    // No offset equals -1, so the next batch has to seek before it writes.
    posizione_ = -1;
    // The failed batch is discarded, not retried.
    attesa_.clear();
    fallita_ = true;
    return false;
}

// True means the record was accepted, not that it is on disk; a write error may only show in a
// later call.
bool FileRecordPasso::ScriviBytes(qint64 indice, const char* record, const QByteArray& riempitivo) {
    if (!file_.isOpen() || indice < 0)
        return false;
    const qint64 presenti = Lunghezza() / bytesRecord_;
    // An index past the end starts at the first absent record: with 5 present and index 8, fillers
    // go to 5, 6 and 7 before the record itself.
    const qint64 inizio = std::min(indice, presenti);
    const qint64 da = inizio * bytesRecord_;
    const qint64 fineAttesa = inizioAttesa_ + attesa_.size();
    if (!attesa_.isEmpty() && da >= inizioAttesa_ && da + bytesRecord_ <= fineAttesa &&
        indice == inizio) {
        // A record gathered already is written over where it waits.
        std::copy_n(record, bytesRecord_, attesa_.data() + (da - inizioAttesa_));
        successivo_ = indice + 1;
        return true;
    }
    // The buffer holds one unbroken run, so a record that does not start at its end forces the run
    // out first.
    if (!attesa_.isEmpty() && da != fineAttesa && !Scarica())
        return false;
    if (attesa_.isEmpty())
        inizioAttesa_ = da;
    for (qint64 i = inizio; i < indice; ++i)
        attesa_ += riempitivo;
    attesa_.append(record, bytesRecord_);
    successivo_ = indice + 1;
    return attesa_.size() < MaxByteInAttesa || Scarica();
}

bool FileLivelliPasso::Scrivi(qint64 indice, const SweepLevRec& rec) {
    // Little-endian, built in place: this runs once per point of the stream.
    const auto bytes = [](const SweepLevRec& r) {
        std::array<char, BytesRecordLivelli> b{};
        for (size_t d = 0; d < r.size(); ++d) {
            // Taken as unsigned so that the sign does not spread in the shift: -2 is stored as FE
            // FF.
            const auto v = static_cast<uint16_t>(r[d]);
            b[2 * d] = char(v & 0xFF);
            b[2 * d + 1] = char(v >> 8);
        }
        return b;
    };
    // Built once and reused; skipped points read back as the empty level record.
    static const auto vuoto = bytes(RecLivVuoto);
    static const QByteArray riempitivo(vuoto.data(), BytesRecordLivelli);
    // The temporary array lives until the call returns, and ScriviBytes copies from it.
    return ScriviBytes(indice, bytes(rec).data(), riempitivo);
}

// Height comes before angle in the stored record, and skipped positions are filled with zero
// bytes.
bool FilePosizioniPasso::Scrivi(qint64 indice, const PosMaxMTRec& pos) {
    core::RecordWriter w;
    w.i16(pos.AltezzaCm);
    w.i16(pos.AngoloGradi);
    static const QByteArray zero(BytesRecordPosizione, '\0');
    return ScriviBytes(indice, w.data().constData(), zero);
}

bool FilePassoSweep::ScaricaTutti() {
    // Each file on its own: one that fails keeps the others' records.
    const bool sub = SubMisura.Scarica();
    const bool risultato = RisultatoSweep.Scarica();
    const bool posizione = PosizioneMT.Scarica();
    return sub && risultato && posizione;
}

bool FilePassoSweep::ScaricaSeDovuto(double adessoS) {
    if (adessoS < ProssimoScaricoS)
        return true;
    // Moved on before writing, so a failed flush is not repeated at every point.
    ProssimoScaricoS = adessoS + IntervalloScaricoS;
    return ScaricaTutti();
}

bool FilePassoSweep::ChiudiTutti() {
    const bool sub = SubMisura.Chiudi();
    const bool risultato = RisultatoSweep.Chiudi();
    const bool posizione = PosizioneMT.Chiudi();
    return sub && risultato && posizione;
}

// When several files failed, only the first in this order is named.
QString FilePassoSweep::FileNonScritto() const {
    if (SubMisura.ScritturaFallita())
        return Nomi.SubMisura;
    if (RisultatoSweep.ScritturaFallita())
        return Nomi.RisultatoSweep;
    if (PosizioneMT.ScritturaFallita())
        return Nomi.PosizioneMT;
    return {};
}

EsitoAperturaPasso ApriFilePasso(FilePassoSweep& file, const NomiFilePasso& nomi,
                                 AzioneSubMisura azione, bool tavolaMast) {
    file.Nomi = nomi;
    // Makes the first periodic check of the pass flush at once for any clock value from 0 up.
    file.ProssimoScaricoS = 0;
    if (azione != AzioneSubMisura::Mantieni) {
        file.SubMisura.Chiudi();
        file.SubMisuraAperta = false;
    }
    if (azione == AzioneSubMisura::Apri) {
        const QString percorso = PercorsoSweep(nomi.SubMisura);
        // The folder must exist first, as opening a file does not create it.
        core::CreaDirSenzaErrori(percorso.left(percorso.lastIndexOf(QLatin1Char('/'))));
        if (!file.SubMisura.Apri(percorso))
            return {nomi.SubMisura};
        file.SubMisuraAperta = true;
    }
    // On failure the files opened before it stay open; the caller gets the name of the one that
    // failed.
    if (!file.RisultatoSweep.Apri(PercorsoSweep(nomi.RisultatoSweep)))
        return {nomi.RisultatoSweep};
    if (tavolaMast && !file.PosizioneMT.Apri(PercorsoSweep(nomi.PosizioneMT)))
        return {nomi.PosizioneMT};
    return {};
}

} // namespace sweep
