#pragma once

// The parameter file "DEFAULT.PCR" in the current folder: loaded at start-up (an older layout is
// converted and written back at once), saved at every end.

#include <QString>
#include <cstdint>

namespace correl {

/// The parameter file's name, in the current folder.
inline const QString CorrelParamFile = QStringLiteral("DEFAULT.PCR");

/// True when the file may be read as the current record: its length is `lunghezzaAttesa`, or
/// the operator answers Yes to "This file is not as expected" / "LOAD it Anyway ?". An older
/// file of 636 bytes is first converted into `CorrelParamRec` and saved (with `converti`). A
/// missing or unreadable file gives False and leaves the record as it was.
bool ControllaFilePCR(const QString& path, qint64 lunghezzaAttesa, bool converti);

/// Reads `CorrelParamRec` from the file when `ControllaFilePCR` allows it; a shorter file fills
/// only what it holds, an option index outside its buttons reads as 0.
void CaricaFilePCR(const QString& path);

/// Makes the file exactly `CorrelParamRec`, replaced whole so that a crash leaves the old one;
/// a failed write asks "Cannot open file " + CR + path with Retry and Cancel (Cancel ends the
/// program).
void SalvaFilePCR(const QString& path);

} // namespace correl
