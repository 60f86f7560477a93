#pragma once

// The optional scan-table file of a measure, <name>.VSH beside its folder: of its 612 bytes the
// correlation reads only the number of scans, to check that X, Y and Z agree.

#include <QByteArray>
#include <QString>
#include <array>
#include <cstdint>
#include <optional>

namespace correl {

struct ScanVSHRec {
    static constexpr int Size = 612;
    QByteArray Riservato1 = QByteArray(8, '\0');
    int16_t NumeroScan = 0;
    QByteArray Riservato2 = QByteArray(2, '\0');
    QByteArray Testi = QByteArray(600, '\0');
};

/// The record of a file's bytes; nothing when they are fewer than a record.
std::optional<ScanVSHRec> ScanVSHFromBytes(const QByteArray& bytes);

namespace g {
/// One slot per position: 0 X, 1 Y, 2 Z (3 is never filled). A slot keeps the last record read.
inline std::array<ScanVSHRec, 4> TabScanVSH{};
} // namespace g

/// The file of measure `nome` beside its folder in `cartella`; empty when the name is no single
/// file name.
QString PercorsoVSH(const QString& cartella, const QString& nome);

/// `LeggiRecordVSH`: reads one record from the start of the file into the slot; True when it
/// was read. A missing or cut file, or a slot outside 0-3, gives False and leaves the slot.
bool LeggiRecordVSH(const QString& path, int16_t slot);
/// `CaricaFileVSH`: False when the file does not exist, else `LeggiRecordVSH`.
bool CaricaFileVSH(const QString& path, int16_t slot);

/// `ControllaScanXYZ`: True when the slots of X, Y and Z hold the same number of scans;
/// otherwise the critical box "# of Scans different." and False.
bool ControllaScanXYZ();

} // namespace correl
