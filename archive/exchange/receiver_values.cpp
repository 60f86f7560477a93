/*
 * Turns raw receiver numbers into program values: rounding through text, joining bytes into an
 * integer, and choosing a slot from a detector bit.
 */
#include "archive/exchange/receiver_values.h"

#include "core/number_text.h"

namespace archive {

double Arrotonda6Dec(float valore) {
    return core::Val(core::FormatSng(valore, QStringLiteral("0.000000")));
}

uint32_t ConvertiByteInLong(const QByteArray& bytes, int count) {
    uint32_t valore = 0;
    // Three bounds end the loop: bytes 01 02 with `count` 4 give 1 + 2 * 256 = 513.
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
