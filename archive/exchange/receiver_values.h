#pragma once

// The numbers of the receivers' stored sweeps and measure files: little-endian fields read at
// their offsets, the six-decimal rounding of a frequency, and the detector bits of a level
// slot.

#include <QByteArray>
#include <cstdint>

namespace archive {

/// The fields of a byte block at a 0-based offset, little-endian; 0 where the block is too
/// short (callers check the size first; the guard keeps a damaged block from being read
/// beyond its end).
uint16_t CampoU16(const QByteArray& b, qsizetype at);
int16_t CampoI16(const QByteArray& b, qsizetype at);
uint32_t CampoU32(const QByteArray& b, qsizetype at);
int32_t CampoI32(const QByteArray& b, qsizetype at);
float CampoF32(const QByteArray& b, qsizetype at);
double CampoF64(const QByteArray& b, qsizetype at);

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

/// Level of a `SweepLevRec` slot without a value.
inline constexpr int16_t LivelloVuoto = -20000;

} // namespace archive
