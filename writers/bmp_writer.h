#pragma once

#include "writers/dib_section.h"

#include <QByteArray>
#include <QString>

namespace writers {

/// The bitmap as a 24-bit BMP file: the 14-byte file header, the 40-byte information header
/// and the pixel rows as the bitmap holds them (bottom row first, padded to 4 bytes). Empty
/// for an empty bitmap.
QByteArray BMPFileBytes(const cDIBSection& bitmap);

/// Writes BMPFileBytes to the file, replacing it whole only once every byte is written. False,
/// with the reason in error, when the bitmap is empty or the file cannot be written.
bool WriteBMPFile(const cDIBSection& bitmap, const QString& fileName, QString& error);

} // namespace writers
