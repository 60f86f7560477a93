#pragma once

// The one box of an export that could not be written: it names the file the operator chose,
// never a temporary, and says what failed.

#include "platform/atomic_file.h"

#include <QString>

class QWidget;

namespace core {

/// "Cannot write file " + path and the cause on a new line ("Disk full", "No such file or
/// directory" ...), or path + CR + "Is already open" for a file another program holds; OK
/// only, the exclamation icon, the program's title. `testa` replaces "Cannot write file " where
/// a window has its own words.
void AvvisoNonScritto(const QString& percorso, const platform::WriteResult& esito,
                      QWidget* owner = nullptr,
                      const QString& testa = QStringLiteral("Cannot write file "));

} // namespace core
