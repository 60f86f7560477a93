#pragma once

// What Start checks before a run, the replace question for an existing OUT measure, the files
// the run replaces, and the hand-over file that names the new measure for Spectrane.

#include <QString>

namespace correl {

/// The hand-over file's name, in the current folder.
inline const QString GtemOutFile = QStringLiteral("GTEMFILE.OUT");

/// The longest measure name the OUT box takes.
inline constexpr int LunghezzaMaxNomeOut = 36;

/// True when the name can be OUT: no character a typed name may not hold, no control
/// character, at most 36 characters, a single folder name.
bool NomeOutValido(const QString& nome);

/// `ControllaDatiCorrel`, over `CorrelParamRec` (whose X, Y, Z and OUT it trims): the septum
/// above 0 and the EUT below it, the three inputs named, OUT named, usable and none of the
/// inputs in any letter case, and the same number of scans. The first refusal shows its
/// critical box and gives False.
bool ControllaDatiCorrel();

/// `ControllaOutEsistente`: False for an empty path; when the folder exists, the question
/// "Replace existing " & name & "?" (title "WIN CORREL") and True on Yes; True when it does not
/// exist. A Sweep folder that cannot be searched gives "CANNOT FIND the Path of" & the
/// upper-cased name and False.
bool ControllaOutEsistente(const QString& path, const QString& nome);

/// The OUT measure's own files in its folder: the header and the result files of rows 0 to 9.
/// Nothing else of the folder is touched; every error is ignored.
void CancellaFileOut(const QString& cartellaSweep, const QString& out);

/// Writes the hand-over file (the name and CR LF), replaced whole; a failed write asks "Cannot
/// open file " + CR + path with Retry and Cancel (Cancel ends the program).
void ScriviGtemOutFile(const QString& path, const QString& out);

} // namespace correl
