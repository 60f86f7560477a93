/*
 * Turns a point of the shown sweep into settings for the Analyzer or the Manual mode.
 * CatturaParManAna copies the receiver settings of the scan-table row that measured the point,
 * picks the input from the frequency, lets CercaBanda load the band limits and builds a span round
 * the frequency, which IntervalloInLimiti then fits to those limits. The current tab or
 * RichiestaSintonia decides which mode's frequencies are written. Results go into shared global
 * records, so a capture changes the panel even where no frequency is written.
 */
#include "graph/capture_at_point.h"

#include "core/globals.h"
#include "core/main_window.h"
#include "core/number_text.h"
#include "graph/span_entry.h"
#include "graph/sweep_points.h"
#include "link/freq_limits.h"
#include "link/rbw_names.h"
#include "settings/controls/lisn_helpers.h"
#include "settings/main_window_state.h"
#include "settings/queue/working_panel.h"

#include <array>

namespace graph {

namespace {

constexpr double FreqMaxCondottoMHz = 28.0;
constexpr double BordoPercorsiBassoMHz = 998;
constexpr double BordoPercorsiAltoMHz = 1002;
constexpr int16_t IngressoCondotto = 1;
constexpr int16_t IngressoRadiato = 2;
constexpr std::array<int16_t, 3> TipiEstensione = {0, 1, 2}; // VX23, VX26, VX28

// Rounds by writing the number as text and reading it back, so the stored value equals the shown
// digits: with "0.000", 1234.5678 becomes 1234.568.
double formattata(double v, const QString& formato) {
    return core::Val(core::Format(v, formato));
}

bool contiene(const rxlink::LimFreqModelloRec& r, float f) {
    return f >= r.FStartMin && f <= r.FStartMax;
}

// The band's start bounds serve for the stop frequency too.
settings::LimitiAnRec limitiBanda(const rxlink::LimFreqModelloRec& r) {
    return {r.FStartMin, r.FStartMax, r.FStartMin, r.FStartMax};
}

struct BandaRec {
    QString formato;
    int16_t banda = 0;
};

/// The band records filled for f: the base band, else the extension type whose band holds f
/// (the last that does); with none, the VX23 band.
BandaRec CercaBanda(float f) {
    auto& tab = rxlink::LimitiFreqRxTab;
    auto& est = core::g::EstensioneRxRec;
    BandaRec b;
    rxlink::ImpostaFreqMinBanda(0);
    const bool base = contiene(tab[0], f);
    if (base)
        b.formato = QStringLiteral("0.000000");
    int16_t scelto = -1;
    // Each trial overwrites the shared extension type and row 1 of the limits table. There is no
    // early exit, so a later match replaces an earlier one.
    for (const int16_t tipo : TipiEstensione) {
        est.TipoEstensione = tipo;
        rxlink::ImpostaFreqMaxBanda(1);
        if (contiene(tab[1], f)) {
            b.formato = QStringLiteral("0.000");
            b.banda = 1;
            scelto = tipo;
        }
    }
    if (scelto >= 0) {
        // The loop ended on the last type tried, so the chosen one is set again and its limits
        // reloaded; otherwise type 0 could be chosen while the limits of type 2 stayed in the
        // table.
        est.TipoEstensione = scelto;
        rxlink::ImpostaFreqMaxBanda(1);
        if (base)
            rxlink::ImpostaFreqMinBanda(0);
    } else if (!base) {
        est.TipoEstensione = TipiEstensione[0];
        rxlink::ImpostaFreqMaxBanda(1);
    }
    return b;
}

} // namespace

IntervalloCatturaRec IntervalloInLimiti(double c, double start, double stop,
                                        const settings::LimitiAnRec& limiti,
                                        const QString& formato) {
    // With c = 10 and a range of 5 to 15, a lowest start of 8 gives 8 to 12, and a highest stop of
    // 13 gives 7 to 13. The result rises only while c lies strictly inside the limits.
    if (limiti.FStartMin > start) {
        start = limiti.FStartMin;
        stop = c + (c - limiti.FStartMin);
    } else if (limiti.FStopMax < stop) {
        stop = limiti.FStopMax;
        start = c - (limiti.FStopMax - c);
    }
    return {formattata(start, formato), formattata(stop, formato)};
}

void CatturaParManAna(float& indice) {
    const auto& punti = core::g::PuntiSweep;
    // The size is converted to float before 1 is taken off, so an empty table gives -1 and no
    // index passes.
    if (indice < 0 || indice > float(punti.size()) - 1)
        return;
    settings::OrigineCattura = settings::OrigineFreqCatturata;
    const SweepPointRec& p = punti[size_t(core::CIntOr(indice, 0))];
    const float f = core::CSng(p.FreqMis);
    const int16_t r = p.RangeMis;
    const auto& righe = core::g::ScanTabRec.RigheScanTab;
    if (f == 0 || r < 0 || r >= int16_t(righe.size()))
        return;

    auto& par = core::g::ParComuniRec;
    const core::ScanTabRangeRec& riga = righe[size_t(r)];
    par.Preselettore = riga.PreselRiga;
    par.Preamplificatore = riga.PreampRiga;
    par.MinAtt = riga.MinAttRiga;
    const auto& nomi = rxlink::TabNomiRBW();
    settings::TestoBWIFScelto = riga.IndiceRBWRiga >= 0 && riga.IndiceRBWRiga < int16_t(nomi.size())
                                    ? nomi[size_t(riga.IndiceRBWRiga)]
                                    : QString();
    const float span =
        core::CSng(DeterminaKMoltStepSpan(settings::TestoBWIFScelto) * riga.FreqStepRiga);

    // Exactly 28 MHz still counts as conducted, which also switches the extension off.
    const bool condotto = f <= FreqMaxCondottoMHz;
    core::g::IdentitaRxRec.Ingresso = condotto ? IngressoCondotto : IngressoRadiato;
    core::g::EstensioneRxRec.EstensionePresente = condotto ? 0 : 1;

    const BandaRec banda = CercaBanda(f);
    double start = formattata(f - span / 2.0, banda.formato);
    double stop = formattata(f + span / 2.0, banda.formato);
    settings::LimitiAnRec limiti;
    // A range across the edge of the two RF paths keeps the Analyzer's own range.
    if (start < BordoPercorsiBassoMHz && stop > BordoPercorsiAltoMHz) {
        // Both edges must be passed: 997 to 1003 MHz comes here, 999 to 1003 does not.
        settings::DeterminaLimFStartFStopAnVX26(limiti, start, stop);
        start = par.FreqStartAn;
        stop = par.FreqStopAn;
    } else {
        limiti = limitiBanda(rxlink::LimitiFreqRxTab[size_t(banda.banda)]);
    }

    const double c = formattata(f, banda.formato);
    const int16_t tab = core::mainwin::CurrentTab();
    // The request is cleared as soon as it is used. On the Analyzer tab a request of 2 fills the
    // Manual frequency here and the Analyzer range below.
    if (tab == core::mainwin::TabManual || RichiestaSintonia == 2) {
        par.FreqMa = c;
        RichiestaSintonia = 0;
    }
    const IntervalloCatturaRec intervallo =
        IntervalloInLimiti(c, start, stop, limiti, banda.formato);
    if (tab == core::mainwin::TabAnalyzer || RichiestaSintonia == 1) {
        par.FreqStartAn = intervallo.start;
        par.FreqStopAn = intervallo.stop;
        RichiestaSintonia = 0;
    }
    // Reached even when neither mode was chosen, since the receiver settings have changed by then.
    settings::SalvaPannelloLavoro();
}

} // namespace graph
