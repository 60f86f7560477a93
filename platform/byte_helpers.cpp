/*
 * Joins byte arrays by copying, and passes text conversion straight on to ToAnsi.
 */
#include "platform/byte_helpers.h"

#include "platform/win1252.h"

namespace platform {

QByteArray ConcatenaByte(const QByteArray& first, const QByteArray& second) {
    return first + second;
}

QByteArray StringaInByte(const QString& text) {
    return ToAnsi(text);
}

} // namespace platform
