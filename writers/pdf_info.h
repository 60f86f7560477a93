#pragma once

// Texts of a new document that come from the clock.

#include <QByteArray>
#include <QDateTime>
#include <QString>

namespace writers {

/// "D:" and the local date and time as YYYYMMDDHHmmSS, then the zone as "+hh'mm'", "-hh'mm'"
/// or "Z" for UTC.
QByteArray CreationDateText(const QDateTime& local);

/// A name for a document the caller did not name: folder, "/~", the hexadecimal form (upper
/// case) of the decimal number made of the day of the month (no leading zero), hour, minutes,
/// seconds and one digit 0-9, then ".pdf".
QString GeneratedPdfFileName(const QString& folder, const QDateTime& local, int digit);

} // namespace writers
