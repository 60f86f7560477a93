/*
 * Builds the cells and the header of text exports. The Aggiungi functions append bytes to a buffer
 * that may already hold earlier cells of the line, and the QString functions wrap them for single
 * texts. Frequencies take a fast integer path where their digits fit and a format mask otherwise,
 * with the same result. The header is copied as raw bytes, with only its line ends made uniform.
 */
#include "core/text_export.h"

#include "core/globals.h"
#include "core/number_text.h"
#include "platform/file_names.h"

#include <QBuffer>
#include <QFile>
#include <QIODevice>
#include <string_view>

namespace core {

QString DetSeparatoreTXT() {
    switch (g::ParStandRec.SeparatoreTXT) {
    case 1:
        return QStringLiteral(",");
    case 2:
        return QStringLiteral(";");
    default:
        return QStringLiteral("\t");
    }
}

namespace {

// Counts integer digits by comparing with powers of ten: 1000 is not below 10, 100 or 1000 but is
// below 10000, so the width is 4. From 10^7 up no threshold matches and 0 turns the padding off.
int LarghezzaIntera(float riferimento) {
    if (riferimento < 0)
        return 1;
    int larghezza = 1;
    for (double soglia = 10; soglia <= 10000000; soglia *= 10, ++larghezza)
        if (riferimento < soglia)
            return larghezza;
    return 0;
}

/// Format(RoundDecimals(f, 8), "0.########") without a trailing point, written into out (24
/// characters) from n = f x 10^8 rounded: a decimal of at most 15 digits goes through a double
/// and back to its 15-digit text unchanged, so for n below 10^15 the text is n's digits with
/// the point before the last 8. -1 for the other frequencies.
int FrequenzaInOttoDecimali(char* out, double frequenza) {
    constexpr uint64_t Unita = 100'000'000;
    const double scalato = frequenza * double(Unita);
    // Written as a negated range so that NaN, which fails both comparisons, is refused too.
    if (!(scalato >= 0 && scalato < 1e15))
        return -1;
    const auto n = uint64_t(RoundHalfEven(scalato));
    // Rounding can carry a value just below the limit up to 10^15, so the range is checked again.
    if (n >= uint64_t(1e15))
        return -1;
    char cifre[16];
    int quante = 0;
    // Digits come out lowest first and are reversed below. The test on quante lets the loop run
    // once for 0, which gives the "0" before the point.
    for (uint64_t intera = n / Unita; quante == 0 || intera != 0; intera /= 10)
        cifre[quante++] = char('0' + intera % 10);
    char* o = out;
    while (quante > 0)
        *o++ = cifre[--quante];
    uint64_t decimali = n % Unita;
    if (decimali == 0)
        return int(o - out);
    *o++ = '.';
    // Trailing zeros are dropped and the rest is written from right to left, which keeps the
    // leading zeros. For 30.005 the decimals are 500000: five zeros go, ultima becomes 3, and
    // "005" is written.
    int ultima = 8;
    for (; decimali % 10 == 0; decimali /= 10)
        --ultima;
    for (int k = ultima - 1; k >= 0; --k, decimali /= 10)
        o[k] = char('0' + decimali % 10);
    return int(o + ultima - out);
}

} // namespace

void AggiungiFreqTXT(NumberBytes& out, float riferimento, double frequenza) {
    // Marks where this cell begins, since out may hold earlier cells that must be neither measured
    // nor moved.
    const qsizetype inizio = out.size();
    char veloce[24];
    const int n = FrequenzaInOttoDecimali(veloce, frequenza);
    if (n >= 0) {
        out.append(veloce, n);
    } else {
        static const DigitMask maschera(QStringLiteral("0.########"));
        maschera.Append(out, RoundDecimals(frequenza, 8));
        // The mask leaves a point after a whole number. The size check makes sure the character
        // removed belongs to this cell.
        if (out.size() > inizio && out.back() == '.')
            out.removeLast();
    }
    const auto testo = std::string_view(out.constData() + inizio, size_t(out.size() - inizio));
    const size_t punto = testo.find('.');
    const auto intera = qsizetype(punto == std::string_view::npos ? testo.size() : punto);
    // Measured on the finished text, so a carry such as 9.999999999 to 10 is counted, and a minus
    // sign takes up one place.
    const qsizetype blanks = LarghezzaIntera(riferimento) - intera;
    if (blanks > 0)
        out.insert(out.cbegin() + inizio, blanks, ' ');
}

void AggiungiLivTXT(NumberBytes& out, float livello, float offset, bool noThreshold) {
    // The offset that marks a value as no level: it is never floored.
    constexpr float SenzaSoglia = -1000;
    if (double(offset) / 100 + double(livello) + 107 <= -70 && offset != SenzaSoglia &&
        !noThreshold) {
        out.append("---", 3);
        return;
    }
    static const DigitMask unaCifra(QStringLiteral("0.00"));
    static const DigitMask dueCifre(QStringLiteral("00.00"));
    static const DigitMask treCifre(QStringLiteral("000.00"));
    // Mask and blanks are chosen together so that the points line up: -12.34 has one blank, the
    // sign and five characters, 1.23 has three blanks and four characters, seven in both cases.
    const DigitMask* maschera = &unaCifra;
    int blanks = 3;
    if (livello <= -100) {
        maschera = &treCifre;
        blanks = 0;
    } else if (livello <= -10) {
        maschera = &dueCifre;
        blanks = 1;
    } else if (livello < 0) {
        blanks = 2;
    } else if (livello >= 100) {
        maschera = &treCifre;
        blanks = 1;
    } else if (livello >= 10) {
        maschera = &dueCifre;
        blanks = 2;
    }
    // Takes the first blanks characters of a three-character literal, so the count must stay
    // between 0 and 3.
    out.append("   ", blanks);
    maschera->AppendSng(out, livello);
}

void AggiungiPosizioneTXT(NumberBytes& out, int16_t posizione) {
    static const DigitMask maschera(QStringLiteral("000"));
    maschera.Append(out, posizione);
}

QString AllineaFreqTXT(float riferimento, double frequenza) {
    NumberBytes testo;
    AggiungiFreqTXT(testo, riferimento, frequenza);
    // The cells hold only ASCII characters, so Latin-1 converts them one to one.
    return QString::fromLatin1(testo.constData(), testo.size());
}

QString AllineaLivTXT(float livello, float offset, bool noThreshold) {
    NumberBytes testo;
    AggiungiLivTXT(testo, livello, offset, noThreshold);
    return QString::fromLatin1(testo.constData(), testo.size());
}

QString TagliaAlChr0(const QString& testo) {
    const QString pulito = Trim(testo);
    const qsizetype nul = pulito.indexOf(QChar(0));
    return nul < 0 ? pulito : pulito.left(nul);
}

QString FormattaPosMTTXT(int16_t posizione) {
    NumberBytes testo;
    testo.append("   ", 3);
    AggiungiPosizioneTXT(testo, posizione);
    return QString::fromLatin1(testo.constData(), testo.size());
}

// Collects the header in memory; when there is no header to copy, the result is empty.
QByteArray TestoHeaderTXT() {
    QByteArray bytes;
    QBuffer header(&bytes);
    header.open(QIODevice::WriteOnly);
    CopiaHeaderTXT(header);
    return bytes;
}

void CopiaHeaderTXT(QIODevice& out) {
    const QString percorso = platform::FindIgnoringCase(g::DirBase, QStringLiteral("Header.TXT"));
    if (percorso.isEmpty())
        return;
    QFile header(percorso);
    if (!header.open(QIODevice::ReadOnly))
        return;
    const QByteArray bytes = header.readAll();
    if (bytes.isEmpty())
        return;
    QByteArray copia;
    QByteArray riga;
    // Describes the line closed last. The file is not empty at this point, so at least one line is
    // closed before the flag is read.
    bool ultimaVuota = false;
    const auto chiudiRiga = [&] {
        copia += riga + "\r\n";
        ultimaVuota = riga.isEmpty();
        riga.clear();
    };
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (bytes[i] != '\r') {
            riga += bytes[i];
            continue;
        }
        chiudiRiga();
        // Skips the LF of a CR LF pair, which would otherwise begin the next line. The bound
        // covers a file whose last byte is CR.
        if (i + 1 < bytes.size() && bytes[i + 1] == '\n')
            ++i;
    }
    // Text after the last CR is a last line of its own; a header ending in CR has none.
    if (!riga.isEmpty())
        chiudiRiga();
    // "Lab" thus becomes "Lab" CR LF, then CR CR LF; a header that already ends in an empty line
    // gets nothing more.
    if (!ultimaVuota)
        copia += "\r\r\n";
    out.write(copia);
}

} // namespace core
