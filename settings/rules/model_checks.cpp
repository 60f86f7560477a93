/*
 * Answers yes-or-no questions about the connected receiver from the global identity and extension
 * records, read afresh at each call.
 */
#include "settings/rules/model_checks.h"

#include "core/globals.h"

namespace settings {

bool RicevitoreTQ() {
    const auto& id = core::g::IdentitaRxRec;
    return id.ModelloTQ60 != 0 || id.ModelloTQ70 != 0;
}

bool IngressoCommutabile() {
    const auto& id = core::g::IdentitaRxRec;
    return id.Famiglia30P != 0 || id.TipoOEM >= 1 || RicevitoreTQ();
}

bool ConVX28() {
    constexpr int16_t TipoVX28 = 2;
    const auto& est = core::g::EstensioneRxRec;
    // The type counts only while an extension is present.
    return est.EstensionePresente != 0 && est.TipoEstensione == TipoVX28;
}

} // namespace settings
