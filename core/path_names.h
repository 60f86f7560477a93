#pragma once

// Splitting a path into folder, name and extension. Positions are 1-based, 0 meaning "not
// found". Both "\" and "/" separate folders (our paths are joined with "/"; names read from old
// files may hold "\"); ":" follows a drive letter where the routines say so.
//
// The extension separator is the last "." of the text, unless it is the first character of the
// text or stands inside a folder name (before the last separator): "C:\v2.49\Scan" has no
// extension, so its folder stays "C:\v2.49\" and its title "Scan".

#include <QString>

namespace core {

/// Position of the last folder separator ("\" or "/"), 0 when there is none.
int PosUltimoBackslash(const QString& text);
/// Position of the last ".", 0 when there is none.
int PosUltimoPunto(const QString& text);

/// The text without its extension, trimmed of blanks: " C:\Data\Scan.EST " gives
/// "C:\Data\Scan", ".EPN" stays ".EPN".
QString DetNomeSenzaExt(const QString& path);
/// The extension, at most 3 characters ("report.html" gives "htm"), trimmed; empty when there
/// is none.
QString DetEstensione(const QString& path);
/// The text after the last "." upper-cased, not cut; empty when the "." is the last character;
/// the whole text upper-cased when the name has no ".".
QString DetEstensioneUCase(const QString& path);
/// The file title: the name without extension after the last separator or ":".
QString DetNomeFileSenzaExt(const QString& path);
/// The name with its extension: the part after the last separator (":" does not count).
QString DetNomeFileConExt(const QString& path);
/// The folder part with its closing separator or ":" ("C:\Data\", "D:"); empty when there is
/// none.
QString DetDirDaPercorso(const QString& path);

} // namespace core
