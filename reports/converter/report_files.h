#pragma once

// What the converter reads: the report text and the header text as lines of Windows-1252, and
// the report picture.

#include <QImage>
#include <QString>
#include <QStringList>
#include <optional>

namespace reports {

/// The lines of a text: a line ends at CR or CR LF, a lone LF stays in its line; text after the
/// last line end is a last line. Windows-1252, every byte a character.
QStringList RigheTesto(const QByteArray& bytes);
/// The lines of a text file; nothing when it cannot be read.
std::optional<QStringList> LeggiRigheTesto(const QString& path);

/// The header file named by `header`, found in its folder whatever the case of its name; empty
/// when there is none.
QString TrovaHeader(const QString& header);

/// A BMP file as a picture, read by the writers' BMP reader; null (and the reason logged) when
/// it refuses the file.
QImage LeggiImmagineBMP(const QString& path);

} // namespace reports
