#pragma once

// The JPEG writer of every picture export (graph, Manual view, click tables, waterfall) over
// libjpeg-turbo, and the picture filter of their save dialogs.

#include <QByteArray>
#include <QString>
#include <optional>

namespace writers {
class cDIBSection;
}

namespace reports {

/// `DetFiltroImmagine`: "(*.BMP)|*.BMP|JPEG (*.JPG)|*.JPG|". JPEG is always offered: the encoder
/// is linked into the program. Callers put the description of the BMP entry in front.
QString DetFiltroImmagine();

/// `SalvaJPG`: the bitmap (bottom row first, rows padded to 4 bytes) as a JPEG file at the
/// export settings' quality `QualitaJPG`, through the one writer: a file there before stays
/// whole until the new one is, and the new one takes its permission bits. An encoder failure
/// shows "Error creating jpg image", a file that cannot be written the box naming it; the
/// result is false.
bool SalvaJPG(const writers::cDIBSection& bitmap, const QString& percorso);

/// The encoding alone, at `qualita` (10..100); nothing when the encoder fails or the bitmap is
/// empty.
std::optional<QByteArray> CodificaJPEG(const writers::cDIBSection& bitmap, int qualita);

} // namespace reports
