/*
 * Works out how many records a range can hold, and reads no more than a given length from a file's
 * start.
 */
#include "core/bounded_reads.h"

#include <QFile>
#include <algorithm>
#include <cmath>
#include <limits>

namespace core {

int64_t RecordRange(double start, double stop, double step) {
    // From 100 to 101 by 0.25 gives 4 steps, so 5 points and one beyond: 6 records.
    const double passi = std::nearbyint((stop - start) / step);
    if (!(step > 0) || !std::isfinite(passi))
        return MaxPuntiRange;
    // Rounded, so that a last point a rounding below the stop keeps its record beyond.
    return int64_t(std::clamp(passi, 0.0, double(MaxPuntiRange))) + 2;
}

std::optional<QByteArray> LeggiInizioFile(const QString& path, int64_t maxBytes) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // A negative limit becomes 0, which reads an empty array.
    const int64_t n = std::clamp<int64_t>(std::min<int64_t>(file.size(), maxBytes), 0,
                                          std::numeric_limits<qsizetype>::max());
    QByteArray bytes = file.read(n);
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return bytes;
}

} // namespace core
