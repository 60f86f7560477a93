#pragma once

// The start of the correlation utility from the Tools menu: the utility runs as a process of its
// own on the archive folder while the main window waits, disabled, and the measure it names in
// its hand-over file is then shown.

#include <QByteArray>
#include <QString>

namespace shell {

/// The utility's program file; empty (the program's setting) means "tralmet" beside the running
/// program, whose folder stands for `DirBase` & "Tralmet.EXE".
inline QString CorrelationProgramPath;

/// The program file the launch starts.
QString PercorsoTralmet();

/// The first line of the hand-over file's bytes (Windows-1252, up to CR or LF).
QString PrimaRigaConsegna(const QByteArray& bytes);

/// True when the hand-over line names a measure: it passes the filter of typed names (no
/// separator, not "." or "..", no control character) and is a folder right under Sweep/.
bool MisuraConsegnata(const QString& nome);

/// `LanciaCorrelazione`: deletes a hand-over file left in Sweep/, runs the utility with the one
/// argument "IintDir=" + the Sweep folder (no shell) in `DirBase`, disabled main window and its
/// events served every 10 ms until the utility ends, and returns the first line of the
/// hand-over file it left; empty when there is none. A program file that is missing or cannot
/// be run gives "     CANNOT find" LF "Correlation utility!" and starts nothing.
QString LanciaCorrelazione();

/// The click of `MNUCorrel`: the report windows closed, the utility run, and the measure it
/// created shown when its name is that of a folder of Sweep/.
void MNUCorrelClick();

} // namespace shell
