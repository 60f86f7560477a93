#pragma once

// A stored measure written from the byte layouts, as the sweep run leaves it.

#include <QByteArray>
#include <QList>
#include <QString>
#include <utility>

namespace program_tests {

/// The measure `name`'s header (.ZEH) and results of range 0 (.RS0), each with its path in the
/// program folder: one row 1 to 100 MHz by 1 MHz with Peak and Avg, the bench's general
/// settings with the release written, and its 100 points.
QList<std::pair<QString, QByteArray>> StoredMeasure(const QString& name);

} // namespace program_tests
