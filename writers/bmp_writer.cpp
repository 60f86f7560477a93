#include "writers/bmp_writer.h"

#include "platform/atomic_file.h"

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
    const auto imageSize = uint32_t(bitmap.BytesPerScanLine()) * uint32_t(bitmap.Height());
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

bool WriteBMPFile(const cDIBSection& bitmap, const QString& fileName, QString& error) {
    const QByteArray bytes = BMPFileBytes(bitmap);
    if (bytes.isEmpty()) {
        error = QStringLiteral("Cannot write %1: the bitmap is empty.").arg(fileName);
        return false;
    }
    if (const platform::WriteResult written = platform::WriteWholeFile(fileName, bytes); !written) {
        error = QStringLiteral("Cannot write %1: %2").arg(fileName, written.cause());
        return false;
    }
    return true;
}

} // namespace writers
