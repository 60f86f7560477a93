#include "archive/exchange/receiver_values.h"

#include "core/number_text.h"

#include <QtEndian>
#include <cstring>

namespace archive {

namespace {

template <typename T> T campo(const QByteArray& b, qsizetype at) {
    if (at < 0 || at + qsizetype(sizeof(T)) > b.size())
        return T{};
    return qFromLittleEndian<T>(b.constData() + at);
}

} // namespace

uint16_t CampoU16(const QByteArray& b, qsizetype at) {
    return campo<uint16_t>(b, at);
}

int16_t CampoI16(const QByteArray& b, qsizetype at) {
    return campo<int16_t>(b, at);
}

uint32_t CampoU32(const QByteArray& b, qsizetype at) {
    return campo<uint32_t>(b, at);
}

int32_t CampoI32(const QByteArray& b, qsizetype at) {
    return campo<int32_t>(b, at);
}

float CampoF32(const QByteArray& b, qsizetype at) {
    const uint32_t bits = campo<uint32_t>(b, at);
    float valore;
    std::memcpy(&valore, &bits, sizeof valore);
    return valore;
}

double CampoF64(const QByteArray& b, qsizetype at) {
    const uint64_t bits = campo<uint64_t>(b, at);
    double valore;
    std::memcpy(&valore, &bits, sizeof valore);
    return valore;
}

double Arrotonda6Dec(float valore) {
    return core::Val(core::FormatSng(valore, QStringLiteral("0.000000")));
}

uint32_t ConvertiByteInLong(const QByteArray& bytes, int count) {
    uint32_t valore = 0;
    for (int i = 0; i < count && i < 4 && i < bytes.size(); ++i)
        valore |= uint32_t(uint8_t(bytes[i])) << (8 * i);
    return valore;
}

int16_t DetIndiceDaBitDetector(int bits) {
    switch (bits) {
    case 2:
        return 3;
    case 4:
        return 2;
    case 8:
        return 1;
    case 16:
        return 4;
    case 32:
        return 5;
    default:
        return 0;
    }
}

} // namespace archive
