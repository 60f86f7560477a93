#include "core/text_export.h"

#include "core/globals.h"
#include "core/number_text.h"
#include "platform/file_names.h"

#include <QFile>
#include <QIODevice>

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

int LarghezzaIntera(float riferimento) {
    if (riferimento < 0)
        return 1;
    int larghezza = 1;
    for (double soglia = 10; soglia <= 10000000; soglia *= 10, ++larghezza)
        if (riferimento < soglia)
            return larghezza;
    return 0;
}

} // namespace

QString AllineaFreqTXT(float riferimento, double frequenza) {
    QString testo = Format(RoundDecimals(frequenza, 8), QStringLiteral("0.########"));
    if (testo.endsWith(QLatin1Char('.')))
        testo.chop(1);
    const qsizetype punto = testo.indexOf(QLatin1Char('.'));
    const qsizetype intera = punto < 0 ? testo.size() : punto;
    const qsizetype blanks = LarghezzaIntera(riferimento) - intera;
    return blanks > 0 ? QString(blanks, QLatin1Char(' ')) + testo : testo;
}

QString TagliaAlChr0(const QString& testo) {
    QString plain = Trim(testo);
    if (const qsizetype nul = plain.indexOf(QChar(0)); nul >= 0)
        plain.truncate(nul);
    return plain;
}

QString AllineaLivTXT(float livello, float offset, bool noThreshold) {
    // The shown level plus the unit's offset is dBm; 107 dB more is dBµV.
    const double dBuV = double(offset) / 100 + double(livello) + 107;
    if (dBuV <= -70 && offset != -1000 && !noThreshold)
        return QStringLiteral("---");
    const float l = livello;
    const auto testo = [l](int blanks, const char* mask) {
        return QString(blanks, QLatin1Char(' ')) + FormatSng(l, QLatin1String(mask));
    };
    if (l <= -100)
        return testo(0, "000.00");
    if (l <= -10)
        return testo(1, "00.00");
    if (l < 0)
        return testo(2, "0.00");
    if (l < 10)
        return testo(3, "0.00");
    if (l < 100)
        return testo(2, "00.00");
    return testo(1, "000.00");
}

QString FormattaPosMTTXT(int16_t posizione) {
    return QStringLiteral("   ") + Format(posizione, QStringLiteral("000"));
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
        if (i + 1 < bytes.size() && bytes[i + 1] == '\n')
            ++i;
    }
    // Text after the last CR is a last line of its own; a header ending in CR has none.
    if (!riga.isEmpty())
        chiudiRiga();
    if (!ultimaVuota)
        copia += "\r\r\n";
    out.write(copia);
}

} // namespace core
