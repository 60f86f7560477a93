#include "modes/manual_filter.h"

#include "core/globals.h"
#include "link/setting_commands.h"
#include "link/status_queries.h"
#include "modes/manual_bars.h"
#include "settings/rules/model_checks.h"

namespace modes {

namespace {

/// The base family's CISPR codes.
constexpr CodiciCispr CodiciBase{9, 7, 6, 10};
/// The 9 kHz filter serves only up to this frequency, MHz.
constexpr double Limite9kHzMHz = 30.1;

int16_t codiceDi(const rxlink::ListaRBWTQRec& lista, const char* nome) {
    const qsizetype i = lista.Nomi.indexOf(QLatin1String(nome));
    return i >= 0 && i < lista.Codici.size() ? lista.Codici[i] : int16_t(-1);
}

} // namespace

CodiciCispr CodiciCisprPer(bool ricevitoreTQ, const rxlink::ListaRBWTQRec& listaTQ,
                           double freqMaMHz, float freqLimiteCondMHz, int16_t ingresso) {
    CodiciCispr c = CodiciBase;
    if (ricevitoreTQ) {
        // A name missing from the list counts as no filter: its code would be another
        // filter's (code 0 is a real filter of these receivers).
        c.f1MHz = codiceDi(listaTQ, "1 MHz-C");
        c.f120kHz = codiceDi(listaTQ, "120 kHz-C");
        c.f9kHz = codiceDi(listaTQ, "9 kHz-C");
        c.f200Hz = codiceDi(listaTQ, "200 Hz-C");
    }
    if (freqMaMHz > Limite9kHzMHz)
        c.f9kHz = -1;
    else if (static_cast<float>(freqMaMHz) >= freqLimiteCondMHz && ingresso != 1 && ingresso != 2)
        c.f9kHz = -1;
    return c;
}

int16_t ModoFiltroDaCodice(int16_t codice, const CodiciCispr& cispr) {
    if (codice < 0)
        return 3;
    if (codice == cispr.f9kHz || codice == cispr.f200Hz || codice == cispr.f120kHz)
        return 1;
    if (codice == cispr.f1MHz)
        return 2;
    return 3;
}

bool DetLettoNelModo(int16_t modo, int16_t id) {
    if (modo == 2)
        return id != IdDetQPeak;
    if (modo == 3)
        return id != IdDetQPeak && id != IdDetRmsAvg;
    return true;
}

int16_t FiltroRead() {
    const core::IdentitaRxRec& id = core::g::IdentitaRxRec;
    const CodiciCispr cispr =
        CodiciCisprPer(settings::RicevitoreTQ(), rxlink::ListaRBWTQRiportata,
                       core::g::ParComuniRec.FreqMa, rxlink::FreqMinRadRx, id.Ingresso);
    return ModoFiltroDaCodice(rxlink::UltimoCodiceRBWRx, cispr);
}

} // namespace modes
