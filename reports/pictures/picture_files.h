#pragma once

// A composed picture saved as a 24-bit BMP file (through the writers' BMP bytes and the one
// writer, replaced in one step) or put on the clipboard.

#include "platform/atomic_file.h"

#include <QImage>
#include <QString>

namespace reports {

/// The picture as a BMP file; nothing is told.
platform::WriteResult ScriviImmagineBMP(const QImage& immagine, const QString& percorso);
/// `ScriviImmagineBMP`; false, and the operator told in the box naming the file, when it cannot
/// be written.
bool SalvaImmagineBMP(const QImage& immagine, const QString& percorso);
/// The picture as a JPEG file through `SalvaJPG`.
bool SalvaImmagineJPG(const QImage& immagine, const QString& percorso);
/// The clipboard emptied and given the picture as one bitmap.
void ImmagineInClipboard(const QImage& immagine);

} // namespace reports
