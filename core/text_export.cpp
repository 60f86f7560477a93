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

QString AllineaLivTXT(float livello, float offset, bool noThreshold) {
    // The offset that marks a value as no level: it is never floored.
    constexpr float SenzaSoglia = -1000;
    if (double(offset) / 100 + double(livello) + 107 <= -70 && offset != SenzaSoglia &&
        !noThreshold)
        return QStringLiteral("---");
    const char* maschera = "0.00";
    int blanks = 3;
    if (livello <= -100) {
        maschera = "000.00";
        blanks = 0;
    } else if (livello <= -10) {
        maschera = "00.00";
        blanks = 1;
    } else if (livello < 0) {
        blanks = 2;
    } else if (livello >= 100) {
        maschera = "000.00";
        blanks = 1;
    } else if (livello >= 10) {
        maschera = "00.00";
        blanks = 2;
    }
    return QString(blanks, QLatin1Char(' ')) + FormatSng(livello, QLatin1String(maschera));
}

QString TagliaAlChr0(const QString& testo) {
    const QString pulito = Trim(testo);
    const qsizetype nul = pulito.indexOf(QChar(0));
    return nul < 0 ? pulito : pulito.left(nul);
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
