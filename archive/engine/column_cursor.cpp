#include "archive/engine/column_cursor.h"

#include "graph/scale.h"

namespace archive {

namespace {

/// The widest stride of the search: far beyond any row's points.
constexpr int64_t PassoMassimo = int64_t(1) << 40;

} // namespace

ColonneRiga::ColonneRiga(double start, double step)
    : start_(start), step_(step), crescente_(step > 0) {}

int16_t ColonneRiga::calcola(int64_t k) const {
    const double f = start_ + step_ * double(k);
    return graph::DetXLogFreq(float(f * 1000000.0));
}

int16_t ColonneRiga::cerca(int64_t k) {
    const int16_t x = calcola(k);
    kInizio_ = k;
    kFine_ = k;
    colonna_ = x;
    // Column 0 also stands for frequencies beyond the axis, where the columns are no longer
    // in order: its points are computed one by one.
    if (!crescente_ || x == 0)
        return x;
    // Rising columns: two points of one column have every point between them on it.
    int64_t dentro = k;
    int64_t passo = 1;
    while (passo <= PassoMassimo && calcola(k + passo) == x) {
        dentro = k + passo;
        passo *= 2;
    }
    int64_t fuori = k + passo;
    while (passo <= PassoMassimo && fuori - dentro > 1) {
        const int64_t mezzo = dentro + (fuori - dentro) / 2;
        (calcola(mezzo) == x ? dentro : fuori) = mezzo;
    }
    kFine_ = dentro;
    return x;
}

} // namespace archive
