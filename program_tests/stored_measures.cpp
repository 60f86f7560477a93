/*
 * Writes a one-row measure to disk as a header and a result file built from the byte layouts, and
 * lists what lies below a folder as sorted relative names.
 */
#include "program_tests/stored_measures.h"

#include "program_tests/bench_records.h"
#include "program_tests/record_layouts.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <cmath>

namespace program_tests {

namespace {

// Creates the missing folders and replaces an existing file. The time is set last, after the
// flush, because a later write would move it; an invalid `taken` leaves the file's own time.
bool Write(const QString& path, const QByteArray& bytes, const QDateTime& taken) {
    if (!QDir().mkpath(QFileInfo(path).path()))
        return false;
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(bytes) != bytes.size() ||
        !out.flush())
        return false;
    return !taken.isValid() || out.setFileTime(taken, QFileDevice::FileModificationTime);
}

} // namespace

bool WriteStoredMeasure(const QString& programFolder, const OneRowMeasure& m) {
    RecordBytes table = BenchScanTable(true);
    // Zero frequencies in row 1 leave row 0 as the table's one row.
    for (int field : {est::FreqStartRiga, est::FreqStopRiga, est::FreqStepRiga})
        table.f64(est::Row(1, field), 0);
    table.f64(est::Row(0, est::FreqStartRiga), m.startMHz);
    table.f64(est::Row(0, est::FreqStopRiga), m.stopMHz);
    table.f64(est::Row(0, est::FreqStepRiga), m.stepMHz);
    table.text(est::NomeTabScan, 60, m.name);
    RecordBytes settings = BenchPanel(true);
    settings.text(eam::ReleaseSWMisura, 30, QStringLiteral("Rel. SW 1.0"));
    settings.i16(eam::SubRangeMisura, 0);
    settings.i16(eam::InsertionLoss, 0);
    if (!m.factor.isEmpty()) {
        settings.text(eam::NomeFattore, 60, m.factor);
        settings.i16(eam::FattoreOn, 1);
    }
    // Rounded, since the division can fall just short of a whole number; both ends count, so 0.15
    // to 30 by 0.05 gives 597 steps and 598 points.
    const int points = int(std::lround((m.stopMHz - m.startMHz) / m.stepMHz)) + 1;
    QByteArray results;
    for (int k = 0; k < points; ++k) {
        RecordBytes point(LevelRecordSize);
        for (int d = 0; d < 6; ++d)
            point.i16(2 * d, NoLevel);
        // Hundredths of a dB: a peak of 40 gives 4000 at point 0 and 4010 at point 1. The sum has
        // to fit 16 bits, which from 40 dB holds up to point 2876.
        point.i16(0, int16_t(std::lround(m.peak * 100) + 10 * k));
        point.i16(6, int16_t(std::lround(m.peak * 100) + 10 * k - 1000));
        results += point.bytes();
    }
    const QString base =
        programFolder + QStringLiteral("/Sweep/") + m.name + QLatin1Char('/') + m.name;
    return Write(base + QStringLiteral(".ZEH"), table.bytes() + settings.bytes(), {}) &&
           Write(base + QStringLiteral(".RS0"), results, m.taken);
}

QStringList FolderListing(const QString& folder) {
    QStringList names;
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // Cutting only the folder's length keeps the separator, so a folder given without a
        // trailing "/" yields names such as "/Sweep/".
        names << path.mid(folder.size()) + (it.fileInfo().isDir() ? QStringLiteral("/") : "");
    }
    // The iterator promises no order; sorting makes two listings comparable.
    names.sort();
    return names;
}

} // namespace program_tests
