#pragma once

// The JPEG writer of every picture export (graph, Manual view, click tables, waterfall) over
// libjpeg-turbo, and the picture filter of their save dialogs.

#include <QString>

namespace writers {
class cDIBSection;
}

namespace reports {

/// `DetFiltroImmagine`: "(*.BMP)|*.BMP|JPEG (*.JPG)|*.JPG|". JPEG is always offered: the encoder
/// is linked into the program. Callers put the description of the BMP entry in front.
QString DetFiltroImmagine();

/// `SalvaJPG`: the bitmap (bottom row first, rows padded to 4 bytes) as a JPEG file at the
/// export settings' quality `QualitaJPG`. The file is written beside the path and renamed over
/// it, so a file there before stays whole until the new one is, and the new one takes its
/// permission bits and times. On failure "Error creating jpg image" is shown and the result is
/// false.
bool SalvaJPG(const writers::cDIBSection& bitmap, const QString& percorso);

/// The encoding alone, at `qualita` (10..100), into `percorso` as it is; false on any failure of
/// the encoder or the file.
bool ScriviJPEG(const writers::cDIBSection& bitmap, const QString& percorso, int qualita);

} // namespace reports
