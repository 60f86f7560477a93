/*
 * Turns Analyzer trace points and level arrays into marker values by plain arithmetic, reading its
 * arguments and touching no shared state or control. CercaPuntoMarker yields a point index, and
 * the two level functions work on one trace record, for the symbol's place and for the displayed
 * number. Those two can differ, since the symbol is clamped to the scale and the readout is not.
 */
#include "graph/marker_placement.h"

#include "core/number_text.h"
#include "core/text_entry.h"

#include <cmath>

namespace graph {

std::optional<PuntoMarker> CercaPuntoMarker(const std::vector<PuntoTracciaAnRec>& punti,
                                            int32_t numPunti, double freqRichiesta, bool piazzato) {
    if (numPunti < 0 || punti.empty())
        return std::nullopt;
    // Reads as 0 past the stored points and before placement; that 0 is what ends the search
    // below.
    const auto freqPunto = [&](int64_t p) {
        return piazzato && p < int64_t(punti.size()) ? punti[size_t(p)].FreqPunto : 0.0;
    };
    // A request below the first point goes to the first point, not round to the last.
    if (piazzato && freqPunto(0) != 0 && freqRichiesta < freqPunto(0))
        return PuntoMarker{freqPunto(0), 0};
    const int64_t ultimo = std::min<int64_t>(numPunti, int64_t(punti.size()) - 1);
    for (int64_t p = 0; p <= ultimo; ++p) {
        const double f = freqPunto(p);
        const double g = freqPunto(p + 1);
        if (g == 0)
            return PuntoMarker{f, int32_t(p)};
        // With points at 100 and 200 MHz, a request of 160 is 40 from the upper and 60 from the
        // lower, so it snaps to 200; 150 is a tie and stays on 100.
        if (f <= freqRichiesta && freqRichiesta <= g) {
            if (g - freqRichiesta < freqRichiesta - f)
                return PuntoMarker{g, int32_t(p + 1)};
            return PuntoMarker{f, int32_t(p)};
        }
    }
    return PuntoMarker{freqPunto(ultimo), int32_t(ultimo)};
}

double LivelloSimboloMK(const PuntoTracciaAnRec& p, int16_t maxHold, double ymin, double ymax) {
    double livello = p.LivComp;
    if (maxHold == 1 && p.LivMaxHoldComp != NoLevel)
        livello = std::max<double>(p.LivComp, p.LivMaxHoldComp);
    return core::MinVar(core::MaxVar(livello, ymin), ymax);
}

int16_t LivelloReadoutMK(const PuntoTracciaAnRec& p, bool compresso, int16_t maxHold) {
    if (!compresso)
        return maxHold == 1 ? p.LivMaxHold : p.LivTraccia;
    return maxHold == 1 ? p.LivMaxHoldComp : p.LivComp;
}

int32_t PosizionePicco(const std::vector<int16_t>& livelli, int32_t numPunti) {
    const int64_t fine = std::min<int64_t>(numPunti, int64_t(livelli.size()));
    int32_t migliore = 0;
    int16_t massimo = NoLevel;
    for (int64_t n = 1; n <= fine; ++n) {
        const int16_t livello = livelli[size_t(n - 1)];
        if (livello == NoLevel)
            continue;
        // The first level found is taken whatever its value, so the result does not depend on
        // NoLevel being the smallest number.
        if (migliore == 0 || livello >= massimo) {
            migliore = int32_t(n);
            massimo = livello;
        }
    }
    return migliore;
}

void AdattaFormatoVal(double valore, QString& formato) {
    // For 0.04 and "0" the text reads 0, so the format grows to "0.0", then "0.00", and the third
    // pass finds 0.04 and stops.
    for (int passo = 0; passo < 3; ++passo) {
        const QString testo = core::NormalizzaSepDec(core::Format(valore, formato));
        if (core::Val(testo) != 0)
            return;
        formato += testo.contains('.') ? QStringLiteral("0") : QStringLiteral(".0");
    }
}

} // namespace graph
