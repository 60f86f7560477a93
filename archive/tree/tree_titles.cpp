/*
 * Reads worst lines, positions and kinds out of result-set titles and chooses node pictures,
 * without keeping any state. The tree builder first asks whether a title has a suffix and then
 * whether it has a kind code, and takes the numbers and texts it needs from fixed places. Titles
 * that are too short give empty pieces.
 */
#include "archive/tree/tree_titles.h"

#include "core/number_text.h"
#include "link/vocabulary.h"

namespace archive {

namespace {

constexpr int16_t IconaAncillare0 = 5;
constexpr int16_t IconaLinee = 3;
constexpr int16_t IconaAncillare2 = 4;
constexpr int16_t IconaVerticale = 6;
constexpr int16_t IconaOrizzontale = 7;
constexpr int16_t IconaAncillare4 = 11;

} // namespace

bool FinisceCon(const QString& testo, const QString& fine) {
    return testo.endsWith(fine, Qt::CaseSensitive);
}

bool ContieneStringa(const QString& testo, const QString& parte) {
    return testo.contains(parte, Qt::CaseSensitive);
}

bool TitoloConSuffisso(const QString& titolo) {
    const QString alto = titolo.toUpper();
    const auto finisce = [&alto](QLatin1String codice) {
        // The codes are trimmed so that padding in the tables cannot prevent a match. A blank
        // entry would match every title, as any text ends with an empty one.
        return FinisceCon(alto, core::Trim(codice));
    };
    for (QLatin1String c : rxlink::TabNomiLinee)
        if (finisce(c))
            return true;
    for (QLatin1String c : rxlink::TabPolarizzazione)
        if (finisce(c))
            return true;
    for (QLatin1String c : rxlink::TabNomiUsciteSWB9)
        if (finisce(c))
            return true;
    return false;
}

// The title is not upper-cased here, unlike in the suffix test, so a lower-case kind code does not
// count.
bool TitoloConCodice(const QString& titolo) {
    for (const auto& tipo : rxlink::TipoRisultatoTab)
        if (ContieneStringa(titolo, tipo.CodiceFile))
            return true;
    return false;
}

int32_t NumeroWorst(const QString& titolo) {
    // "W_03-L2" yields "03" and so 3.
    return int32_t(core::Val(titolo.mid(2, 2)));
}

QString TestoDopoTrattino(const QString& titolo) {
    // "W_01^M-L1" gives "L1".
    const qsizetype trattino = titolo.indexOf(QLatin1Char('-'));
    return (trattino < 0 ? titolo : titolo.mid(trattino + 1)).toUpper();
}

QString PrimaPosizione(const QString& titolo) {
    return titolo.mid(3, 3);
}

QString SecondaPosizione(const QString& titolo) {
    return titolo.mid(10, 3);
}

int16_t DetIconaNodoFileTV(const QString& titolo, int16_t ancillare) {
    switch (ancillare) {
    case 0:
        return IconaAncillare0;
    case 1:
    case 6:
    case 7:
    case 8:
        return IconaLinee;
    case 2:
        return IconaAncillare2;
    case 3: {
        const QString alto = titolo.toUpper();
        // The letter may stand anywhere in the title, and V wins when both occur. 0 is none of the
        // pictures.
        if (alto.contains(QLatin1Char('V')))
            return IconaVerticale;
        return alto.contains(QLatin1Char('H')) ? IconaOrizzontale : 0;
    }
    case 4:
        return IconaAncillare4;
    default:
        return 0;
    }
}

} // namespace archive
