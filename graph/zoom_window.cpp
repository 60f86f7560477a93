/*
 * Pure arithmetic behind the sweep zoom, with no controls and no shared state: results are
 * returned or written into the labels passed in. One group computes frequency windows in MHz,
 * cutting them around the pointer or shifting them by bar units, and rounds the ends to the
 * decimals of the sweep step. The map translates a window into a bar range of at most 65535
 * positions, and the step it settles on is the one later shifts must use. The last group decides
 * in which of two rows the zoom labels stand and which lines must grow to reach them.
 */
#include "graph/zoom_window.h"

#include "core/number_text.h"

#include <QString>
#include <algorithm>
#include <cmath>

namespace graph {

namespace {

/// How many decimals the default text of `passo` has ("0.005" 3, "1E-05" 5, "10" 0).
int DecimaliPasso(double passo) {
    // Counted on the text, as 0.005 has no exact binary form. With an exponent its value is
    // subtracted: "1.25E-04" has 2 + 4 = 6 decimals.
    const QString testo = core::StrDbl(passo);
    const int e = testo.indexOf(QLatin1Char('E'));
    const QString mantissa = e < 0 ? testo : testo.left(e);
    const int punto = mantissa.indexOf(QLatin1Char('.'));
    int decimali = punto < 0 ? 0 : static_cast<int>(mantissa.size()) - punto - 1;
    if (e >= 0)
        decimali -= static_cast<int>(core::Val(testo.mid(e + 1)));
    // A positive exponent would take the count below zero.
    return std::max(decimali, 0);
}

constexpr int32_t PosizioniMax = 65535;
// Moves counts that start at 0 into the signed 16-bit range, -32768 to 32767.
constexpr int32_t Base = 32768;

} // namespace

double ArrotondaAlPasso(double f, double passo) {
    const int decimali = DecimaliPasso(passo);
    const QString maschera =
        decimali == 0 ? QStringLiteral("0") : QStringLiteral("0.") + QString(decimali, '0');
    return core::Val(core::NormalizzaSepDec(core::Format(f, maschera)));
}

// What is cut off at one end is added to the other, so the width survives. Pointer at 108 MHz,
// span 10 to 110, factor 2: the raw window is 83 to 133, and the 23 over the top move the start
// down to 60.
FinestraMHz FinestraZoomRotella(double puntatoreHz, FinestraMHz span, double fattore,
                                double passoMin) {
    const double lo = span.min * 1e6;
    const double hi = span.max * 1e6;
    const double c = puntatoreHz;
    const double meta = (hi - lo) / fattore / 2;
    double a = c - meta;
    const double taglioBasso = lo > a ? lo - a : 0;
    a = std::max(a, lo);
    double b = c + meta + taglioBasso;
    if (b > hi)
        a = std::max(c - meta - (b - hi), lo);
    b = std::min(b, hi);
    return {ArrotondaAlPasso(a / 1e6, passoMin), ArrotondaAlPasso(b / 1e6, passoMin)};
}

ScrollZoomMap MappaScrollZoom(FinestraMHz disegnato, FinestraMHz vis, double passoMin) {
    ScrollZoomMap m;
    m.passo = passoMin;
    // Written as a negation so that a NaN step is caught as well.
    if (!(m.passo > 0)) {
        const double larghezza = disegnato.max - disegnato.min;
        m.passo = larghezza > 0 ? larghezza / PosizioniMax : 1;
    }
    const auto conta = [&] {
        // Positions the window's lower edge can take within the drawn span, both ends included.
        return core::RoundHalfEven((disegnato.max - disegnato.min) / m.passo -
                                   (vis.max - vis.min) / m.passo + 1);
    };
    double n = conta();
    while (n > PosizioniMax) {
        m.passo *= 2;
        n = conta();
    }
    m.nPos = static_cast<int32_t>(n);
    m.max = m.nPos - Base;
    // Offset 0 gives -32767 and the last offset, `nPos` - 1, gives exactly `max`.
    const double v = core::RoundHalfEven((vis.min - disegnato.min) / m.passo) - (Base - 1);
    m.valore = static_cast<int32_t>(std::clamp(v, -32768.0, 32767.0));
    return m;
}

FinestraMHz SpostaFinestraZoom(FinestraMHz vis, int32_t valore, float ultimoValore, double passo,
                               bool daChange, FinestraMHz tot) {
    const FinestraMHz prima = vis;
    const double d = (valore - static_cast<double>(ultimoValore)) * passo;
    // A Change with last value 0 has no earlier position to measure from, so the window is not
    // shifted, though the cuts below still apply.
    if (!daChange || ultimoValore != 0) {
        vis.max = ArrotondaAlPasso(vis.max + d, passo);
        if (daChange && vis.max < 0)
            vis.max = ArrotondaAlPasso(prima.max, passo);
        vis.min = ArrotondaAlPasso(vis.min + d, passo);
    }
    // Each end is cut on its own, so a window pushed over an edge gets narrower.
    if (vis.min < tot.min)
        vis.min = tot.min;
    if (vis.max > tot.max)
        vis.max = tot.max;
    // Both ends cut to the same edge, as 110 to 120 in a span ending at 110, bring the earlier
    // window back.
    if (vis.min == vis.max)
        vis = prima;
    return vis;
}

int32_t SmallChangeZoom(int16_t indice, int32_t attuale) {
    switch (indice) {
    case 0:
        return 1;
    case 1:
        return 10;
    case 2:
        return 100;
    default:
        return attuale;
    }
}

bool EtichetteSovrapposte(const RigaEtichetta& e0, const RigaEtichetta& e1) {
    // Labels that merely touch count as overlapping.
    return e1.left + e1.width >= e0.left && e1.left <= e0.left + e0.width;
}

namespace {

/// The moved label `m` against the other label `a`; the flags name (moved, other).
std::pair<bool, bool> RigheDopoMoto(RigaEtichetta& m, RigaEtichetta& a, double ymax) {
    if (EtichetteSovrapposte(m, a)) {
        // In the same row the moved label goes up by 1.1 heights, 111 to 122 for a height of 10;
        // in different rows both stay.
        if (m.top == a.top) {
            m.top = a.top + 1.1 * a.height;
            return {true, false};
        }
        return {false, false};
    }
    // The moved line itself is lengthened by the next drag step.
    m.top = ymax + 1.1 * m.height;
    // Once apart, the other label comes down too: from 122 it returns to 111, and its line is
    // flagged.
    if (m.top < a.top + 1.1 * a.height) {
        a.top = ymax + 1.1 * a.height;
        return {false, true};
    }
    return {false, false};
}

} // namespace

LineeDaAllungare RigheDopoEtichettaIniz(RigaEtichetta& e0, RigaEtichetta& e1, double ymax) {
    const auto [mosso, altro] = RigheDopoMoto(e0, e1, ymax);
    return {mosso, altro};
}

LineeDaAllungare RigheDopoEtichettaFin(RigaEtichetta& e0, RigaEtichetta& e1, double ymax) {
    if (e1.left == e0.left)
        return {};
    const auto [mosso, altro] = RigheDopoMoto(e1, e0, ymax);
    // Here the end label is the moved one, so the flags are swapped back into start, end order.
    return {altro, mosso};
}

} // namespace graph
