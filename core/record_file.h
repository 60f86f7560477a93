#pragma once

#include "platform/atomic_file.h"

#include <QByteArray>
#include <QString>
#include <optional>

namespace core {

/// Shows text with Retry and Cancel; returns on Retry, ends the program at once on Cancel.
void ChiediRiprovaOTermina(const QString& text);

/// The Retry and Cancel question of a record that could not be written: "Cannot open file " + CR
/// + path when the file could not be made, "Cannot write file " + CR + path + CR + the cause
/// ("Disk full" ...) when its content did not reach the disk.
QString TestoRecordNonScritto(const QString& path, const platform::WriteResult& esito);

/// Writes a whole record at offset 0 of path, atomically, keeping any bytes beyond it. When the
/// file cannot be written it asks `TestoRecordNonScritto` with Retry and Cancel; Retry tries
/// again and Cancel ends the program at once. During the start (and for a record whose failure
/// the start told) the record is kept in memory instead (core/startup_loads.h).
void SalvaRecord(const QString& path, const QByteArray& record);

/// Makes the file at path exactly bytes: written beside it and renamed over it, so that a failed
/// write leaves the old file whole. False, and no message, when it could not be written.
bool ScriviFileIntero(const QString& path, const QByteArray& bytes);

/// The bytes of an existing file, at most `maxBytes` of them when that is not negative; empty
/// when the file does not exist (readers then create it). When an existing file cannot be read
/// it asks "Failed loading" with Retry and Cancel; Retry looks for the file again and Cancel
/// ends the program at once.
std::optional<QByteArray> CaricaRecord(const QString& path, qint64 maxBytes = -1);

/// Logs, with the file name, a record file that ended before its record. The readers take such
/// a file as far as it goes, the missing fields as a first start writes them in a new options
/// or panel file and zero in the other records, and the checks of the record repair the rest:
/// a Retry could not make the file longer, so no box is shown.
void WarnShortRecordFile(const QString& path, qsizetype bytesRead);

} // namespace core
