/*
 * Converts result records to and from little-endian bytes and streams them through files in blocks
 * of 4096 records. The reader refills `blocco_` when `indice_` reaches its end, decoding each
 * block with `SweepLevRecsFromBytes`. The writer encodes with `AppendBytes` into `batch_`, which
 * `Scrivi` empties when it is full. A last, partly filled batch reaches the disk through `Chiudi`,
 * which the destructor also calls.
 */
#include "correl/level_records.h"

#include "core/record_file.h"

#include <QFileInfo>
#include <QtEndian>

namespace correl {

namespace {

/// Records read from the disk at a time.
constexpr int RecordPerLettura = 4096;
/// Bytes gathered before a write: whole records only.
constexpr int RecordPerScrittura = 4096;

} // namespace

std::vector<SweepLevRec> SweepLevRecsFromBytes(const QByteArray& bytes) {
    // The division drops a cut tail and keeps the loop inside the buffer: 30 bytes give 2 records
    // and the last 6 bytes are ignored.
    const qsizetype interi = bytes.size() / SweepLevRec::Size;
    std::vector<SweepLevRec> records(static_cast<std::size_t>(interi));
    const char* dati = bytes.constData();
    for (SweepLevRec& rec : records) {
        for (int16_t& livello : rec.Livelli) {
            livello = qFromLittleEndian<int16_t>(dati);
            dati += sizeof(int16_t);
        }
    }
    return records;
}

void AppendBytes(QByteArray& out, const SweepLevRec& rec) {
    for (const int16_t livello : rec.Livelli) {
        char bytes[sizeof(int16_t)];
        qToLittleEndian(livello, bytes);
        out.append(bytes, sizeof bytes);
    }
}

LettoreRisultati::LettoreRisultati(const QString& path) : file_(path) {
    if (path.isEmpty() || !QFileInfo(path).isFile()) {
        // With `blocco_` still empty, this makes the first `Prossimo` return nothing without
        // touching the unopened file.
        fine_ = true;
        return;
    }
    while (!file_.open(QIODevice::ReadOnly))
        core::ChiediRiprovaOTermina(QStringLiteral("Failed loading"));
    lunghezza_ = file_.size();
}

std::optional<SweepLevRec> LettoreRisultati::Prossimo() {
    // Both are 0 at the start, so the first call loads a block too.
    if (indice_ == blocco_.size()) {
        if (fine_)
            return std::nullopt;
        const QByteArray bytes = file_.read(qint64(RecordPerLettura) * SweepLevRec::Size);
        if (file_.error() != QFileDevice::NoError)
            qWarning("Cannot read %s: %s; its records end here", qPrintable(file_.fileName()),
                     qPrintable(file_.errorString()));
        // A block shorter than asked is the end of the file (or of what could be read).
        fine_ = bytes.size() < qint64(RecordPerLettura) * SweepLevRec::Size ||
                file_.error() != QFileDevice::NoError;
        // The block can come out empty: a file of exactly 4096 records leaves `fine_` false after
        // the first read, and the next read returns no bytes.
        blocco_ = SweepLevRecsFromBytes(bytes);
        indice_ = 0;
        if (blocco_.empty())
            return std::nullopt;
    }
    return blocco_[indice_++];
}

ScrittoreRisultati::ScrittoreRisultati(const QString& path) : file_(path) {
    // Unbuffered: each write is one batch of whole records.
    while (!file_.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered))
        core::ChiediRiprovaOTermina(QStringLiteral("Cannot open file ") + QChar('\r') + path);
}

ScrittoreRisultati::~ScrittoreRisultati() {
    Chiudi();
}

void ScrittoreRisultati::Aggiungi(const SweepLevRec& rec) {
    AppendBytes(batch_, rec);
    if (batch_.size() >= qsizetype(RecordPerScrittura) * SweepLevRec::Size)
        Scrivi();
}

void ScrittoreRisultati::Scrivi() {
    while (!batch_.isEmpty()) {
        const qint64 inizio = file_.pos();
        const qint64 scritti = file_.write(batch_);
        if (scritti == batch_.size()) {
            batch_.clear();
            return;
        }
        // Only the whole records that reached the disk stay; the rest is written again.
        const qint64 interi = scritti > 0 ? scritti / SweepLevRec::Size * SweepLevRec::Size : 0;
        // File and batch are cut by the same amount. If 30 bytes went out, the file ends at
        // `inizio` + 24 and 24 bytes leave `batch_`, so the retry starts with the third record.
        file_.resize(inizio + interi);
        file_.seek(inizio + interi);
        batch_.remove(0, interi);
        core::ChiediRiprovaOTermina(QStringLiteral("Cannot write file ") + QChar('\r') +
                                    file_.fileName());
    }
}

void ScrittoreRisultati::Chiudi() {
    // Makes a second call harmless, as when the destructor runs after an explicit `Chiudi`.
    if (!file_.isOpen())
        return;
    Scrivi();
    file_.close();
}

} // namespace correl
