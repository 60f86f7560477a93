#pragma once

// The files of one stored result set as the engine reads them: the result files base.RS0 to
// base.RS9 (six little-endian 16-bit levels a point, 12 bytes), the position files beside a
// mast-table set (a 16-bit mast height in cm and a 16-bit table angle in degrees, 4 bytes) and
// the frequency axis base.FQ7 of a TQ70 import (little-endian 32-bit floats, MHz). Each reader
// takes the bytes read of a file (as far as its row reads, core/bounded_reads.h): bytes that
// make no whole record at the end are no record.

#include <QByteArray>
#include <QString>
#include <QtEndian>
#include <array>
#include <cstdint>
#include <vector>

namespace archive {

/// No value at this point.
inline constexpr int16_t LivelloNessuno = -20000;
/// A final-measurement detector not measured at this point.
inline constexpr int16_t LivelloNonMisurato = -21999;

inline constexpr int BytesSweepLevRec = 12;
inline constexpr int BytesPosMTFile = 4;
inline constexpr int BytesFQ7 = 4;

/// One stored point: six levels in hundredths of dB, Peak, QPeak, Rms, Avg, Rms-Avg, C-Avg.
struct SweepLevRec {
    std::array<int16_t, 6> Livelli{};
    bool operator==(const SweepLevRec&) const = default;
};

/// The positions recorded with one point of a mast-table set.
struct PosMTRec {
    int16_t Mast = 0;  ///< cm
    int16_t Table = 0; ///< degrees
    bool operator==(const PosMTRec&) const = default;
};

/// The number of whole records of `size` bytes in `bytes`.
int64_t NumeroRecord(const QByteArray& bytes, int size);
/// The six levels of the result record at `record`, decoded from two loads: the engine's loop
/// reads a million of them and keeps them in registers.
inline std::array<int16_t, 6> LeggiLivelli(const char* record) {
    const auto a = qFromLittleEndian<uint64_t>(record);
    const auto b = qFromLittleEndian<uint32_t>(record + 8);
    return {int16_t(a),       int16_t(a >> 16), int16_t(a >> 32),
            int16_t(a >> 48), int16_t(b),       int16_t(b >> 16)};
}
/// Record k of a result file's bytes; k below `NumeroRecord`.
inline SweepLevRec RecordLivelli(const QByteArray& bytes, int64_t k) {
    return {LeggiLivelli(bytes.constData() + k * BytesSweepLevRec)};
}
/// The position record at `record`.
inline PosMTRec LeggiPosizione(const char* record) {
    return {qFromLittleEndian<int16_t>(record), qFromLittleEndian<int16_t>(record + 2)};
}
/// Record k of a position file's bytes; k below `NumeroRecord`.
inline PosMTRec RecordPosizione(const QByteArray& bytes, int64_t k) {
    return LeggiPosizione(bytes.constData() + k * BytesPosMTFile);
}

/// Every whole record of a result file.
std::vector<SweepLevRec> LeggiRecordLivelli(const QByteArray& bytes);

/// The FQ7 axis as the engine indexes it: N + 1 values with N = len / 4 - 1 + 100 rounded half
/// to even, the file's values first and zeros after them (a value cut by the file's end takes
/// zeros for its missing bytes). A value that is no finite number reads as 0 MHz, which lies
/// below every graph and is never drawn. An empty file gives 100 zeros.
std::vector<float> LeggiAsseFQ7(const QByteArray& bytes);

/// True when the file title of `name` (no folder, no extension), upper-cased, is "MEASMT" or
/// holds both "MET" and "MEM": a set of the mast-table run's measuring step.
bool ControllaFileMisuraMT(const QString& name);

/// Which mast-table trace is shown (`TipoVistaMT`): 1 the prescan envelope, 2 the measure, 3
/// the envelope measure.
inline constexpr int16_t VistaMTPrescan = 1;
inline constexpr int16_t VistaMTMisura = 2;
inline constexpr int16_t VistaMTInviluppo = 3;

/// The position file of result file `risultato` of range n for the mast-table trace `vista`:
/// the same name with "TM" and n for the prescan envelope, POSMEASMT.TMn or POSENVMEASMT.TMn
/// in its folder for the measure and the envelope measure; empty for any other trace or when
/// the file does not exist.
QString DetFilePosMT(const QString& risultato, int16_t vista, int16_t n);

} // namespace archive
