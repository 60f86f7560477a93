#pragma once

// The Tools menu's commands that start no other subsystem of the program: the report header
// text, the test comment text, the release information, the correlation utility (a program
// of its own) and "Mast - Table" around the positioner window.

#include <QString>
#include <QStringList>

namespace shell {

class MainForm;

// The Tools menu's commands that start no other subsystem of the program: the report header
// text, the test comment text, the release information, the correlation utility (a program
// of its own) and "Mast - Table" around the positioner window.
void CollegaMenuStrumenti(MainForm& form);

/// The 44 lines of a new Header.TXT; `gradi` is the degree sign of the code page.
QStringList RigheHeaderTitle(const QString& gradi);

/// The text "Info" shows for the setup and firmware releases and the receiver's two options.
QString TestoInfo(const QString& releaseSetup, const QString& firmwareRx, bool rmsAvg, bool mil);

/// `ApriFileTestComment`: the file of that name in its folder, found ignoring case, is opened
/// with the desktop's program; a missing one is created first with the line "NOTES:".
void ApriFileTestComment(const QString& path);

} // namespace shell
