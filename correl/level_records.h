#pragma once

// The result files of a measure: one `SweepLevRec` of 12 bytes a point, six 16-bit levels in
// hundredths of dB, -20000 meaning no value. The correlation reads those of X, Y and Z in step
// and writes OUT's in whole records.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace correl {

struct SweepLevRec {
    static constexpr int Size = 12;
    std::array<int16_t, 6> Livelli{};

    bool operator==(const SweepLevRec&) const = default;
};

inline constexpr int16_t LivelloAssente = -20000;

/// The whole records at the start of the bytes; a cut last record is not one.
std::vector<SweepLevRec> SweepLevRecsFromBytes(const QByteArray& bytes);
void AppendBytes(QByteArray& out, const SweepLevRec& rec);

/// A result file read record by record, read-only: a missing file reads as empty and is not
/// created. A file that exists and cannot be opened asks "Failed loading" with Retry and Cancel
/// (Cancel ends the program); a read error ends the records, with a line in the log.
class LettoreRisultati {
public:
    explicit LettoreRisultati(const QString& path);

    /// The file's length in bytes when it was opened; 0 for a missing file.
    qint64 Lunghezza() const { return lunghezza_; }
    /// The next whole record, or nothing at the end.
    std::optional<SweepLevRec> Prossimo();

private:
    QFile file_;
    qint64 lunghezza_ = 0;
    std::vector<SweepLevRec> blocco_;
    std::size_t indice_ = 0;
    bool fine_ = false;
};

/// A result file written from its start in whole records, gathered and written in batches: a
/// write the disk cuts short is cut back to the whole records that reached it and asks "Cannot
/// write file " + CR + path with Retry and Cancel (Cancel ends the program).
class ScrittoreRisultati {
public:
    /// Opens the file empty; a file that cannot be opened asks "Cannot open file " + CR + path
    /// with Retry and Cancel.
    explicit ScrittoreRisultati(const QString& path);
    ~ScrittoreRisultati();

    void Aggiungi(const SweepLevRec& rec);
    /// Writes what is gathered and closes the file.
    void Chiudi();

private:
    void Scrivi();

    QFile file_;
    QByteArray batch_;
};

} // namespace correl
