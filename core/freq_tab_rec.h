#pragma once

// The frequency lists: the mast-table list (extension "FTM") and its reduced form, the frequency
// table (extension "VSF"), which keeps only frequency and level.

#include <QByteArray>
#include <array>
#include <cstdint>

namespace core {

class RecordReader;
class RecordWriter;

/// 14 bytes on disk.
struct FreqTabMTEntry {
    static constexpr int Size = 14;

    /// MHz; 0 = empty entry.
    double Frequenza = 0;
    /// Hundredths of dB.
    int16_t Livello = 0;
    int16_t AltezzaMast = 0;
    int16_t AngoloTavola = 0;

    bool operator==(const FreqTabMTEntry&) const = default;
};

/// 202 entries; 2,828 bytes on disk.
struct FreqTabMTRec {
    static constexpr int NumVoci = 202;
    static constexpr int Size = NumVoci * FreqTabMTEntry::Size;

    std::array<FreqTabMTEntry, NumVoci> Voci{};

    bool operator==(const FreqTabMTRec&) const = default;
};

/// 10 bytes on disk.
struct FreqTabEntry {
    static constexpr int Size = 10;

    double Frequenza = 0; ///< MHz; 0 = empty entry
    int16_t Livello = 0;  ///< hundredths of dB

    bool operator==(const FreqTabEntry&) const = default;
};

/// The frequency-table file: 202 entries, 2,020 bytes on disk.
struct FreqTabRec {
    static constexpr int NumVoci = 202;
    static constexpr int Size = NumVoci * FreqTabEntry::Size;

    std::array<FreqTabEntry, NumVoci> Voci{};

    bool operator==(const FreqTabRec&) const = default;
};

void WriteFreqTabMTRec(RecordWriter& out, const FreqTabMTRec& rec);
/// Reads from the reader's position; missing bytes read as zero.
FreqTabMTRec ReadFreqTabMTRec(RecordReader& in);
void WriteFreqTabRec(RecordWriter& out, const FreqTabRec& rec);
FreqTabRec ReadFreqTabRec(RecordReader& in);

QByteArray ToBytes(const FreqTabMTRec& rec);
/// Reads the first 2,828 bytes; a shorter input leaves the rest zero.
FreqTabMTRec FreqTabMTRecFromBytes(const QByteArray& bytes);
QByteArray ToBytes(const FreqTabRec& rec);
/// Reads the first 2,020 bytes; a shorter input leaves the rest zero.
FreqTabRec FreqTabRecFromBytes(const QByteArray& bytes);

} // namespace core
