/*
 * Writes plain text and an optional picture as an RTF document held in memory. DocumentoRTF puts
 * down the font header, then the paragraphs up to the picture's position, the picture, and the
 * remaining paragraphs. Text passes through TestoRTF, which escapes it, while PictRTF embeds the
 * picture as PNG bytes in hexadecimal.
 */
#include "reports/converter/rtf_writer.h"

#include "core/number_text.h"
#include "platform/win1252.h"

#include <QBuffer>
#include <cmath>

namespace reports {

namespace {

constexpr char Esadecimali[] = "0123456789abcdef";
constexpr int TwipsPerPixel = 15;

void AggiungiEsadecimale(QByteArray& out, uint8_t byte) {
    out += Esadecimali[byte >> 4];
    out += Esadecimali[byte & 15];
}

QByteArray PictRTF(const QImage& immagine) {
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    immagine.save(&buffer, "PNG");
    // The picw and pich values are pixels, the goal values twips: a picture 100 pixels wide gets a
    // goal width of 1500.
    QByteArray out = "{\\pict\\pngblip\\picw" + QByteArray::number(immagine.width()) + "\\pich" +
                     QByteArray::number(immagine.height()) + "\\picwgoal" +
                     QByteArray::number(immagine.width() * TwipsPerPixel) + "\\pichgoal" +
                     QByteArray::number(immagine.height() * TwipsPerPixel) + "\r\n";
    // Room for two digits per byte, a CR LF after each full 64 bytes, and the closing brace.
    out.reserve(out.size() + png.size() * 2 + png.size() / 64 * 2 + 4);
    for (qsizetype i = 0; i < png.size(); ++i) {
        AggiungiEsadecimale(out, uint8_t(png[i]));
        if (i % 64 == 63)
            out += "\r\n";
    }
    out += "}";
    return out;
}

} // namespace

QByteArray TestoRTF(QStringView testo) {
    const QByteArray ansi = platform::ToAnsi(testo.toString());
    QByteArray out;
    out.reserve(ansi.size() + ansi.size() / 8);
    // Works on the converted bytes, not on the QString's characters, because the hex escape names
    // a byte of the code page: "è" is byte E8 and becomes \'e8.
    for (const char c : ansi) {
        const auto b = uint8_t(c);
        if (c == '\\' || c == '{' || c == '}') {
            out += '\\';
            out += c;
        } else if (c == '\t') {
            // The space ends the control word and is not shown; without it, letters that follow
            // would be read as part of the word.
            out += "\\tab ";
        } else if (b < 32 || b >= 128) {
            out += "\\'";
            AggiungiEsadecimale(out, b);
        } else {
            out += c;
        }
    }
    return out;
}

QByteArray DocumentoRTF(const QString& testo, float punti, const QImage& immagine,
                        qsizetype posizioneImmagine) {
    // \fs counts half points: 4.5 points is \fs9.
    const auto mezziPunti = qlonglong(std::lround(double(punti) * 2));
    QByteArray out = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fmodern\\fcharset0 "
                     "Courier New;}}\r\n\\viewkind4\\uc1\\pard\\f0\\fs" +
                     QByteArray::number(mezziPunti) + " ";
    out.reserve(out.size() + testo.size() + testo.size() / 8);
    const QStringView tutto(testo);
    qsizetype inizio = 0;
    // Writes the text from inizio up to fine and leaves inizio there, so the second call goes on
    // where the first stopped. With "A", CR, "B" and the picture at 2, the first call writes A and
    // its paragraph end, the second writes B.
    const auto paragrafi = [&](qsizetype fine) {
        while (inizio < fine) {
            qsizetype cr = tutto.indexOf(QChar(13), inizio);
            // A CR at or beyond fine belongs to the next call, so a picture inside a line does not
            // split its paragraph.
            if (cr < 0 || cr >= fine) {
                out += TestoRTF(tutto.mid(inizio, fine - inizio));
                inizio = fine;
                return;
            }
            out += TestoRTF(tutto.mid(inizio, cr - inizio));
            out += "\\par\r\n";
            inizio = cr + 1;
        }
    };
    if (!immagine.isNull() && posizioneImmagine >= 0 && posizioneImmagine <= testo.size()) {
        paragrafi(posizioneImmagine);
        out += PictRTF(immagine);
    }
    paragrafi(testo.size());
    out += "\r\n}\r\n";
    return out;
}

} // namespace reports
