/*
 * Plain lookups and arithmetic without window state: the filter mode and detector option become an
 * ordered list of detector ids, and a width is rounded up to a multiple.
 */
#include "modes/bar_layout.h"

#include <array>
#include <cmath>

namespace modes {

namespace {

struct CoppiaDet {
    int16_t primo;
    int16_t secondo;
};
/// The pairs of the detector option, by option.
constexpr std::array<CoppiaDet, 4> CoppieDetManual = {{{4, 5}, {2, 3}, {4, 2}, {5, 3}}};

constexpr int16_t IdPeak = 0;
constexpr int16_t IdQPeak = 1;
constexpr int16_t IdRms = 2;
constexpr int16_t IdAvg = 3;

} // namespace

std::vector<int16_t> ElencoDetMa(int16_t modoFiltro, int16_t detManual) {
    if (modoFiltro == 3)
        return {IdPeak, IdRms, IdAvg};
    if (modoFiltro != 1 && modoFiltro != 2)
        return {};
    std::vector<int16_t> ids{IdPeak};
    if (modoFiltro == 1)
        ids.push_back(IdQPeak);
    // Filter mode 1 with option 2 gives 0, 1, 4, 2.
    if (detManual >= 0 && detManual < int16_t(CoppieDetManual.size())) {
        ids.push_back(CoppieDetManual[size_t(detManual)].primo);
        ids.push_back(CoppieDetManual[size_t(detManual)].secondo);
    }
    return ids;
}

int16_t NumeroBarreMa(int16_t modoFiltro) {
    return modoFiltro == 1 ? 4 : 3;
}

double CalcolaNumDivisibile(double x, double d) {
    // Flooring the quotient and multiplying back tells whether x is already a multiple: with d 2,
    // 8 comes back unchanged, while 7 gives 3.5, then 3, then (3 + 1) × 2 = 8.
    const float q = static_cast<float>(x / d);
    const double intero = std::floor(q);
    if (intero * d == x)
        return x;
    return (intero + 1) * d;
}

} // namespace modes
