#pragma once

// An index over the points of a stored sweep that answers, in logarithmic time, where the
// in-order search of a frequency among them would stop: the first point with a level in the
// detector column at the same single-precision frequency, and the first point above it. A
// grid fill then costs no scan of a sweep of a million points per entry.

#include "tables/sweep_points_vis.h"

#include <climits>
#include <cstdint>
#include <vector>

namespace tables {

class IndiceLivelliSweep {
public:
    /// What a search that finds no such point gives.
    static constexpr int Nessuno = INT_MAX;

    /// A column outside 0..5 gives no point a level.
    void Costruisci(const std::vector<PuntoSweepVisRec>& punti, int16_t colonna);

    /// The first point, in sweep order, with a level in the column and frequency `f`.
    int PrimoUgualeConLivello(float f) const;
    /// The first point, in sweep order, above `f`.
    int PrimoSopra(float f) const;
    /// The first point without a level in the column, in sweep order, above `f`.
    int PrimoSopraSenzaLivello(float f) const;
    /// The first and the last point with a level in the column; `Nessuno` and -1 for none.
    int PrimoConLivello() const { return primoConLivello_; }
    int UltimoConLivello() const { return ultimoConLivello_; }

private:
    struct Voce {
        float frequenza;
        int indice;
    };

    static void Ordina(std::vector<Voce>& voci);
    static int PrimoSopraIn(const std::vector<Voce>& voci, float f);

    // Sorted by frequency; `indice` holds the lowest point index of that frequency or above.
    std::vector<Voce> conLivello_;
    std::vector<Voce> senzaLivello_;
    std::vector<Voce> tutti_;
    int primoConLivello_ = Nessuno;
    int ultimoConLivello_ = -1;
};

/// True when point `punto` has a level in `colonna` (false for a column outside 0..5).
bool HaLivelloSweep(const PuntoSweepVisRec& punto, int16_t colonna);

/// The index over `core::g::PuntiSweepVis` for the column, built again only when the points
/// (their revision, count or storage) or the column changed since the last call.
const IndiceLivelliSweep& IndiceLivelliSweepVis(int16_t colonna);

} // namespace tables
