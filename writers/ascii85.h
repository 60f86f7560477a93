#pragma once

#include <QByteArray>

namespace writers {

/// ASCII85 text of the bytes, ended by "~>": a zero group of four is "z", a short last group
/// of c bytes gives c + 1 characters; no "<~", no line breaks.
QByteArray ASCII85EncodeBytes(const QByteArray& bytes);

} // namespace writers
