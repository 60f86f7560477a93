#pragma once

// Byte blocks built from texts, shared by the receiver link and the PDF writer.

#include <QByteArray>
#include <QString>

namespace platform {

/// The first bytes followed by the second.
QByteArray ConcatenaByte(const QByteArray& first, const QByteArray& second);
/// One byte per character (Windows-1252).
QByteArray StringaInByte(const QString& text);

} // namespace platform
