#pragma once

// A measure name that came from a receiver, a file or the operator made into the folder of
// Sweep/ that an import or a download writes, and the clearing of that folder before it is
// written again. The name becomes a path only when it is one folder name, and the folder is
// cleared only when it lies right inside Sweep/ (no link leads elsewhere) and only of the
// files a measure is made of.

#include <QString>

namespace archive {

/// The name trimmed; empty when it is "", "." or ".." or holds "/", "\", ":", NUL or another
/// control character.
QString NomeCartellaMisura(const QString& nome);

/// DirBase + "Sweep/" + the name when it is a folder name (`NomeCartellaMisura`) and that
/// place is not a link and, once it exists, has Sweep/ as its canonical parent; empty
/// otherwise.
QString CartellaMisuraSicura(const QString& nome);

/// Deletes the files of a measure's own kinds in its folder (header ZEH, results RS0 to RS9,
/// positions TM0 to TM9, the frequency axis FQ7, "Test Comment.TXT"), the results and positions
/// of Sub_Measure/, the VSC files of Factors/ and the VSL files of Limits/, and removes those
/// three sub-folders when that empties them. Anything else stays. Nothing happens outside a
/// `CartellaMisuraSicura`. Errors are ignored.
void SvuotaCartellaMisura(const QString& nome);

/// The regular file `nome` (one name component) of `cartella` whatever the case of its name,
/// as a full path; empty when there is none.
QString TrovaFile(const QString& cartella, const QString& nome);

/// A half-made measure taken away: `SvuotaCartellaMisura`, then the folder when that left it
/// empty.
void RimuoviMisura(const QString& nome);

/// Makes Sweep/<nome> a real folder of the archive to write a measure into, once the operator
/// has chosen to write there: a link in its place goes alone (what it leads to stays, and
/// `motivo` says so) and a folder takes its place. False, with the path and cause in `motivo`,
/// when no such folder can be made.
bool PreparaCartellaMisura(const QString& nome, QString& motivo);

} // namespace archive
