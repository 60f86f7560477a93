// Pictures: image objects with their length object and, for palette pictures, a palette
// stream; optionally ASCII85-encoded; placed on a page by DrawImg.

#include "writers/pdf_creator.h"

#include "platform/byte_helpers.h"
#include "platform/win1252.h"
#include "writers/ascii85.h"
#include "writers/bmp_reader.h"
#include "writers/pdf_text.h"

namespace writers {

// The name is checked before the file is read, so a bad name costs no reading. LastError holds the
// reason for a refusal, whether it comes from here, the reader or LoadImgFromArray.
bool clsPDFCreator::LoadImgFromBMPFile(const QString& name, const QString& fileName, bool grey) {
    if (!IsResourceName(platform::ToAnsi(name))) {
        LastError = QStringLiteral("%1 is not a plain image name.").arg(name);
        return false;
    }
    BmpReadResult read = ReadBMPFile(fileName, grey);
    if (!read.image) {
        LastError = read.error;
        return false;
    }
    const BmpImage& image = *read.image;
    return LoadImgFromArray(name, image.Pixels, image.Palette, image.Width, image.Height,
                            image.BitsPerPixel, grey);
}

// Writes up to three objects with consecutive numbers: the image, its length at object + 1 and,
// for a palette picture, the palette at object + 2. The checks all come before the first write, so
// a refused picture leaves no partial object behind.
bool clsPDFCreator::LoadImgFromArray(const QString& name, const QByteArray& pixels,
                                     const QByteArray& palette, int32_t width, int32_t height,
                                     uint8_t bitsPerPixel, bool grey) {
    const QByteArray resource = platform::ToAnsi(name);
    const int bits = bitsPerPixel;
    const bool indexed = bits == 1 || bits == 4 || bits == 8;
    if (!IsResourceName(resource) || (!indexed && bits != 24) || width < 1 || height < 1) {
        LastError = QStringLiteral("Image %1: no image of %2 bits per pixel, %3 x %4 pixels.")
                        .arg(name)
                        .arg(bits)
                        .arg(width)
                        .arg(height);
        return false;
    }
    // Rows are packed to whole bytes, without the padding to 4 bytes that BMP files use. Ten
    // pixels take 2 bytes at 1 bit, 30 bytes in 24-bit colour and 10 in grey.
    const int64_t perRow =
        bits == 24 ? int64_t(width) * (grey ? 1 : 3) : (int64_t(width) * bits + 7) / 8;
    // A palette must be complete even if the picture uses few of its colours: at 4 bits that is 48
    // bytes in colour or 16 in grey.
    const int64_t paletteSize = indexed ? (int64_t(1) << bits) * (grey ? 1 : 3) : 0;
    // The product is computed in 64 bits, since 40000 x 40000 pixels in colour already need
    // 4,800,000,000 bytes.
    if (pixels.size() != perRow * height || (indexed && palette.size() != paletteSize)) {
        LastError = QStringLiteral("Image %1: %2 pixel bytes and %3 palette bytes do not fit "
                                   "%4 x %5 pixels of %6 bits.")
                        .arg(name)
                        .arg(pixels.size())
                        .arg(palette.size())
                        .arg(width)
                        .arg(height)
                        .arg(bits);
        return false;
    }
    const char* space = grey ? "DeviceGray" : "DeviceRGB";

    const int32_t object = WriteObjectStart();
    Out << "<<\r/Type /XObject\r/Subtype /Image\r/Name /" << resource << "\r/Width " << width
        << "\r/Height " << height;
    if (UseASCII85)
        Out << "\r/Filter /ASCII85Decode";
    Out.endLine();
    // An indexed picture names its highest index, not its number of colours: 15 at 4 bits. Both
    // references point to objects written further down, so their numbers must match the ones used
    // there.
    if (indexed)
        Out << "/BitsPerComponent " << bits << "\r/ColorSpace [/Indexed /" << space << ' '
            << (1 << bits) - 1 << ' ' << object + 2 << " 0 R]\r/Length " << object + 1 << " 0 R";
    else
        Out << "/BitsPerComponent 8\r/ColorSpace /" << space << "\r/Length " << object + 1
            << " 0 R";
    Out.endLine();
    const QByteArray data = UseASCII85 ? ASCII85EncodeBytes(pixels) : pixels;
    // The samples are bytes, not text: they go into the file as one block, line ends and all.
    // "stream" ends with CR LF: after a lone CR a reader takes a first sample byte 10 (LF) as
    // part of the line end and shifts the whole picture by one byte.
    Out << platform::ConcatenaByte(
        platform::ConcatenaByte(platform::StringaInByte(QStringLiteral(">>\rstream\r\n")), data),
        platform::StringaInByte(QStringLiteral("\rendstream\r\n")));
    WriteObjectEnd();
    ImageResources += '/' + resource + ' ' + QByteArray::number(object) + " 0 R \r";

    WriteObjectStart(object + 1);
    // The length is that of the bytes as written, after any ASCII85 encoding, and leaves out the
    // line end before "endstream".
    Out << int64_t(data.size());
    Out.endLine();
    WriteObjectEnd();

    if (indexed) {
        // The palette is encoded before its dictionary is written, so its length can stand there
        // directly and needs no object of its own.
        const QByteArray table = UseASCII85 ? ASCII85EncodeBytes(palette) : palette;
        WriteObjectStart(object + 2);
        Out << "<<";
        if (UseASCII85)
            Out << "/Filter /ASCII85Decode\r";
        Out << "/Length " << int64_t(table.size()) << " >>\rstream\r\n" << table << "\rendstream";
        Out.endLine();
        WriteObjectEnd();
    }
    return true;
}

// The name is checked only for its form, not against the loaded pictures.
void clsPDFCreator::DrawImg(const QString& name, float x, float y, float width, float height) {
    const QByteArray resource = platform::ToAnsi(name);
    if (!IsResourceName(resource))
        return;
    // An image fills the unit square, which this matrix stretches to the given size. The minus
    // sign makes it reach from y to y - height with the first sample row at y - height, so pixels
    // stored bottom row first appear upright. "q" and "Q" confine the matrix to this picture.
    Out << "q\r" << Num{UnitsToPoints(width)} << "  0 0 -" << Num{UnitsToPoints(height)} << ' '
        << Num{UnitsToPoints(x)} << ' ' << Num{UnitsToPoints(y)} << " cm\r/" << resource
        << " Do\rQ";
    Out.endLine();
}

} // namespace writers
