#pragma once

// The files a sweep pass writes: the range's result file (<title>.RS<n>), the pass's own file
// (Sub_Measure/<pass name>.RS<n>) and, in a mast-table run, the range's position file
// (<title>.TM<n>). All are headerless arrays of fixed-size records indexed by the point of the
// range's step grid. A pass writes its files from the first record over what an earlier pass
// left, never truncating them, so a pass that stops early keeps the older records beyond its
// last point. Records are gathered in memory and written in batches, a fraction of a second's
// points each: a write per point would cost a system call per point of a stream that may hold
// a million.

#include "sweep/run/level_arrays.h"

#include <QFile>
#include <QString>
#include <algorithm>
#include <cstdint>

namespace sweep {

/// The six levels "no value": the filler record of the result and pass files.
inline constexpr SweepLevRec RecLivVuoto = {NessunLivello, NessunLivello, NessunLivello,
                                            NessunLivello, NessunLivello, NessunLivello};
/// Bytes of one level record on file: six little-endian int16.
inline constexpr qint64 BytesRecordLivelli = 12;
/// Bytes of one position record on file: mast cm, then table degrees, little-endian int16.
inline constexpr qint64 BytesRecordPosizione = 4;

/// The insertion-loss text of a pass: empty unless insertion loss is on; pass 0 the reference,
/// pass 1 the measure, as the file code ("^R", "^M") or the long name ("Reference",
/// "Measure"); any other pass empty.
QString DeterminaStInsLossSweep(int16_t passoInsLoss, bool comeCodice, bool insLossAttivo);

/// The position text of a mast-table pass: "PSM" + height "000" + "_" + "PST" + angle "000",
/// the two parts swapped when the positioner's priority setting is not 0.
QString NomePosizioneMT(int16_t altezzaCm, int16_t angoloGradi, int16_t prioritaMT);

/// What names a pass's files.
struct ParNomiFilePasso {
    /// The measure folder below Sweep/, with its closing "/" (`core::DetDirMeasSweep`).
    QString CartellaMisura;
    /// The measure title: the trimmed measure name without extension.
    QString TitoloMisura;
    /// Scan-table row 0..9.
    int16_t Riga = 0;
    /// Repetition (worst-line sweep or mast-table position), from 1.
    int32_t Ripetizione = 1;
    /// "^R", "^M" or empty (`DeterminaStInsLossSweep` as code).
    QString CodiceInsLoss;
    /// "-" + line, switch output or polarisation name; empty for a range without passes.
    QString SuffissoPasso;
    bool TavolaMast = false;
    int16_t AltezzaCm = 0;
    int16_t AngoloGradi = 0;
    int16_t PrioritaMT = 0;
};

/// The three files of a pass, each as its path below Sweep/ (the text the open error shows).
struct NomiFilePasso {
    QString RisultatoSweep; ///< <measure>/<title>.RS<n>
    QString SubMisura;      ///< <measure>/Sub_Measure/<pass name>.RS<n>
    QString PosizioneMT;    ///< <measure>/<title>.TM<n>
};

/// The pass name of the pass file: the position text in a mast-table run, else "W_" + the
/// repetition "00" + the insertion-loss code + the pass suffix.
QString NomePasso(const ParNomiFilePasso& par);
NomiFilePasso DetNomiFilePasso(const ParNomiFilePasso& par);
/// DirBase + "Sweep/" + a path below Sweep/.
QString PercorsoSweep(const QString& sottoSweep);

/// What a pass does with its pass file before it opens its range files.
enum class AzioneSubMisura {
    Mantieni, ///< from repetition 100 on (not mast-table): the file and its flag stay as they are
    Chiudi,   ///< close the previous pass file; no file for this pass
    Apri,     ///< close the previous pass file and open this pass's
};
/// A pass file is kept for repetitions 1 to 99 (any in a mast-table run) when insertion loss is
/// on, the scan table is in worst-line mode, the range has passes, or in a mast-table run.
AzioneSubMisura DetAzioneSubMisura(int32_t ripetizione, bool insLossAttivo, int16_t modoWorst,
                                   int16_t numPassi, bool tavolaMast);

/// The longest a written record waits in memory, s of the program's clock: a killed program
/// loses at most the points of this last fraction of a second.
inline constexpr double IntervalloScaricoS = 0.25;

/// One open file of fixed-size records. Records written in a row are gathered and go to the
/// file together; a batch that cannot be written whole leaves the file with the whole records
/// that reached it, never a piece of one.
class FileRecordPasso {
public:
    explicit FileRecordPasso(qint64 bytesRecord);
    ~FileRecordPasso();
    FileRecordPasso(const FileRecordPasso&) = delete;
    FileRecordPasso& operator=(const FileRecordPasso&) = delete;

    /// Opens path for reading and writing, creating it when missing and keeping what it holds,
    /// the next record at index 0. False when it cannot be opened; a file open before is
    /// closed first.
    bool Apri(const QString& path);
    /// Writes the gathered records, then closes the file; false when they could not all be
    /// written. Nothing when none is open.
    bool Chiudi();
    bool Aperto() const { return file_.isOpen(); }
    /// Whole records the file holds, those gathered and not yet written among them.
    qint64 NumeroRecord() const;
    /// The index the next sequential write goes to.
    qint64 IndiceSuccessivo() const { return successivo_; }
    /// Writes the gathered records in one piece. False when they could not all be written: the
    /// file keeps the whole records that reached it, the rest is dropped and the failure
    /// logged with the file's name.
    bool Scarica();
    /// A batch of this file could not be written since it was opened.
    bool ScritturaFallita() const { return fallita_; }

protected:
    /// Writes record bytes at index; the records between the end of the file and index become
    /// filler. False when a batch this write completes could not be written.
    bool ScriviBytes(qint64 indice, const char* record, const QByteArray& riempitivo);

private:
    qint64 Lunghezza() const { return std::max(lunghezza_, inizioAttesa_ + attesa_.size()); }

    qint64 bytesRecord_;
    qint64 successivo_ = 0;
    /// The file's length and the offset the next write starts at (-1: unknown after a failure).
    qint64 lunghezza_ = 0;
    qint64 posizione_ = -1;
    /// The gathered records: bytes that go to the file from offset `inizioAttesa_` on.
    QByteArray attesa_;
    qint64 inizioAttesa_ = 0;
    bool fallita_ = false;
    QFile file_;
};

/// A result or pass file of `SweepLevRec` records.
class FileLivelliPasso : public FileRecordPasso {
public:
    FileLivelliPasso() : FileRecordPasso(BytesRecordLivelli) {}
    /// Writes rec at index; a gap before it is filled with `RecLivVuoto`.
    bool Scrivi(qint64 indice, const SweepLevRec& rec);
    /// Writes rec at the next index.
    bool Scrivi(const SweepLevRec& rec) { return Scrivi(IndiceSuccessivo(), rec); }
};

/// A mast-table position file of `PosMaxMTRec` records.
class FilePosizioniPasso : public FileRecordPasso {
public:
    FilePosizioniPasso() : FileRecordPasso(BytesRecordPosizione) {}
    /// Writes pos at index; a gap before it is filled with zero positions.
    bool Scrivi(qint64 indice, const PosMaxMTRec& pos);
    bool Scrivi(const PosMaxMTRec& pos) { return Scrivi(IndiceSuccessivo(), pos); }
};

/// The files of the pass in progress, at most three open at a time.
struct FilePassoSweep {
    FileLivelliPasso SubMisura;
    FileLivelliPasso RisultatoSweep;
    FilePosizioniPasso PosizioneMT;
    /// The sub-measure-file-open flag: a pass file is open for this pass.
    bool SubMisuraAperta = false;
    /// The files' paths below Sweep/, as `ApriFilePasso` opened them.
    NomiFilePasso Nomi;
    /// When the gathered records are written next, s of the program's clock.
    double ProssimoScaricoS = 0;

    /// Writes the gathered records of the three files; false when one could not be written.
    bool ScaricaTutti();
    /// `ScaricaTutti` once `adessoS` (the program's clock) has reached `ProssimoScaricoS`,
    /// which then moves `IntervalloScaricoS` on.
    bool ScaricaSeDovuto(double adessoS);
    /// Closes the three files, writing what they gathered; false when something could not be
    /// written. The flag keeps its value, as the next pass decides it.
    bool ChiudiTutti();
    /// The path below Sweep/ of the first file a batch could not be written to; empty when
    /// none failed.
    QString FileNonScritto() const;
};

/// Why opening a pass's files stopped: the path below Sweep/ of the file that could not be
/// opened, for "Cannot open file " + CR + path; empty when every file needed is open.
struct EsitoAperturaPasso {
    QString FileNonAperto;
    bool Riuscita() const { return FileNonAperto.isEmpty(); }
};

/// Opens the files of a pass: the pass file as `azione` says (creating Sub_Measure/ first,
/// every error there ignored), then the result file and, in a mast-table run, the position
/// file. Stops at the first file that cannot be opened.
EsitoAperturaPasso ApriFilePasso(FilePassoSweep& file, const NomiFilePasso& nomi,
                                 AzioneSubMisura azione, bool tavolaMast);

} // namespace sweep
