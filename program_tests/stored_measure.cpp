/*
 * Builds a stored measure in memory and leaves the writing to the caller: the header is the scan
 * table's bytes followed directly by the general settings, and the results are one record of six
 * 16-bit levels a point.
 */
#include "program_tests/stored_measure.h"

#include "program_tests/bench_records.h"
#include "program_tests/link_fixture.h"
#include "program_tests/record_layouts.h"

#include <array>

namespace program_tests {

QList<std::pair<QString, QByteArray>> StoredMeasure(const QString& name) {
    const RecordBytes table = OneRowTable();
    RecordBytes settings = BenchPanel(true);
    settings.text(eam::ReleaseSWMisura, 30, QStringLiteral("Rel. SW 1.0"));
    settings.i16(eam::SubRangeMisura, 0);
    settings.i16(eam::InsertionLoss, 0);
    QByteArray results;
    for (int k = 0; k < 100; ++k) {
        RecordBytes point(LevelRecordSize);
        // Slot 0 is Peak and slot 3 Avg, in hundredths of a dB: point 0 holds -60 and -70 dB,
        // point 99 -50.1 and -60.1.
        const std::array<int16_t, 6> levels = {int16_t(-6000 + 10 * k), NoLevel, NoLevel,
                                               int16_t(-7000 + 10 * k), NoLevel, NoLevel};
        for (int d = 0; d < 6; ++d)
            point.i16(2 * d, levels[size_t(d)]);
        results += point.bytes();
    }
    const QString base = QStringLiteral("Sweep/") + name + QLatin1Char('/') + name;
    return {{base + QStringLiteral(".ZEH"), table.bytes() + settings.bytes()},
            {base + QStringLiteral(".RS0"), results}};
}

} // namespace program_tests
