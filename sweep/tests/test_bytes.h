#pragma once

// Bytes and texts as the sweep's tests compose and read them.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <cstdint>
#include <initializer_list>

namespace sweep::testing {

/// Levels as the receiver streams them: 16-bit little-endian words.
inline QByteArray Words(std::initializer_list<int> levels) {
    QByteArray bytes;
    for (int level : levels) {
        bytes.append(char(level & 0xFF));
        bytes.append(char((level >> 8) & 0xFF));
    }
    return bytes;
}

/// The file's bytes; none where it does not open.
inline QByteArray Leggi(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

/// The line break of the program's messages.
inline const QString CR = QStringLiteral("\r");

/// The level of a point not measured.
inline constexpr int16_t N = -20000;

} // namespace sweep::testing
