/*
 * Turns a sweep's points into sorted frequency lists, so that a binary search gives the position
 * at which a walk through the points in sweep order would stop. One build fills three lists, and
 * the searches only read them. The index for the displayed sweep is kept between calls and rebuilt
 * when its key no longer matches.
 */
#include "tables/editor/sweep_level_index.h"

#include "core/number_text.h"
#include "tables/sweep_points_vis.h"

#include <algorithm>
#include <cmath>

namespace tables {

bool HaLivelloSweep(const PuntoSweepVisRec& punto, int16_t colonna) {
    // The sign test comes first because a negative column cast to size_t would become a huge
    // subscript.
    return colonna >= 0 && colonna < static_cast<int16_t>(punto.Livelli.size()) &&
           punto.Livelli[static_cast<size_t>(colonna)] != LivelloSweepAssente;
}

void IndiceLivelliSweep::Ordina(std::vector<Voce>& voci) {
    std::sort(voci.begin(), voci.end(), [](const Voce& a, const Voce& b) {
        // Equal frequencies stay in sweep order, which lets lower_bound land on the earliest of
        // them.
        return a.frequenza < b.frequenza || (a.frequenza == b.frequenza && a.indice < b.indice);
    });
}

void IndiceLivelliSweep::Costruisci(const std::vector<PuntoSweepVisRec>& punti, int16_t colonna) {
    conLivello_.clear();
    senzaLivello_.clear();
    tutti_.clear();
    primoConLivello_ = Nessuno;
    ultimoConLivello_ = -1;
    tutti_.reserve(punti.size());
    for (size_t j = 0; j < punti.size(); ++j) {
        const int indice = static_cast<int>(j);
        const bool conLivello = HaLivelloSweep(punti[j], colonna);
        if (conLivello) {
            // Done before the NaN test below, so both bounds also count points whose frequency is
            // not a number.
            primoConLivello_ = std::min(primoConLivello_, indice);
            ultimoConLivello_ = indice;
        }
        const float f = core::CSng(punti[j].Frequenza);
        // A frequency that is not a number never equals or lies below any frequency, so the
        // search never stops there.
        if (std::isnan(f))
            continue;
        tutti_.push_back({f, indice});
        (conLivello ? conLivello_ : senzaLivello_).push_back({f, indice});
    }
    Ordina(conLivello_);
    Ordina(senzaLivello_);
    Ordina(tutti_);
    // After this backward pass an entry holds the lowest index from itself to the end. Points at
    // 30, 32 and 31 sort to indices 0, 2, 1 and become 0, 1, 1, so a search above 30 gives 1, the
    // first in sweep order.
    for (std::vector<Voce>* voci : {&senzaLivello_, &tutti_})
        for (size_t k = voci->size(); k-- > 1;)
            (*voci)[k - 1].indice = std::min((*voci)[k - 1].indice, (*voci)[k].indice);
}

int IndiceLivelliSweep::PrimoUgualeConLivello(float f) const {
    if (std::isnan(f))
        return Nessuno;
    const auto it = std::lower_bound(conLivello_.begin(), conLivello_.end(), f,
                                     [](const Voce& v, float x) { return v.frequenza < x; });
    return it != conLivello_.end() && it->frequenza == f ? it->indice : Nessuno;
}

int IndiceLivelliSweep::PrimoSopraIn(const std::vector<Voce>& voci, float f) {
    if (std::isnan(f))
        return Nessuno;
    const auto it = std::upper_bound(voci.begin(), voci.end(), f,
                                     [](float x, const Voce& v) { return x < v.frequenza; });
    return it != voci.end() ? it->indice : Nessuno;
}

int IndiceLivelliSweep::PrimoSopra(float f) const {
    return PrimoSopraIn(tutti_, f);
}

int IndiceLivelliSweep::PrimoSopraSenzaLivello(float f) const {
    return PrimoSopraIn(senzaLivello_, f);
}

const IndiceLivelliSweep& IndiceLivelliSweepVis(int16_t colonna) {
    struct Chiave {
        uint64_t revisione = 0;
        int16_t colonna = 0;
        size_t numero = 0;
        const PuntoSweepVisRec* dati = nullptr;
        bool operator==(const Chiave&) const = default;
    };
    // This object is shared: a call for another column refills it, also for references handed out
    // before.
    static IndiceLivelliSweep indice;
    static bool costruito = false;
    static Chiave chiave;
    const auto& punti = core::g::PuntiSweepVis;
    const Chiave attuale{core::g::RevisionePuntiSweepVis, colonna, punti.size(), punti.data()};
    if (!costruito || !(attuale == chiave)) {
        indice.Costruisci(punti, colonna);
        chiave = attuale;
        costruito = true;
    }
    return indice;
}

} // namespace tables
