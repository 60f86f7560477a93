/*
 * Converts level records to and from fixed-size little-endian bytes, and moves them to and from
 * disk as whole files. Reading and writing both repeat until they succeed, asking the operator
 * between attempts, so callers get no failure result to check.
 */
#include "sweep/insloss/pass_records.h"

#include "core/bounded_reads.h"
#include "core/record_file.h"
#include "sweep/run/pass_files.h"

#include <QFile>
#include <QtEndian>

namespace sweep {

namespace {

QString TestoNonAperto(const QString& path) {
    return QStringLiteral("Cannot open file \r") + path;
}

} // namespace

RecordLivelli DecodificaRecordLivelli(const QByteArray& bytes) {
    // The integer division drops an incomplete tail: 30 bytes at 12 per record give 2 records, and
    // the last 6 bytes are ignored.
    const qsizetype n = bytes.size() / BytesRecordLivelli;
    RecordLivelli record(static_cast<size_t>(n));
    const char* p = bytes.constData();
    for (qsizetype k = 0; k < n; ++k)
        for (size_t d = 0; d < size_t(DetectorPerRecord); ++d, p += 2)
            record[size_t(k)][d] = qFromLittleEndian<int16_t>(p);
    return record;
}

QByteArray CodificaRecordLivelli(const RecordLivelli& record) {
    // The buffer starts uninitialised, so the loop must fill every byte. That holds while
    // BytesRecordLivelli equals two bytes for each level of a record.
    QByteArray bytes(qsizetype(record.size()) * BytesRecordLivelli, Qt::Uninitialized);
    char* p = bytes.data();
    for (const SweepLevRec& r : record)
        for (int16_t livello : r) {
            qToLittleEndian<int16_t>(livello, p);
            p += 2;
        }
    return bytes;
}

RecordLivelli LeggiRecordLivelli(const QString& path, int64_t maxRecord) {
    for (;;) {
        // The limit is passed in bytes: 100 records ask for at most 1200.
        if (const std::optional<QByteArray> bytes =
                core::LeggiInizioFile(path, maxRecord * BytesRecordLivelli))
            return DecodificaRecordLivelli(*bytes);
        core::ChiediRiprovaOTermina(TestoNonAperto(path));
    }
}

void ScriviFileLivelli(const QString& path, const QByteArray& bytes) {
    while (!core::ScriviFileIntero(path, bytes))
        core::ChiediRiprovaOTermina(TestoNonAperto(path));
}

} // namespace sweep
