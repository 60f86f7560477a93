#pragma once

// Opening a file with the desktop's program for its type, as the Windows "open" verb does.

#include <QString>
#include <functional>

namespace platform {

/// Hands the file to the desktop's program for its type; a desktop that refuses it is logged.
void OpenDocument(const QString& path);

/// Replaces the desktop (tests record the paths); an empty function puts the desktop back.
void setDocumentOpener(std::function<void(const QString& path)> opener);

} // namespace platform
