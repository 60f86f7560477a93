// A bitmap file as the reports take it into a PDF, in colour and in grey.

#include "fuzz/fuzz_support.h"
#include "writers/bmp_reader.h"

#include <QBuffer>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Setup();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    QByteArray bytes = fuzz::Input(data, size);
    for (bool grey : {false, true}) {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        const writers::BmpReadResult read = writers::ReadBMP(buffer, QStringLiteral("f.bmp"), grey);
        if (!read.image) {
            if (read.error.isEmpty())
                abort();
            continue;
        }
        // No picture holds more samples than its file can fill, but for its last row, which
        // may be cut short (at most 4 bytes a pixel with the row's padding).
        const qsizetype row = 4 * qsizetype(read.image->Width) + 4;
        if (read.image->Pixels.size() > 3 * (bytes.size() + row))
            abort();
    }
    return 0;
}
