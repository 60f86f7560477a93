#pragma once

// The numbers of the receivers' stored sweeps and measure files: little-endian fields read at
// their offsets, the six-decimal rounding of a frequency, and the detector bits of a level
// slot.

#include <QByteArray>
#include <QByteArrayView>
#include <QtEndian>
#include <bit>
#include <cstdint>

namespace archive {

/// The fields of a byte block at a 0-based offset, little-endian; 0 where the block is too
/// short (callers check the size first; the guard keeps a damaged block from being read
/// beyond its end). Inline: the conversions read one or two of them per point.
template <typename T> T Campo(QByteArrayView b, qsizetype at) {
    if (at < 0 || at + qsizetype(sizeof(T)) > b.size())
        return T{};
    return qFromLittleEndian<T>(b.data() + at);
}
inline uint16_t CampoU16(QByteArrayView b, qsizetype at) {
    return Campo<uint16_t>(b, at);
}
inline int16_t CampoI16(QByteArrayView b, qsizetype at) {
    return Campo<int16_t>(b, at);
}
inline uint32_t CampoU32(QByteArrayView b, qsizetype at) {
    return Campo<uint32_t>(b, at);
}
inline int32_t CampoI32(QByteArrayView b, qsizetype at) {
    return Campo<int32_t>(b, at);
}
inline float CampoF32(QByteArrayView b, qsizetype at) {
    return std::bit_cast<float>(Campo<uint32_t>(b, at));
}
inline double CampoF64(QByteArrayView b, qsizetype at) {
    return std::bit_cast<double>(Campo<uint64_t>(b, at));
}

/// `Arrotonda6Dec`: the value formatted with "0.000000" and read back as a Double.
double Arrotonda6Dec(float valore);

/// `ConvertiByteInLong`: the 32-bit value of the first `count` bytes (at most 4), least
/// significant first; the bytes the array lacks count as 0.
uint32_t ConvertiByteInLong(const QByteArray& bytes, int count);

/// `DetIndiceDaBitDetector`: the `SweepLevRec` slot of one detector bit: 1 -> 0, 2 -> 3,
/// 4 -> 2, 8 -> 1, 16 -> 4, 32 -> 5; any other value (none, several bits, above 32) -> 0.
int16_t DetIndiceDaBitDetector(int bits);

/// The six detector bits in the order the files give their blocks: 1, 2, 4, 8, 16, 32.
inline constexpr int BitDetector[6] = {1, 2, 4, 8, 16, 32};

} // namespace archive
