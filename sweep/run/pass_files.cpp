#include "sweep/run/pass_files.h"

#include "core/globals.h"
#include "core/number_text.h"
#include "core/record_io.h"
#include "core/safe_files.h"

#include <algorithm>

namespace sweep {

QString DeterminaStInsLossSweep(int16_t passoInsLoss, bool comeCodice, bool insLossAttivo) {
    if (!insLossAttivo)
        return {};
    if (passoInsLoss == 0)
        return comeCodice ? QStringLiteral("^R") : QStringLiteral("Reference");
    if (passoInsLoss == 1)
        return comeCodice ? QStringLiteral("^M") : QStringLiteral("Measure");
    return {};
}

QString NomePosizioneMT(int16_t altezzaCm, int16_t angoloGradi, int16_t prioritaMT) {
    const QString mast = QStringLiteral("PSM") + core::Format(altezzaCm, QStringLiteral("000"));
    const QString tavola = QStringLiteral("PST") + core::Format(angoloGradi, QStringLiteral("000"));
    return prioritaMT == 0 ? mast + QLatin1Char('_') + tavola : tavola + QLatin1Char('_') + mast;
}

QString NomePasso(const ParNomiFilePasso& par) {
    if (par.TavolaMast)
        return NomePosizioneMT(par.AltezzaCm, par.AngoloGradi, par.PrioritaMT);
    return QStringLiteral("W_") + core::Format(par.Ripetizione, QStringLiteral("00")) +
           par.CodiceInsLoss + par.SuffissoPasso;
}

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
    if (ripetizione > 99 && !tavolaMast)
        return AzioneSubMisura::Mantieni;
    if (insLossAttivo || modoWorst > 0 || numPassi > 0 || tavolaMast)
        return AzioneSubMisura::Apri;
    return AzioneSubMisura::Chiudi;
}

FileRecordPasso::FileRecordPasso(qint64 bytesRecord) : bytesRecord_(bytesRecord) {}

bool FileRecordPasso::Apri(const QString& path) {
    Chiudi();
    file_.setFileName(path);
    // Unbuffered, so that a write that fails is seen by the write that made it.
    if (!file_.open(QIODevice::ReadWrite | QIODevice::Unbuffered))
        return false;
    lunghezza_ = file_.size();
    posizione_ = 0;
    return true;
}

void FileRecordPasso::Chiudi() {
    if (file_.isOpen())
        file_.close();
    successivo_ = 0;
}

qint64 FileRecordPasso::NumeroRecord() const {
    return file_.isOpen() ? file_.size() / bytesRecord_ : 0;
}

bool FileRecordPasso::ScriviBytes(qint64 indice, const QByteArray& record,
                                  const QByteArray& riempitivo) {
    if (!file_.isOpen() || indice < 0)
        return false;
    // Length and position are kept here: asking the file for them costs a system call per
    // point of a stream that may hold a million.
    const qint64 lunghezza = lunghezza_;
    const qint64 presenti = lunghezza / bytesRecord_;
    qint64 inizio = indice;
    QByteArray dati;
    if (indice > presenti) {
        inizio = presenti;
        dati.reserve((indice - presenti + 1) * bytesRecord_);
        for (qint64 i = presenti; i < indice; ++i)
            dati += riempitivo;
    }
    dati += record;
    const qint64 da = inizio * bytesRecord_;
    const bool scritto = (da == posizione_ || file_.seek(da)) && file_.write(dati) == dati.size();
    if (!scritto) {
        // A write cut short by the disk ends in a piece of a record: the file goes back to the
        // length it had, so that every record in it stays whole.
        if (file_.size() != lunghezza)
            file_.resize(lunghezza);
        posizione_ = -1;
        return false;
    }
    posizione_ = da + dati.size();
    lunghezza_ = std::max(lunghezza_, posizione_);
    successivo_ = indice + 1;
    return true;
}

bool FileLivelliPasso::Scrivi(qint64 indice, const SweepLevRec& rec) {
    // Little-endian, built in place: this runs once per point of the stream.
    const auto bytes = [](const SweepLevRec& r) {
        QByteArray b(BytesRecordLivelli, Qt::Uninitialized);
        for (size_t d = 0; d < r.size(); ++d) {
            const auto v = static_cast<uint16_t>(r[d]);
            b[qsizetype(2 * d)] = char(v & 0xFF);
            b[qsizetype(2 * d + 1)] = char(v >> 8);
        }
        return b;
    };
    static const QByteArray vuoto = bytes(RecLivVuoto);
    return ScriviBytes(indice, bytes(rec), vuoto);
}

bool FilePosizioniPasso::Scrivi(qint64 indice, const PosMaxMTRec& pos) {
    core::RecordWriter w;
    w.i16(pos.AltezzaCm);
    w.i16(pos.AngoloGradi);
    static const QByteArray zero(BytesRecordPosizione, '\0');
    return ScriviBytes(indice, w.data(), zero);
}

void FilePassoSweep::ChiudiTutti() {
    SubMisura.Chiudi();
    RisultatoSweep.Chiudi();
    PosizioneMT.Chiudi();
}

EsitoAperturaPasso ApriFilePasso(FilePassoSweep& file, const NomiFilePasso& nomi,
                                 AzioneSubMisura azione, bool tavolaMast) {
    if (azione != AzioneSubMisura::Mantieni) {
        file.SubMisura.Chiudi();
        file.SubMisuraAperta = false;
    }
    if (azione == AzioneSubMisura::Apri) {
        const QString percorso = PercorsoSweep(nomi.SubMisura);
        core::CreaDirSenzaErrori(percorso.left(percorso.lastIndexOf(QLatin1Char('/'))));
        if (!file.SubMisura.Apri(percorso))
            return {nomi.SubMisura};
        file.SubMisuraAperta = true;
    }
    if (!file.RisultatoSweep.Apri(PercorsoSweep(nomi.RisultatoSweep)))
        return {nomi.RisultatoSweep};
    if (tavolaMast && !file.PosizioneMT.Apri(PercorsoSweep(nomi.PosizioneMT)))
        return {nomi.PosizioneMT};
    return {};
}

} // namespace sweep
