#pragma once

// The click files: the dump the receiver sent, kept byte for byte (the temporary ClickTMP.STR in
// the program folder and the .CKR files in Click/), and its load into `ClickFreqTab` with the
// Click Details headings its form asks for.

#include "click/click_records.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>

namespace click {

/// The dump last received: the receiver's bytes and one 0 byte after them (or exactly the first
/// ten records of a cut current dump).
inline QByteArray StrClickFile;

/// Set by the last load: the clicks carry their times (middle and current forms).
inline bool DettagliConTempo = true;
/// The Click Details grid's title list (4 or 5 entries, empty until filled), headings (row 1)
/// and column widths (twips).
inline QStringList TitoloDettagli;
inline QStringList IntestDettagli;
inline QList<int32_t> LarghDettagli;
/// The length in bytes of the file last loaded.
inline int32_t LunghezzaFileClick = 0;

/// The Click Details headings and widths of a form with or without times.
void ImpostaIntestazioniDettagli(bool conTempo);

/// Loads the click file into `ClickFreqTab` and the state above; every record is cleared first.
/// A file that cannot be read shows "Cannot open file " and its path, and leaves the report and
/// the state as they were: false.
bool CaricaStrClick(const QString& path);

/// Writes `StrClickFile` whole to path, replacing any file there in one step, so that the old
/// file or the new one is always whole. When it cannot, "Cannot open file " and the path with
/// Retry and Cancel: Retry tries again, Cancel ends the program.
void SalvaStrClick(const QString& path);

/// Everything above back to its start (an empty report): for the window's load and for tests.
void AzzeraFileClick();

} // namespace click
