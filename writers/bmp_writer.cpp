/*
 * Builds a complete 24-bit BMP file in memory, headers and then pixel rows, and hands it to the
 * file writer in one call, so an empty bitmap is refused before any file is touched.
 */
#include "writers/bmp_writer.h"

#include "platform/atomic_file.h"

#include <cerrno>
#include <cstring>

namespace writers {

namespace {

constexpr uint32_t HeadersSize = 14 + 40;

void PutU32(char* at, uint32_t value) {
    for (int i = 0; i < 4; ++i)
        at[i] = char(value >> (8 * i));
}

void PutU16(char* at, uint16_t value) {
    at[0] = char(value);
    at[1] = char(value >> 8);
}

} // namespace

QByteArray BMPFileBytes(const cDIBSection& bitmap) {
    const uint8_t* bits = bitmap.DIBSectionBitsPtr();
    if (bits == nullptr)
        return {};
    // At the limit of 32768 x 32768 pixels a row takes 98304 bytes and the image 3221225472, which
    // fits uint32_t but not int32_t, so both factors are cast before multiplying.
    const auto imageSize = uint32_t(bitmap.BytesPerScanLine()) * uint32_t(bitmap.Height());
    // Header fields not set below keep the zero of this fill.
    QByteArray file(qsizetype(HeadersSize + imageSize), '\0');
    char* h = file.data();
    h[0] = 'B';
    h[1] = 'M';
    PutU32(h + 2, HeadersSize + imageSize);
    PutU32(h + 10, HeadersSize);
    PutU32(h + 14, 40);
    PutU32(h + 18, uint32_t(bitmap.Width()));
    PutU32(h + 22, uint32_t(bitmap.Height()));
    PutU16(h + 26, 1);
    PutU16(h + 28, 24);
    PutU32(h + 34, imageSize);
    std::memcpy(h + HeadersSize, bits, imageSize);
    return file;
}

platform::WriteResult WriteBMPFile(const cDIBSection& bitmap, const QString& fileName) {
    const QByteArray bytes = BMPFileBytes(bitmap);
    if (bytes.isEmpty())
        return {platform::WriteResult::Fault::Write, EINVAL};
    return platform::WriteWholeFile(fileName, bytes);
}

} // namespace writers
