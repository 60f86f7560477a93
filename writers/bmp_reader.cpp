/*
 * Reads an uncompressed BMP into the sample layout of a PDF image. ReadBMPFile opens the file and
 * hands it to ReadBMP, which checks the header fields step by step and returns a refusal text at
 * the first one that fails. Only then are the colour table and the rows read, through ReadPadded,
 * and converted by PaletteOf and SamplesOf. With grey set, GreyLevel is applied to the palette
 * entries, or to each pixel at 24 bits.
 */
#include "writers/bmp_reader.h"

#include <QFile>
#include <algorithm>
#include <cmath>

namespace writers {

namespace {

constexpr int64_t FileHeaderSize = 14;
constexpr int64_t InfoHeaderSize = 40;
constexpr int64_t ColourTableOffset = FileHeaderSize + InfoHeaderSize;

// Little-endian. Each byte passes through uint8_t first, as a signed char of 0x80 or more would
// otherwise spread its sign over the higher bits.
uint32_t U32(const QByteArray& b, int at) {
    return uint32_t(uint8_t(b[at])) | uint32_t(uint8_t(b[at + 1])) << 8 |
           uint32_t(uint8_t(b[at + 2])) << 16 | uint32_t(uint8_t(b[at + 3])) << 24;
}

uint16_t U16(const QByteArray& b, int at) {
    return uint16_t(uint8_t(b[at]) | uint8_t(b[at + 1]) << 8);
}

/// Up to count bytes from offset; the bytes past the end of the device read as 0.
QByteArray ReadPadded(QIODevice& device, int64_t offset, int64_t count) {
    QByteArray bytes;
    if (offset < device.size() && device.seek(offset))
        bytes = device.read(count);
    // A failed seek or a short read also ends here, so callers can index all count bytes without
    // checking.
    bytes.resize(count, '\0');
    return bytes;
}

BmpReadResult Refuse(const QString& text) {
    return {std::nullopt, text};
}

// Table entries take four bytes in the order blue, green, red and one unused byte, which is
// skipped.
QByteArray PaletteOf(const QByteArray& table, int entries, bool grey) {
    QByteArray palette(entries * (grey ? 1 : 3), Qt::Uninitialized);
    char* out = palette.data();
    for (int i = 0; i < entries; ++i) {
        const auto blue = uint8_t(table[4 * i]);
        const auto green = uint8_t(table[4 * i + 1]);
        const auto red = uint8_t(table[4 * i + 2]);
        if (grey) {
            *out++ = char(GreyLevel(red, green, blue));
        } else {
            *out++ = char(red);
            *out++ = char(green);
            *out++ = char(blue);
        }
    }
    return palette;
}

QByteArray SamplesOf(const QByteArray& rows, int64_t rowLength, const BmpImage& image, bool grey) {
    const int64_t width = image.Width;
    // The bytes of a row that carry pixels, without the file's padding to four bytes: 10 pixels at
    // 1 bit need 2 bytes here, while rowLength is 4.
    const int64_t perRow =
        image.BitsPerPixel == 24 ? width * (grey ? 1 : 3) : (width * image.BitsPerPixel + 7) / 8;
    QByteArray samples(perRow * image.Height, Qt::Uninitialized);
    auto* out = reinterpret_cast<uint8_t*>(samples.data());
    for (int64_t y = 0; y < image.Height; ++y) {
        const auto* in = reinterpret_cast<const uint8_t*>(rows.constData()) + y * rowLength;
        if (image.BitsPerPixel != 24) {
            // Palette indices are copied unchanged even for grey output, because the grey
            // conversion is already in the palette.
            std::copy(in, in + perRow, out);
            out += perRow;
            continue;
        }
        for (int64_t x = 0; x < width; ++x, in += 3) {
            if (grey) {
                *out++ = GreyLevel(in[2], in[1], in[0]);
            } else {
                *out++ = in[2];
                *out++ = in[1];
                *out++ = in[0];
            }
        }
    }
    return samples;
}

} // namespace

uint8_t GreyLevel(uint8_t red, uint8_t green, uint8_t blue) {
    // The weights add up to 1.03, so white comes to 262.65, is rounded to 263 and needs the cap at
    // 255.
    const double level = std::nearbyint(0.33 * red + 0.59 * green + 0.11 * blue);
    return uint8_t(std::min(level, 255.0));
}

BmpReadResult ReadBMPFile(const QString& fileName, bool grey) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return Refuse(QStringLiteral("Cannot open %1: %2").arg(fileName, file.errorString()));
    return ReadBMP(file, fileName, grey);
}

BmpReadResult ReadBMP(QIODevice& device, const QString& name, bool grey) {
    const int64_t fileSize = device.size();
    // A file shorter than 54 bytes still yields a full header, with zeros at the end, so the
    // fields below can be read before the size is known to suffice.
    const QByteArray header = ReadPadded(device, 0, ColourTableOffset);
    if (fileSize < 2 || header[0] != 'B' || header[1] != 'M')
        return Refuse(QStringLiteral("%1 is not a BMP file.").arg(name));

    const uint32_t pixelOffset = U32(header, 10);
    const uint32_t headerSize = U32(header, 14);
    const auto width = int32_t(U32(header, 18));
    const auto height = int32_t(U32(header, 22));
    const uint16_t bits = U16(header, 28);
    const uint32_t compression = U32(header, 30);

    if (headerSize != InfoHeaderSize)
        return Refuse(QStringLiteral("%1: only BMP files with the 40-byte information header are "
                                     "read; this one has %2 bytes.")
                          .arg(name)
                          .arg(headerSize));
    if (bits != 1 && bits != 4 && bits != 8 && bits != 24)
        return Refuse(QStringLiteral("%1: %2 bits per pixel; only 1, 4, 8 and 24 are read.")
                          .arg(name)
                          .arg(bits));
    if (compression != 0)
        return Refuse(QStringLiteral("%1: compressed BMP files are not read.").arg(name));
    // Width and height are read as signed numbers, so a top-down file, whose height is negative,
    // is refused here.
    if (width < 1 || width > MaxBmpSide || height < 1 || height > MaxBmpSide)
        return Refuse(QStringLiteral("%1: width %2 and height %3 must each be 1 to %4 pixels "
                                     "(top-down files are not read).")
                          .arg(name)
                          .arg(width)
                          .arg(height)
                          .arg(MaxBmpSide));
    // Keeps the difference fileSize - pixelOffset below above zero.
    if (pixelOffset >= fileSize)
        return Refuse(QStringLiteral("%1: the pixel data offset %2 lies outside the file.")
                          .arg(name)
                          .arg(pixelOffset));
    // Both sides are at most 32768, so these products stay far below 2^63.
    const int64_t rowLength = (int64_t(width) * bits + 31) / 32 * 4;
    const int64_t pixelBytes = rowLength * height;
    // Zero or negative when all rows are present. With two rows of 32 bytes, 40 bytes present
    // leave 24 missing, which is accepted and padded; 32 present leave a whole row missing, which
    // is refused.
    const int64_t missing = pixelBytes - (fileSize - pixelOffset);
    if (missing >= rowLength)
        return Refuse(QStringLiteral("%1: the file ends %2 bytes before its last pixel row.")
                          .arg(name)
                          .arg(missing));

    BmpImage image;
    image.Width = width;
    image.Height = height;
    image.BitsPerPixel = uint8_t(bits);
    if (bits <= 8) {
        const int entries = 1 << bits;
        image.Palette =
            PaletteOf(ReadPadded(device, ColourTableOffset, 4 * entries), entries, grey);
    }
    // SamplesOf takes its sizes from image, so width, height and bits must be set before this
    // call.
    image.Pixels = SamplesOf(ReadPadded(device, pixelOffset, pixelBytes), rowLength, image, grey);
    return {std::move(image), QString()};
}

} // namespace writers
