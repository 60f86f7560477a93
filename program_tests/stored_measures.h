#pragma once

// Stored measures written into a program folder from the published layouts: a header (the scan
// table and the general settings) and a result file, as a sweep run leaves them.

#include <QDateTime>
#include <QString>
#include <cstdint>

namespace program_tests {

/// One row from `startMHz` to `stopMHz` by `stepMHz` with Peak and Avg and the limit CISPR_B
/// (Limits/CISPR_B.VSL, which the bench files hold), the bench's general settings; point k has
/// Peak `peak` + k/10 dB and Avg 10 dB lower. Its result file bears the time `taken`, which
/// the reports give as the measure's time.
struct OneRowMeasure {
    QString name;
    double startMHz = 0.15;
    double stopMHz = 30;
    double stepMHz = 0.05;
    double peak = 40;
    QDateTime taken = QDateTime(QDate(2024, 3, 12), QTime(10, 0, 0));
    /// The title of the factor file its first factor slot names and enables; empty for none.
    QString factor;
};

/// Writes Sweep/<name>/<name>.ZEH and .RS0 below `programFolder`; false when a file could not
/// be written.
bool WriteStoredMeasure(const QString& programFolder, const OneRowMeasure& measure);

/// The names below `folder`, folders marked with a trailing "/", sorted: what a listing shows.
QStringList FolderListing(const QString& folder);

} // namespace program_tests
