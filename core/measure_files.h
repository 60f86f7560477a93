#pragma once

// The files of the scan table (Panels/, "EST"), of a measure header (the scan table followed by
// the general settings, "ZEH"), of the mast-table list (Mast-Table/, "FTM") and of the frequency
// table (Table/, "VSF"), and the folder names of scan tables and measures. Readers whose file
// is missing create it from the current record; file errors ask Retry or Cancel.

#include <QString>

namespace core {

/// Bytes of a measure header: the scan table, then the general settings.
constexpr int SweepHeaderSize = 17774;

/// Writes `ScanTabRec`; `CMBUndo` is then enabled when it differs from `ScanTabPrec`.
void SalvaFileScanTab(const QString& path);
/// Reads `ScanTabRec` (a missing file is created from an empty table), takes it as
/// `ScanTabPrec` and disables `CMBUndo`.
void CaricaFileScanTab(const QString& path);

/// Writes `ScanTabRec` then `ParComuniRec`, after creating Sweep/ and the measure's folder;
/// never through a folder that is a link (logged instead).
void SalvaHeaderSweep(const QString& path);
/// Reads both records, converts an older settings layout and keeps the level unit in
/// `UnitaHeaderSweep`. A missing file is written from an empty table and the current settings,
/// unless its folder holds result files (or is a link): such a measure cannot be read, no header
/// is made up for it, `ScanTabRec` is empty and the result is false.
bool CaricaHeaderSweep(const QString& path);

void SalvaFileFTM(const QString& path);
void CaricaFileFTM(const QString& path);
/// Writes frequency and level of every entry of `FreqTabMTRec`.
void SalvaFileVSF(const QString& path);
/// Reads frequency and level into `FreqTabMTRec`; mast height and table angle become 0.
void CaricaFileVSF(const QString& path);

/// The file title of the trimmed scan-table name of `ParStandRec` (stored back trimmed) + "/".
QString DetDirScanTab();
/// The file title of the trimmed name + "/".
QString DetDirDaNomeFile(const QString& name);
/// The measure folder under Sweep/: the file title of the trimmed `NomeMisura` (stored back
/// trimmed) + "/". A name that cannot be a folder name renames the measure "Untitled" with
/// its former extension and gives "Untitled/".
QString DetDirMeasSweep();

/// Date and time "dd/mm/yyyy hh:mm:ss" (local time) of the measure whose result files are
/// base + "." + "RS" + 0, 1 ...: the earliest modification time of the first unbroken run of
/// sub-range numbers. Empty when there is no such file or a time cannot be read.
QString DetDataOraMisura(const QString& base);

} // namespace core
