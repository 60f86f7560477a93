#pragma once

// The frequencies the measuring step of a mast-table test visits: each listed frequency with
// its tune steps (whole steps of scan-table row 0 on either side), in list order, a frequency
// met twice measured once, those outside row 0's start..stop skipped. Two lists travel in the
// progress file: the frequencies reached so far and, for the operator-driven step, every
// frequency of the run; a list of one element 0 is empty.

#include "core/freq_tab_rec.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace masttable {

using ElencoFreqMT = std::vector<double>;

/// The empty list: one element 0.
ElencoFreqMT ElencoFreqVuoto();
bool ElencoFreqEVuoto(const ElencoFreqMT& lista);

/// What the visiting order reads: the list, row 0's grid and the tune range.
struct ParFreqMT {
    const core::FreqTabMTRec* Lista = nullptr;
    double Start = 0; ///< MHz
    double Stop = 0;  ///< MHz
    double Step = 0;  ///< MHz
    /// `PassoTune`: tune steps on each side, 0..49.
    int16_t N = 0;
    /// The operator drives the positions (`ScanAutomatico` 0).
    bool Manuale = false;
};

/// A fresh test starts at entry 0 and tune step -N; a resumed one at its tune step (the entry
/// index stays as restored). The last tune step is N.
void DetStepFMTInizFin(bool ripresa, int16_t passoRipreso, int16_t n, int16_t& primo,
                       int16_t& ultimo, int16_t& indiceIniziale);

/// True when `f` already stands in `lista` (both rounded to single precision, the zero
/// elements skipped); otherwise `f` is added (into the empty list's place) and false.
bool ControllaFreqMTGiaPresente(double f, ElencoFreqMT& lista);

/// Every frequency of the run from `indiceIniziale`, in visiting order and distinct in single
/// precision, offered to `totale`; the first entry starts at `primo`, the later at -N.
void DetElencoFreqTot(int16_t indiceIniziale, ElencoFreqMT& totale, int16_t primo,
                      const ParFreqMT& par);

/// The number of frequencies the visiting order will measure from `indiceIniziale` and
/// `primo`, given the frequencies already reached: those not yet reached, once each, inside
/// start..stop. It is the total the run announces, so that "done / total" reaches it.
int32_t DeterminaNFreqTotMT(int16_t indiceIniziale, int16_t primo, const ElencoFreqMT& fatte,
                            const ParFreqMT& par);

/// The frequency the run visits after tune step `k` of `indice`, for the next-frequency button;
/// -1 when none follows.
double DeterminaFreqSucMTMan(int16_t k, int16_t indice, const ElencoFreqMT& fatte,
                             const ElencoFreqMT& totale, const ParFreqMT& par);

/// One step of the visiting order.
struct PassoVisitaMT {
    int16_t Indice = 0;
    int16_t K = 0;
    double Freq = 0;
};

/// The visiting order from (`indiceIniziale`, `primo`): every entry with a frequency, tune steps
/// from `primo` (the first entry) or -N to N. `visita` is called for each; returning false ends
/// the walk.
template <class Visita>
void PercorriFreqMT(int16_t indiceIniziale, int16_t primo, const ParFreqMT& par, Visita visita) {
    bool prima = true;
    for (int e = std::max<int>(indiceIniziale, 0); e < core::FreqTabMTRec::NumVoci; ++e) {
        const double base = par.Lista->Voci[size_t(e)].Frequenza;
        if (base == 0)
            continue;
        const int16_t da = prima ? primo : int16_t(-par.N);
        prima = false;
        for (int16_t k = da; k <= par.N; ++k)
            if (!visita(PassoVisitaMT{int16_t(e), k, double(k) * par.Step + base}))
                return;
    }
}

/// Inside row 0's start..stop.
bool FreqNellaRiga(double f, const ParFreqMT& par);

} // namespace masttable
