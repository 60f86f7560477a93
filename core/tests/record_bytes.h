/*
 * Reads and writes numbers at arbitrary offsets of a byte array, and makes random arrays for
 * round-trip tests. Offsets are not checked: the caller must make sure that the whole value lies
 * inside the array.
 */
#pragma once

// Little-endian field values at a byte offset of a record, for tests that pin layouts.

#include <QByteArray>
#include <QtEndian>
#include <cstdint>
#include <cstring>
#include <random>

namespace core::testing {

inline int16_t I16At(const QByteArray& b, int offset) {
    return qFromLittleEndian<int16_t>(b.constData() + offset);
}

inline int32_t I32At(const QByteArray& b, int offset) {
    return qFromLittleEndian<int32_t>(b.constData() + offset);
}

inline float F32At(const QByteArray& b, int offset) {
    // The byte order is settled on an integer, and memcpy then moves the bits into the float, so
    // no pattern is altered by a numeric conversion.
    const uint32_t bits = qFromLittleEndian<uint32_t>(b.constData() + offset);
    float v;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

inline double F64At(const QByteArray& b, int offset) {
    const uint64_t bits = qFromLittleEndian<uint64_t>(b.constData() + offset);
    double v;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

inline void PutI16(QByteArray& b, int offset, int16_t v) {
    // The non-const data() first detaches a shared buffer, so other copies of the array keep their
    // bytes.
    qToLittleEndian(v, b.data() + offset);
}

inline void PutI32(QByteArray& b, int offset, int32_t v) {
    qToLittleEndian(v, b.data() + offset);
}

inline void PutF64(QByteArray& b, int offset, double v) {
    uint64_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    qToLittleEndian(bits, b.data() + offset);
}

inline void PutF32(QByteArray& b, int offset, float v) {
    uint32_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    qToLittleEndian(bits, b.data() + offset);
}

// Takes one draw per byte and keeps its low 8 bits, so the same seed and the same sequence of
// calls give the same bytes.
inline QByteArray RandomBytes(std::mt19937& rng, int n) {
    QByteArray b(n, '\0');
    for (char& c : b)
        c = char(rng() & 0xFF);
    return b;
}

} // namespace core::testing
