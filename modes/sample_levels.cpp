/*
 * Turns raw samples into trace levels and keeps their max hold. From sample 1 on,
 * ControllaPrimoValore must run before MemorizzaCampione, because it judges the previous sweep's
 * value that the new sample overwrites. Its verdict, InizioTracceAn, tells MemorizzaCampione
 * whether the max hold starts afresh, and FineSweepLivelli settles the flags when the sweep is
 * complete.
 */
#include "modes/sample_levels.h"

#include "core/globals.h"
#include "core/number_text.h"
#include "graph/analyzer_state.h"
#include "graph/scale.h"
#include "modes/trace_state.h"
#include "settings/main_window_state.h"
#include "tables/lim_fac_interp.h"

#include <algorithm>

namespace modes {

namespace {

using core::False;
using core::True;
using graph::NoLevel;

/// The level `valore` as a 16-bit level, or `attuale` when it does not fit.
int16_t Livello16(double valore, int16_t attuale) {
    return core::CIntOr(valore, attuale);
}

bool MaxHoldAttivo() {
    return core::g::ParComuniRec.MaxHoldAn == 1;
}

} // namespace

double FreqCampioneAn(int32_t k) {
    return core::g::ScalaAnRec.FreqStartGraf + k * graph::StepHdrAn;
}

void ControllaPrimoValore(const graph::TracceAnalyzerRec& tracce, int32_t i) {
    // An index past the end of the trace counts as not empty and so starts nothing.
    const bool vuoto =
        i < static_cast<int32_t>(tracce.TracciaAn.size()) && tracce.TracciaAn[i] == NoLevel;
    InizioTracceAn = vuoto && graph::MantieniMaxHold != True ? True : False;
}

void MemorizzaCampione(graph::TracceAnalyzerRec& tracce, int32_t i, int32_t grezzo) {
    if (i < 0 || i >= static_cast<int32_t>(tracce.TracciaAn.size()))
        return;
    int16_t& livello = tracce.TracciaAn[i];
    // Computed in double, so the subtraction cannot overflow: raw 2500 with an offset of 1000
    // gives 1500, and factors of 250 then make it 1750.
    livello = Livello16(grezzo - double{core::g::ScalaGrafRec.OffsetCampioni}, livello);
    // Every sample gets its factors, the first of the sweep as well.
    livello = Livello16(livello + tables::CalcolaSommaFacFreq(FreqCampioneAn(i)), livello);
    graph::PuntoTracciaAnRec& punto = tracce.PuntiTracciaAn[i];
    punto.LivTraccia = livello;
    if (!MaxHoldAttivo())
        return;
    int16_t& maxHold = tracce.TracciaMaxHoldAn[i];
    // Sample 0 skips this restart and only takes the greater of its old max hold and the new
    // level.
    if (i > 0 && InizioTracceAn == True) {
        // On a restart the values held in the point record come back; otherwise the hold begins at
        // this sweep's level and earlier peaks are dropped.
        if (settings::RiavvioTracceAn == True) {
            maxHold = punto.LivMaxHold;
            tracce.TracciaMaxHoldTQ[i] = punto.LivMaxHoldComp;
        } else {
            maxHold = livello;
            tracce.TracciaMaxHoldTQ[i] = tracce.TracciaTQ[i];
            punto.LivMaxHoldComp = tracce.TracciaMaxHoldTQ[i];
        }
    }
    maxHold = std::max(maxHold, livello);
    // This copy is what the restart branch above reads back.
    punto.LivMaxHold = maxHold;
}

void FineSweepLivelli(graph::TracceAnalyzerRec& tracce, const QString& testoBWIF) {
    // The samples have already restored their holds, so only the flags are lowered.
    if (settings::RiavvioTracceAn == True) {
        settings::RiavvioTracceAn = False;
        InizioTracceAn = False;
    } else if (InizioTracceAn == True &&
               (graph::StepDisplayAn == -1.0 || testoBWIF == graph::NomeRBWAn)) {
        InizioTracceAn = False;
        // The per-sample max hold already equals this sweep's levels; emptying it here would
        // make it disagree with the display max hold taken from the same sweep.
        const size_t n = std::min(tracce.TracciaMaxHoldTQ.size(), tracce.TracciaTQ.size());
        for (size_t k = 0; k < n; ++k) {
            tracce.TracciaMaxHoldTQ[k] = std::max(tracce.TracciaTQ[k], NoLevel);
            if (k < tracce.PuntiTracciaAn.size())
                tracce.PuntiTracciaAn[k].LivMaxHoldComp = tracce.TracciaMaxHoldTQ[k];
        }
    }
    if (testoBWIF != graph::NomeRBWAn)
        graph::NomeRBWAn = testoBWIF;
    // Lowered after each complete sweep, so ControllaPrimoValore can again detect an emptied trace
    // in the next one.
    graph::MantieniMaxHold = False;
}

} // namespace modes
