/*
 * Turns bytes into ASCII85 text, taking four bytes at a time as one big-endian number written in
 * five base-85 digits.
 */
#include "writers/ascii85.h"

#include <cstdint>

namespace writers {

QByteArray ASCII85EncodeBytes(const QByteArray& bytes) {
    const auto* data = reinterpret_cast<const uint8_t*>(bytes.constData());
    const qsizetype size = bytes.size();
    QByteArray text;
    text.reserve(size / 4 * 5 + 7);
    for (qsizetype start = 0; start < size; start += 4) {
        const qsizetype count = size - start < 4 ? size - start : 4;
        uint32_t value = 0;
        for (qsizetype i = 0; i < 4; ++i)
            value = value << 8 | (i < count ? data[start + i] : 0u);
        // A short group of zeros is written out in digits, since "z" always stands for four bytes.
        if (count == 4 && value == 0) {
            text.append('z');
            continue;
        }
        char digits[5];
        for (int i = 4; i >= 0; --i) {
            digits[i] = char(value % 85 + 33);
            value /= 85;
        }
        // A lone last byte 0x41 is padded to 0x41000000 and keeps two digits, "5l".
        text.append(digits, count + 1);
    }
    text.append("~>");
    return text;
}

} // namespace writers
