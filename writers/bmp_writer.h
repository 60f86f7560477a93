#pragma once

#include "platform/atomic_file.h"
#include "writers/dib_section.h"

#include <QByteArray>
#include <QString>

namespace writers {

/// The bitmap as a 24-bit BMP file: the 14-byte file header, the 40-byte information header
/// and the pixel rows as the bitmap holds them (bottom row first, padded to 4 bytes). Empty
/// for an empty bitmap.
QByteArray BMPFileBytes(const cDIBSection& bitmap);

/// Writes BMPFileBytes to the file through the program's one writer, replacing it whole only
/// once every byte is written. An empty bitmap fails as an invalid argument and writes nothing.
platform::WriteResult WriteBMPFile(const cDIBSection& bitmap, const QString& fileName);

} // namespace writers
