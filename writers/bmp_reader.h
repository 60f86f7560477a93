#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <cstdint>
#include <optional>

namespace writers {

/// Largest width and height of a picture the reader accepts, in pixels.
constexpr int32_t MaxBmpSide = 32768;

/// A bitmap's pixels laid out as a PDF image takes them: rows bottom first, no padding; 24 bits
/// as red, green, blue (or one grey byte) per pixel; 1, 4 and 8 bits as the packed palette
/// indices of the file, each row starting on a byte.
struct BmpImage {
    QByteArray Pixels;
    /// 1, 4 and 8 bits: 2^bits entries of red, green, blue, or one grey byte each.
    QByteArray Palette;
    int32_t Width = 0;
    int32_t Height = 0;
    uint8_t BitsPerPixel = 0;
};

/// The picture, or the reason it was refused (with the file's name).
struct BmpReadResult {
    std::optional<BmpImage> image;
    QString error;
};

/// Reads an uncompressed bottom-up BMP of 1, 4, 8 or 24 bits with the 40-byte information
/// header. Everything the sizes depend on is checked before anything is allocated: bits per
/// pixel, width and height (1 to MaxBmpSide), the pixel offset, and that the file holds the
/// rows (a last row cut short is completed with zeros). The colour table is taken at offset 54.
BmpReadResult ReadBMPFile(const QString& fileName, bool grey);
/// The same, from an open device; name is used in the messages.
BmpReadResult ReadBMP(QIODevice& device, const QString& name, bool grey);

/// 0.33 red + 0.59 green + 0.11 blue, rounded halves to even, at most 255.
uint8_t GreyLevel(uint8_t red, uint8_t green, uint8_t blue);

} // namespace writers
