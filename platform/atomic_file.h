#pragma once

#include <QByteArray>
#include <QString>

namespace platform {

/// Writes record at offset 0 of path through a temporary file in the same folder and a rename,
/// so that a crash never leaves a half-written record. Bytes that an existing file holds beyond
/// the record's length are carried over. Returns false (and leaves the old file) on any error.
bool ReplaceRecordFile(const QString& path, const QByteArray& record);

/// Writes bytes as the whole of path through a temporary file in the same folder and a rename.
/// Returns false (the old file left as it was, the reason in `error` when given) unless every
/// byte reached the disk: a full disk writes short without an error, so the count is checked
/// on each write, unbuffered.
bool WriteWholeFile(const QString& path, const QByteArray& bytes, QString* error = nullptr);

} // namespace platform
