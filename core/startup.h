#pragma once

#include <QString>

namespace core {

/// "KALOEM" when the executable's name without extension, upper-cased, is "KALOEM" (the OEM
/// edition); "Spectrane" otherwise.
QString DetTitoloProgramma(const QString& executablePath);

/// major + "." + minor as two digits, then "." + revision as two digits when it is not 0, then
/// " (February 2024)".
QString DetVersioneProgramma(int major, int minor, int revision);

/// Sets the program-wide values of the splash window: `CarLF`, `TabNomiUnita`, `DirBase` (the
/// given working folder with a trailing "/") and `ColoriFissiUI`.
void InizializzaCostanti(const QString& workingFolder);

/// `ReleaseSetup` = the last line of `DirBase` + "Spectrane.DAT", or empty.
void LeggiDatiSetup();

/// The last line of the setup file `name` in `folder` (its name in any letter case); empty when
/// there is none or it cannot be read.
QString UltimaRigaFileDati(const QString& folder, const QString& name);

} // namespace core
