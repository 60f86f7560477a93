#include "reports/converter/line_split.h"

#include "core/number_text.h"

#include <algorithm>

namespace reports {

QStringList SpezzaRiga(const QString& testo, int larghezza) {
    if (testo.size() <= larghezza)
        return {testo};
    // A word cut with no blank keeps at least one character, so the split always moves on.
    const qsizetype taglio = std::max(larghezza - 4, 1);
    QStringList pezzi;
    QString resto = testo;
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
            pezzi << core::Trim(resto.left(rottura));
            resto = core::Trim(resto.mid(rottura));
        } else {
            pezzi << resto.left(taglio);
            resto = core::Trim(resto.mid(taglio));
        }
    }
    pezzi << resto;
    return pezzi;
}

} // namespace reports
