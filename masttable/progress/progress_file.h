#pragma once

// The progress file of an unfinished mast-table test, ADVMT.AD<n> in the measure's folder:
// where the measuring step stands (position, window, tune step, list entry, sector), the
// frequencies taken up and, for the operator-driven step, every frequency of the run. While it
// exists the test can be resumed. Little-endian, no header: 13 16-bit values, the list's file
// name in 500 characters, four 16-bit values, reserved zero blocks, then the counted lists.

#include "masttable/measuring/frequency_list.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <optional>

namespace masttable {

/// The progress record, in the order of the file.
struct AvvMTRec {
    int16_t TargetMast = 0;
    int16_t TargetTable = 0;
    int16_t PosMast = 0;
    int16_t PosTable = 0;
    int16_t StartMast = 0;
    int16_t StartTable = 0;
    int16_t StopMast = 0;
    int16_t StopTable = 0;
    /// The tune step of the frequency under way, -`PassoTune`..`PassoTune`.
    int16_t PassoTune = 0;
    /// Its entry of `FreqTabMTRec`, 0..201.
    int16_t IndiceLista = 0;
    /// Written, never used for a decision.
    int16_t Riservato = 0;
    int16_t DirTable = 0;
    int16_t DirMast = 0;
    /// The list's file name, as read: padded with blanks to 500 characters.
    QString NomeLista;
    /// A turntable window through 0 degrees: where its second sector starts and its first ends
    /// (else 0), and 1 while the first sector is scanned.
    int16_t InizioSecondoSettore = 0;
    int16_t FinePrimoSettore = 0;
    int16_t FaseSettore = 0;
    /// True (-1) while the next step is the first of its window.
    int16_t PrimoPasso = 0;
    /// The frequencies taken up, the last one under way (it is not written: a resumed test
    /// measures it again).
    ElencoFreqMT Fatte = ElencoFreqVuoto();
    /// Every frequency of an operator-driven step.
    ElencoFreqMT Totale = ElencoFreqVuoto();

    bool operator==(const AvvMTRec&) const = default;
};

inline constexpr int LunghezzaNomeListaMT = 500;
/// Where the count of the finished frequencies stands.
inline constexpr int OffsetContoFatte = 2546;

/// The file's bytes; the total list only for an operator-driven step (`automatico` false).
QByteArray CodificaAvvMT(const AvvMTRec& r, bool automatico);

/// The record of the bytes, or why they cannot be one: every count is checked against the
/// bytes left before anything is sized, and the list's name must be a bare file name. A file
/// that ends after its finished frequencies has an empty total list.
struct AvvMTDecodificato {
    std::optional<AvvMTRec> Record;
    QString Motivo;
};
AvvMTDecodificato DecodificaAvvMT(const QByteArray& bytes);

/// A list name that may become a path: one name, no folder, drive or "..".
bool NomeListaMTValido(const QString& nome);

/// DirBase + "Sweep/" + the current measure's folder + "ADVMT.AD" + n.
QString PercorsoAvvMT(int16_t n);

/// Writes the record whole (replacing the file at once, never half); a failure asks "Cannot
/// open file " with Retry, and Cancel closes the receiver link and ends the program.
void SalvaAvvMastTable(const AvvMTRec& r, int16_t n);

enum class EsitoAvvMT { Assente, Letto, Danneggiato };
/// Reads the progress file of sub-range n into `r`. A file that cannot be a record is not
/// read: the operator is told why, and the file stays as it is.
EsitoAvvMT CaricaAvvMastTable(AvvMTRec& r, int16_t n);

/// The current measure's progress file of sub-range 0 exists (its name compared ignoring case).
bool ControllaEsistenzaFile();

} // namespace masttable
