#pragma once

// A composed picture saved as a 24-bit BMP file (through the writers' BMP writer, replaced in
// one step) or put on the clipboard.

#include <QImage>
#include <QString>

namespace reports {

/// False, and the operator told ("Cannot open file"), when the file cannot be written.
bool SalvaImmagineBMP(const QImage& immagine, const QString& percorso);
/// The picture as a JPEG file through `SalvaJPG`.
bool SalvaImmagineJPG(const QImage& immagine, const QString& percorso);
/// The clipboard emptied and given the picture as one bitmap.
void ImmagineInClipboard(const QImage& immagine);

} // namespace reports
