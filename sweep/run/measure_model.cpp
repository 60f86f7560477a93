#include "sweep/run/measure_model.h"

#include "core/globals.h"

#include <array>

namespace sweep {

namespace {

bool Attivo(int16_t flag) {
    return flag != 0;
}

/// Codes of the extension units VX23, VX26, VX28, without and with the F variant.
constexpr std::array<int16_t, 3> CodiciEstensione = {2, 3, 4};
constexpr std::array<int16_t, 3> CodiciEstensioneF = {11, 12, 13};
/// Codes by front end (none, ZF27, ZF27 on a VR41, ZF27F), without and with the F variant; 0
/// where the combination names no model.
constexpr std::array<int16_t, 4> CodiciFrontEnd = {1, 19, 17, 0};
constexpr std::array<int16_t, 4> CodiciFrontEndF = {7, 19, 18, 22};

template <class Tab> int16_t Codice(const Tab& tab, int16_t indice) {
    return indice >= 0 && indice < int16_t(tab.size()) ? tab[size_t(indice)] : 0;
}

} // namespace

int16_t DetModelloMisura(const core::IdentitaRxRec& id, const core::EstensioneRxRec& est) {
    switch (id.TipoOEM) {
    case 1:
        return 21;
    case 2:
        return 23;
    case 3:
        return 24;
    default:
        if (id.TipoOEM > 0)
            return 0;
    }
    if (Attivo(id.ModelloLT52)) {
        if (Attivo(id.LT52Var01))
            return 14;
        if (Attivo(id.LT52Var02))
            return 15;
        if (Attivo(id.LT52Var03))
            return 20;
        if (Attivo(id.LT52Var00))
            return 16;
        return 8;
    }
    if (Attivo(id.ModelloTQ60))
        return 25;
    if (Attivo(id.ModelloTQ70))
        return 26;
    const bool f = Attivo(id.VarianteF);
    if (!Attivo(id.Famiglia30P)) {
        if (Attivo(est.EstensionePresente))
            return Codice(f ? CodiciEstensioneF : CodiciEstensione, est.TipoEstensione);
        return Codice(f ? CodiciFrontEndF : CodiciFrontEnd, id.FrontEnd);
    }
    if (Attivo(id.Opzione03P))
        return 5;
    if (Attivo(id.Opzione60P))
        return 9;
    if (Attivo(id.OEM60))
        return 10;
    return 6;
}

int16_t DetModelloMisura() {
    return DetModelloMisura(core::g::IdentitaRxRec, core::g::EstensioneRxRec);
}

} // namespace sweep
