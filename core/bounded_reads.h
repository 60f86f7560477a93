#pragma once

// How far the files a measure keeps are read: a result, pass or position file as far as the
// records of its scan-table row (its step grid from start to stop and the one record beyond the
// stop that a file may hold), a record file as far as its record. A file of any size costs what
// its header asks; a longer file is read in its needed part.

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <optional>

namespace core {

/// The most points a receiver measures in one range: no stored range reads more.
inline constexpr int64_t MaxPuntiRange = 10'000'000;

/// The records a range from `start` to `stop` by `step` (MHz) can hold: its points and one
/// beyond its stop; a stop below the start holds that one. A row whose step gives no count
/// (not above 0, not a number) holds at most `MaxPuntiRange`.
int64_t RecordRange(double start, double stop, double step);

/// At most the first `maxBytes` of the file at path; nothing when it cannot be opened or read.
std::optional<QByteArray> LeggiInizioFile(const QString& path, int64_t maxBytes);

} // namespace core
