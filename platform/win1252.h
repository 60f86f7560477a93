#pragma once

#include <QByteArray>
#include <QString>

namespace platform {

/// Text to Windows-1252 bytes; a character the code page lacks becomes '?'.
QByteArray ToAnsi(const QString& text);

/// Windows-1252 bytes to text; the five unassigned codes map to the same code points (C1).
QString FromAnsi(const QByteArray& bytes);

} // namespace platform
