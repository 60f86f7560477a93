#pragma once

// The level records of an insertion-loss measure's files, read and written whole: twelve
// bytes each, six little-endian int16 levels (hundredths of dB, -20000 no value). A file's
// record count is its length divided by twelve; a trailing piece of a record is no record.

#include "sweep/run/level_arrays.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <vector>

namespace sweep {

using RecordLivelli = std::vector<SweepLevRec>;

/// The whole records of bytes.
RecordLivelli DecodificaRecordLivelli(const QByteArray& bytes);
/// The bytes of records.
QByteArray CodificaRecordLivelli(const RecordLivelli& record);

/// The records of the file at path, at most `maxRecord` (what its range holds: a longer file is
/// read in that part only). A file that cannot be read asks "Cannot open file " + CR + path
/// with Retry (read it again) and Cancel (the program ends).
RecordLivelli LeggiRecordLivelli(const QString& path, int64_t maxRecord);
/// Makes the file at path `bytes`, written beside it and renamed over it, so that a program
/// killed meanwhile leaves the old file or the new one, both of whole records. A file that
/// cannot be written asks as `LeggiRecordLivelli` does.
void ScriviFileLivelli(const QString& path, const QByteArray& bytes);

} // namespace sweep
