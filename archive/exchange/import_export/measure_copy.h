#pragma once

// A stored measure travels as its folder: its ordinary files and those of its three known
// sub-folders (measure_move puts them in place whole). An ordinary file is a regular file whose
// name has no leading "." and which is no link; links are never followed, and any other content
// stays where it is. Here: what a measure folder holds, and the checks of the two ends.

#include "core/guarded_removal.h"
#include "core/measure_passage.h"

#include <QString>
#include <QStringList>

namespace archive {

/// The names of the ordinary files of `cartella`, sorted; none for a missing folder or a link.
QStringList FileOrdinari(const QString& cartella);

using core::SottocartelleMisura;

/// A destination that counts as there: a folder holding any entry that is not hidden.
bool DestinazioneEsistente(const QString& cartella);

/// True when `percorso` is the archive folder Sweep/ or lies inside it (links resolved).
bool DentroArchivio(const QString& percorso);

/// The header check of an import: the folder's first header file (extension "ZEH" in capitals)
/// is named after the folder itself, as the archive list requires of a measure.
bool HeaderDellaCartella(const QString& cartella, const QString& nome);

/// True when the folder of the other place holds nothing but a measure's own files: header
/// files (ZEH), results (RS0 to RS9), "Test Comment.TXT", the results of Sub_Measure/, the VSC
/// files of Factors/ and the VSL files of Limits/. Anything else (a position file, a link, a
/// hidden file, another sub-folder) makes it false.
bool SoloFileDiMisura(const QString& cartella);

/// Deletes those files, and the three sub-folders once empty, inside `area`.
void CancellaFileDiMisura(const core::AreaRimozione& area, const QString& cartella);

} // namespace archive
