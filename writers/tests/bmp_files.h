#pragma once

// BMP files for the tests, laid out byte by byte, independently of the program's writer.

#include <QByteArray>
#include <QColor>
#include <QList>
#include <cstdint>
#include <initializer_list>

namespace writers::testing {

inline QByteArray Bytes(std::initializer_list<int> values) {
    QByteArray bytes;
    for (int v : values)
        bytes.append(char(v));
    return bytes;
}

/// Red, green, blue.
inline QByteArray Rgb(const QColor& c) {
    return Bytes({c.red(), c.green(), c.blue()});
}

inline void PutLE(QByteArray& bytes, int at, uint32_t value, int size) {
    for (int i = 0; i < size; ++i)
        bytes[at + i] = char(value >> (8 * i));
}

/// Headers, the colour table (blue, green, red, 0 per entry) and the rows as given.
inline QByteArray BmpFile(int32_t width, int32_t height, int bits, const QList<QColor>& table,
                          const QByteArray& rows) {
    QByteArray file(54, '\0');
    for (const QColor& c : table)
        file += Bytes({c.blue(), c.green(), c.red(), 0});
    const auto offset = uint32_t(file.size());
    file += rows;
    file[0] = 'B';
    file[1] = 'M';
    PutLE(file, 2, uint32_t(file.size()), 4);
    PutLE(file, 10, offset, 4);
    PutLE(file, 14, 40, 4);
    PutLE(file, 18, uint32_t(width), 4);
    PutLE(file, 22, uint32_t(height), 4);
    PutLE(file, 26, 1, 2);
    PutLE(file, 28, uint32_t(bits), 2);
    PutLE(file, 34, uint32_t(rows.size()), 4);
    return file;
}

/// A colour of its own for each pixel of a picture, by column and row (0 the bottom row). The
/// first sample byte is 10, a line feed, which a reader must not take for a line end.
inline QColor PixelColour(int x, int y) {
    return QColor(40 * x + 10, 255 - 60 * y, (37 * x + 91 * y) % 256);
}

/// A 24-bit file whose pixels have PixelColour, rows padded to 4 bytes.
inline QByteArray Bmp24(int32_t width, int32_t height) {
    QByteArray rows;
    for (int y = 0; y < height; ++y) {
        QByteArray row;
        for (int x = 0; x < width; ++x) {
            const QColor c = PixelColour(x, y);
            row += Bytes({c.blue(), c.green(), c.red()});
        }
        rows += row.leftJustified((row.size() + 3) / 4 * 4, '\0');
    }
    return BmpFile(width, height, 24, {}, rows);
}

/// The palette colour of an index; the first palette byte is 10 as well.
inline QColor PaletteColour(int index) {
    return QColor((index * 7 + 10) % 256, (index * 53 + 11) % 256, 255 - index);
}

/// A palette file of 1, 4 or 8 bits whose pixel (x, y) holds index (x + 3 y) mod 2^bits.
inline QByteArray BmpIndexed(int32_t width, int32_t height, int bits) {
    QList<QColor> table;
    for (int i = 0; i < (1 << bits); ++i)
        table.append(PaletteColour(i));
    const int rowLength = (width * bits + 31) / 32 * 4;
    QByteArray rows(rowLength * height, '\0');
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const int index = (x + 3 * y) % (1 << bits);
            const int bit = x * bits;
            rows[y * rowLength + bit / 8] =
                char(uint8_t(rows[y * rowLength + bit / 8]) | index << (8 - bits - bit % 8));
        }
    return BmpFile(width, height, bits, table, rows);
}

inline int IndexAt(int x, int y, int bits) {
    return (x + 3 * y) % (1 << bits);
}

} // namespace writers::testing
