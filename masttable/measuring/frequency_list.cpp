/*
 * Works out which frequencies a measuring step visits, how many remain and which one comes next.
 * The full list and the count both go through `PercorriFreqMT`, so they agree on the order, and
 * both drop duplicates through `ControllaFreqMTGiaPresente`. The next-frequency lookup then relies
 * on that shared order to use the size of one list as an index into the other.
 */
#include "masttable/measuring/frequency_list.h"

namespace masttable {

ElencoFreqMT ElencoFreqVuoto() {
    return {0.0};
}

bool ElencoFreqEVuoto(const ElencoFreqMT& lista) {
    return lista.empty() || (lista.size() == 1 && lista.front() == 0);
}

void DetStepFMTInizFin(bool ripresa, int16_t passoRipreso, int16_t n, int16_t& primo,
                       int16_t& ultimo, int16_t& indiceIniziale) {
    ultimo = n;
    if (ripresa) {
        primo = passoRipreso;
        return;
    }
    primo = int16_t(-n);
    indiceIniziale = 0;
}

bool ControllaFreqMTGiaPresente(double f, ElencoFreqMT& lista) {
    // The placeholder 0 is replaced rather than kept in front, since list sizes serve as counts
    // and as an index later.
    if (ElencoFreqEVuoto(lista)) {
        lista = {f};
        return false;
    }
    // Single precision hides the rounding of base plus steps: 0.1 + 0.2 and 0.3 differ as doubles
    // but match here.
    const float cercata = float(f);
    for (double x : lista)
        if (x != 0 && float(x) == cercata)
            return true;
    lista.push_back(f);
    return false;
}

bool FreqNellaRiga(double f, const ParFreqMT& par) {
    return f >= par.Start && f <= par.Stop;
}

void DetElencoFreqTot(int16_t indiceIniziale, ElencoFreqMT& totale, int16_t primo,
                      const ParFreqMT& par) {
    PercorriFreqMT(indiceIniziale, primo, par, [&](const PassoVisitaMT& p) {
        // The result is ignored, as only the adding matters. Frequencies outside start..stop enter
        // this list too, unlike the count below.
        ControllaFreqMTGiaPresente(p.Freq, totale);
        return true;
    });
}

int32_t DeterminaNFreqTotMT(int16_t indiceIniziale, int16_t primo, const ElencoFreqMT& fatte,
                            const ParFreqMT& par) {
    // Works on a copy, so counting ahead does not mark frequencies as reached.
    ElencoFreqMT raggiunte = fatte;
    int32_t n = 0;
    PercorriFreqMT(indiceIniziale, primo, par, [&](const PassoVisitaMT& p) {
        if (!ControllaFreqMTGiaPresente(p.Freq, raggiunte) && FreqNellaRiga(p.Freq, par))
            ++n;
        return true;
    });
    return n;
}

double DeterminaFreqSucMTMan(int16_t k, int16_t indice, const ElencoFreqMT& fatte,
                             const ElencoFreqMT& totale, const ParFreqMT& par) {
    const auto& voci = par.Lista->Voci;
    double prossima = -1;
    // With N = 2 and a step of 0.1, entry 100 at k = -2 leads to 99.9. At k = 2 the entry is
    // finished, and a following entry 200 leads to its first step, 199.8; a following 0 leaves -1.
    if (k != par.N) {
        prossima = voci[size_t(indice)].Frequenza + double(k + 1) * par.Step;
    } else if (indice + 1 < core::FreqTabMTRec::NumVoci &&
               voci[size_t(indice + 1)].Frequenza != 0) {
        prossima = voci[size_t(indice + 1)].Frequenza + double(-par.N) * par.Step;
    }
    if (prossima > par.Stop)
        prossima = -1;
    if (!par.Manuale || prossima == -1)
        return prossima;
    // A frequency reached already is not visited again: the button names the first one of the
    // run not reached yet.
    const float cercata = float(prossima);
    const bool raggiunta =
        std::any_of(fatte.begin(), fatte.end(), [&](double x) { return float(x) == cercata; });
    // The reached list is taken as the beginning of the full one: with 3 frequencies reached,
    // index 3 is the fourth of the run.
    if (raggiunta && fatte.size() < totale.size())
        prossima = totale[fatte.size()];
    return prossima;
}

} // namespace masttable
