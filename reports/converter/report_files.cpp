/*
 * Reads the converter's input files: text split into lines, the header's file found whatever the
 * case of its name, and a BMP picture turned into a `QImage`. Failure comes back as a value, an
 * empty optional for text and a null image for a picture, so callers check before use.
 */
#include "reports/converter/report_files.h"

#include "core/path_names.h"
#include "platform/file_names.h"
#include "platform/win1252.h"
#include "writers/bmp_reader.h"

#include <QFile>
#include <QtDebug>

namespace reports {

// Only a carriage return ends a line, and a line feed right after it is swallowed; a lone line
// feed stays in the text. `A\r\nB\r\r` gives `A`, `B` and an empty line.
QStringList RigheTesto(const QByteArray& bytes) {
    QStringList righe;
    qsizetype inizio = 0;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (bytes[i] != '\r')
            continue;
        righe << platform::FromAnsi(bytes.mid(inizio, i - inizio));
        if (i + 1 < bytes.size() && bytes[i + 1] == '\n')
            ++i;
        inizio = i + 1;
    }
    // A text that ends in a line break gets no extra empty line after it.
    if (inizio < bytes.size())
        righe << platform::FromAnsi(bytes.mid(inizio));
    return righe;
}

std::optional<QStringList> LeggiRigheTesto(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return RigheTesto(bytes);
}

QString TrovaHeader(const QString& header) {
    return platform::FindIgnoringCase(core::DetDirDaPercorso(header),
                                      core::DetNomeFileConExt(header));
}

QImage LeggiImmagineBMP(const QString& path) {
    const writers::BmpReadResult letta = writers::ReadBMPFile(path, false);
    if (!letta.image) {
        qWarning() << "Report picture left out:" << letta.error;
        return {};
    }
    const writers::BmpImage& bmp = *letta.image;
    QImage immagine(bmp.Width, bmp.Height, QImage::Format_RGB32);
    const auto* pixel = reinterpret_cast<const uint8_t*>(bmp.Pixels.constData());
    const auto* tavola = reinterpret_cast<const uint8_t*>(bmp.Palette.constData());
    const int bits = bmp.BitsPerPixel;
    // Rows are packed to whole bytes with no further padding: 10 pixels at 1 bit take (10 + 7) / 8
    // = 2 bytes.
    const qsizetype perRiga =
        bits == 24 ? qsizetype(bmp.Width) * 3 : (qsizetype(bmp.Width) * bits + 7) / 8;
    for (int riga = 0; riga < bmp.Height; ++riga) {
        // The reader gives the rows bottom first.
        const uint8_t* sorgente = pixel + qsizetype(bmp.Height - 1 - riga) * perRiga;
        auto* destinazione = reinterpret_cast<QRgb*>(immagine.scanLine(riga));
        for (int x = 0; x < bmp.Width; ++x) {
            if (bits == 24) {
                destinazione[x] = qRgb(sorgente[x * 3], sorgente[x * 3 + 1], sorgente[x * 3 + 2]);
                continue;
            }
            const int perByte = 8 / bits;
            const int byte = sorgente[x / perByte];
            // The leftmost pixel sits in the high bits: at 4 bits, x = 0 reads byte 0 with shift
            // 4, and x = 1 the same byte with shift 8 - 4 * 2 = 0.
            const int spostamento = 8 - bits * (x % perByte + 1);
            const int indice = (byte >> spostamento) & ((1 << bits) - 1);
            destinazione[x] =
                qRgb(tavola[indice * 3], tavola[indice * 3 + 1], tavola[indice * 3 + 2]);
        }
    }
    return immagine;
}

} // namespace reports
