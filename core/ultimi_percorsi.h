#pragma once

// The remembered paths of the file dialogs, Panels/Untitled.PTH: 100 slots of 300 characters,
// 30,000 bytes with no header, slot i at byte 300 x i, read and written whole.

#include <QByteArray>
#include <QString>
#include <array>

namespace core {

constexpr int UltimiPercorsiSlots = 100;
constexpr int UltimiPercorsiSlotLength = 300;
constexpr int UltimiPercorsiFileSize = UltimiPercorsiSlots * UltimiPercorsiSlotLength;

// The slots in use; the others stay blank.
/// The folder last used by the import/export window of the stored sweeps.
constexpr int PathSlotImportExport = 0;
/// The path last used by the mast-table device window.
constexpr int PathSlotMastTable = 1;
/// The full path of the file last chosen in `RichiamaCommonDialog`.
constexpr int PathSlotCommonDialog = 2;
/// The full path of the sub-range table last loaded or saved.
constexpr int PathSlotSubRange = 6;

struct UltimiPercorsiRec {
    /// Each slot blank-padded to 300 characters.
    std::array<QString, UltimiPercorsiSlots> Percorso;

    UltimiPercorsiRec();
    bool operator==(const UltimiPercorsiRec&) const = default;
};

QByteArray ToBytes(const UltimiPercorsiRec& rec);
/// Slots that the bytes do not cover (a short or empty file) read as blank; bytes beyond
/// UltimiPercorsiFileSize are ignored.
UltimiPercorsiRec UltimiPercorsiFromBytes(const QByteArray& bytes);

/// DirBase + "Panels/Untitled.PTH".
QString UltimiPercorsiFile();

/// Creates Panels/ and loads `g::UltimiPercorsiRec` from the file; a missing file is created
/// blank. A failed read asks "Failed loading" with Retry and Cancel; Cancel ends the program.
void CaricaFilePTH();
/// Creates Panels/ and writes `g::UltimiPercorsiRec` whole, atomically, keeping any bytes
/// beyond it. A failed write asks "Cannot save file " + path with Retry and Cancel; Cancel ends
/// the program.
void SalvaFilePTH();

} // namespace core

namespace core::g {

/// The remembered paths, for the whole run. `RichiamaCommonDialog` reloads them before each
/// use, so what another window stored in its slot is never overwritten with a stale copy.
inline core::UltimiPercorsiRec UltimiPercorsiRec;

} // namespace core::g
