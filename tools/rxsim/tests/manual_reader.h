#pragma once

// The tests' own reading of a detector reply, written from the wire description alone: a key,
// "=", then fields each closed by ";"; whatever follows the last ";" is not a field.

#include <QByteArray>
#include <QList>

#include <optional>

namespace rxsim::testing {

struct DetectorReply {
    QByteArray key;
    QList<QByteArray> fields;
    QByteArray tail; ///< the text after the last ";", without CR LF
};

inline std::optional<DetectorReply> readDetectorReply(QByteArray line) {
    if (!line.endsWith("\r\n"))
        return std::nullopt;
    line.chop(2);
    const qsizetype equals = line.indexOf('=');
    if (equals < 0)
        return std::nullopt;
    DetectorReply reply;
    reply.key = line.left(equals);
    QList<QByteArray> parts = line.mid(equals + 1).split(';');
    reply.tail = parts.takeLast();
    reply.fields = parts;
    return reply;
}

/// A field's level in dB with "," taken as the decimal point; nothing for a field that is not
/// a number.
inline std::optional<double> fieldLevel(QByteArray field) {
    bool ok = false;
    const double value = field.replace(',', '.').toDouble(&ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}

} // namespace rxsim::testing
