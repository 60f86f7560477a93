/*
 * Turns axis values into caption text and supplies the grid's margin and power-of-ten rules;
 * frequencies arrive as MHz text and their size picks the unit, so "0.15" becomes "150 k".
 */
#include "graph/sweep_axis_text.h"

#include "core/globals.h"
#include "core/number_text.h"
#include "link/vocabulary.h"

namespace graph {

QString FormattaFreqAsse(const QString& testo) {
    const double v = core::Val(core::NormalizzaSepDec(testo));
    if (v < 0.001)
        return core::StrSng(core::CSng(v * 1000000)) + QStringLiteral(" Hz");
    if (v < 1)
        return core::StrSng(core::CSng(v * 1000)) + QStringLiteral(" k");
    if (v < 1000)
        return core::StrSng(core::CSng(v)) + QStringLiteral(" M");
    return core::StrSng(core::CSng(v / 1000)) + QStringLiteral(" G");
}

QString FormattaValoreAsse(float valore, const QString& maschera) {
    QString testo = core::FormatSng(valore, maschera);
    if (testo.endsWith(QLatin1Char('.')))
        testo.chop(1);
    return testo;
}

int16_t DetMargineSupGrafSweep() {
    const int16_t indice = core::g::ParComuniRec.Dinamica;
    const auto& tab = rxlink::TabDinamicaRx;
    // An index outside the table falls back to entry 0 rather than reading past the end.
    const int16_t dinamica =
        indice >= 0 && size_t(indice) < tab.size() ? tab[size_t(indice)].Valore : tab[0].Valore;
    if (dinamica >= 60)
        return 2000;
    return int16_t(dinamica * 10 + 50);
}

bool ControllaPotenzaDieci(float f, double limite) {
    // Exact comparison works for float input: powers of ten up to 10^10 have exact float values,
    // so 1000 matches and 1000.5 does not.
    for (double p = 1; p < limite; p *= 10) {
        if (double(f) == p)
            return true;
    }
    return false;
}

} // namespace graph
