#include "reports/converter/line_split.h"

#include <QStringView>
#include <algorithm>

namespace reports {

namespace {

/// Basic's Trim: blanks only.
QStringView SenzaSpazi(QStringView testo) {
    qsizetype inizio = 0;
    qsizetype fine = testo.size();
    while (inizio < fine && testo[inizio] == QLatin1Char(' '))
        ++inizio;
    while (fine > inizio && testo[fine - 1] == QLatin1Char(' '))
        --fine;
    return testo.mid(inizio, fine - inizio);
}

} // namespace

QStringList SpezzaRiga(const QString& testo, int larghezza) {
    if (testo.size() <= larghezza)
        return {testo};
    // A word cut with no blank keeps at least one character, so the split always moves on.
    const qsizetype taglio = std::max(larghezza - 4, 1);
    QStringList pezzi;
    QStringView resto(testo);
    for (;;) {
        // The first larghezza + 1 characters, and the count of characters before the last
        // blank among them.
        if (resto.size() <= larghezza)
            break;
        qsizetype rottura = 0;
        for (qsizetype i = 0; i <= larghezza; ++i)
            if (resto[i] == QLatin1Char(' '))
                rottura = i;
        if (rottura > 0) {
            pezzi << SenzaSpazi(resto.left(rottura)).toString();
            resto = SenzaSpazi(resto.mid(rottura));
        } else {
            pezzi << resto.left(taglio).toString();
            resto = SenzaSpazi(resto.mid(taglio));
        }
    }
    pezzi << resto.toString();
    return pezzi;
}

} // namespace reports
