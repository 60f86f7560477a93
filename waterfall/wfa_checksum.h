#pragma once

// The checksum trailer of a waterfall file: a 32-bit value, the sum of every byte before it
// (each 0 to 255) modulo 2147483392 (2^31 - 256), appended when a recording ends. The measure
// list offers a file only when its last 4 bytes hold the checksum of the bytes before them.

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <optional>

namespace waterfall {

inline constexpr int64_t ModuloChecksumWF = 2147483392;

/// `somma` folded with the bytes, in order: the sum modulo 2147483392. Chunks fold alike, so a
/// file can be summed a piece at a time.
int32_t SommaChecksumWF(int32_t somma, const char* dati, int64_t lunghezza);
inline int32_t SommaChecksumWF(const QByteArray& dati) {
    return SommaChecksumWF(0, dati.constData(), dati.size());
}

/// `CalcolaChecksumWF`: the checksum of the file's first (length - esclusi) bytes, read a
/// chunk at a time. A file that cannot be read asks "Cannot save file " + CR + path with Retry
/// and Cancel; Cancel ends the program.
int32_t CalcolaChecksumWF(const QString& path, int16_t esclusi);

/// `LeggiChecksumWF`: the 32-bit value in the last 4 bytes; empty for a file shorter than that
/// or one that cannot be read.
std::optional<int32_t> LeggiChecksumWF(const QString& path);

/// `ScriviChecksumWF`: appends the checksum of the whole file as its trailer. A failed write
/// asks as `CalcolaChecksumWF` does; Retry begins again.
void ScriviChecksumWF(const QString& path);

/// The trailer is there and right: what the measure list asks of a file.
bool TrailerValidoWF(const QString& path);

} // namespace waterfall
