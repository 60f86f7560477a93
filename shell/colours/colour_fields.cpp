/*
 * Copies and compares groups of record fields through tuples of references. The graph group is
 * listed once, so its two copies and its comparison cover the same fields.
 */
#include "shell/colours/colour_fields.h"

#include <tuple>

namespace shell {

namespace {

/// The graph and Manual colour fields, in record order, of either record kind.
template <class R> auto coloriGraf(R& r) {
    return std::tie(r.ColoreSfondoMa, r.ColoreEtichetteMa, r.ColoreBarMeterMa, r.ColoreMaxHoldAn,
                    r.ColoreSfondoGrafico, r.ColoreEtichetteGrafico, r.TipoGriglia, r.ColoreGriglia,
                    r.ColoreSottoGriglia, r.ColoreGrigliaTratteggiata, r.ColoreDetRif,
                    r.ColoreDetConfronto, r.ColoreLimit);
}

template <class R> auto aspetto(R& r) {
    return std::tie(r.ColoreInizioPulsanti, r.ColoreFinePulsanti, r.StilePulsanti,
                    r.ColoreInizioEtichette, r.ColoreFineEtichette, r.StileEtichette);
}

} // namespace

void CopiaColoriGraf(const core::ParStandRec& da, core::ParStandRec& a) {
    // Assigning to the tuple writes through its references into the fields of `a`.
    coloriGraf(a) = coloriGraf(da);
}

void CopiaColoriGrafDefault(const core::ColoriDefaultRec& da, core::ParStandRec& a) {
    // Both record types must have fields of these names, each assignable to its counterpart.
    coloriGraf(a) = coloriGraf(da);
}

bool ColoriGrafDiversi(const core::ParStandRec& x, const core::ParStandRec& y) {
    return coloriGraf(x) != coloriGraf(y);
}

bool AspettoDiverso(const core::ParStandRec& x, const core::ParStandRec& y) {
    return aspetto(x) != aspetto(y);
}

} // namespace shell
