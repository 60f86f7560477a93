/*
 * Turns what is entered as centre and span into a start/stop pair the receiver can sweep, and
 * writes all four boxes to agree with the limits applied. VariazioneFCenterSpanParCom reads the
 * centre and span boxes, has the settings rules check them, narrows the span about the centre
 * through CoontrolloCSFreq, and writes the boxes back. ControllaFCenterSpanAnVX26 makes a similar
 * check in single precision, and CMBFullSpanClick writes a fixed range and starts the start/stop
 * validation. The limits depend on the shared receiver and extension records at the time of the
 * call.
 */
#include "graph/span_entry.h"

#include "core/globals.h"
#include "core/number_text.h"
#include "core/text_entry.h"
#include "link/freq_limits.h"
#include "link/main_window_controls.h"
#include "link/status_queries.h"
#include "settings/controls/controls_helpers.h"
#include "settings/entry_fields/entry_fields.h"
#include "settings/main_window_controls.h"
#include "settings/rules/freq_range_rules.h"
#include "settings/rules/frontend_availability.h"
#include "settings/rules/input_link.h"
#include "settings/rules/model_checks.h"

#include <QChar>
#include <cmath>

namespace graph {

namespace {

using settings::LimitiAnRec;

constexpr double BandaBassaMHz = 998;
constexpr double BandaAltaMHz = 1002;

bool Vero(int16_t flag) {
    return flag != 0;
}

const core::IdentitaRxRec& Id() {
    return core::g::IdentitaRxRec;
}

const rxlink::LimFreqModelloRec& RecordBanda() {
    return rxlink::LimitiFreqRxTab[core::g::EstensioneRxRec.EstensionePresente == 1 ? 1 : 0];
}

/// The variants whose range splits at 1 GHz between two RF paths (the link commands aside).
bool VariantiDuePercorsi() {
    return Vero(Id().Opzione60P) || Vero(Id().OEM60) || Id().TipoOEM >= 1 || Vero(Id().LT52Var03);
}

void ScriviBox(XPText* box, const QString& testo) {
    if (box != nullptr)
        box->setText(testo);
}

QString TestoDoppio(double x) {
    return core::NormalizzaSepDec(core::CStrDbl(x));
}

QString TestoSingolo(float x) {
    return core::NormalizzaSepDec(core::CStrSng(x));
}

void ColoreApplicato(XPText* box) {
    // Has to follow the text write, since the box's Change handler sets the modified colour again.
    if (box != nullptr && box->backColor() == settings::ColoreBoxModificato)
        settings::MarkApplied(box);
}

} // namespace

void RestringiSpan(double& start, double& stop, double centro, double& span, double lo, double hi) {
    bool ristretto = false;
    // Each end that lies outside is moved to its bound and the span recomputed from the centre,
    // which stays put. The centre must lie inside lo..hi, or the span turns negative. With bounds
    // 998..1002, centre 999 and span 10, the low side allows 2 and the high side 6, so the span
    // becomes 2 while start and stop stay at 998 and 1002; the caller has to rebuild them from the
    // span.
    if (start < lo) {
        span = 2 * (centro - lo);
        start = lo;
        ristretto = true;
    }
    if (stop > hi) {
        stop = hi;
        const double spanAlto = 2 * (hi - centro);
        span = ristretto ? std::min(span, spanAlto) : spanAlto;
    }
}

std::array<double, 2> LimitiCentroSpan(double centro, double lo, double hi, bool duePercorsi,
                                       float freqSwitchover) {
    // A centre of 500 gets hi 1002 and a centre of 2000 gets lo 998. Between 998 and 1002 both
    // apply, so at 1000 the span can be 4 MHz at most. At or below the switchover frequency the
    // band's own bounds stay.
    if (duePercorsi && core::CSng(centro) > freqSwitchover) {
        if (centro >= BandaBassaMHz)
            lo = BandaBassaMHz;
        if (centro <= BandaAltaMHz)
            hi = BandaAltaMHz;
    }
    return {lo, hi};
}

void CoontrolloCSFreq(double& start, double& stop, double centro, double& span) {
    const rxlink::LimFreqModelloRec& banda = RecordBanda();
    const bool duePercorsi = core::g::EstensioneRxRec.TipoEstensione == 1 ||
                             VariantiDuePercorsi() || Vero(Id().ComandiLinkFW);
    // FStartMax serves as the upper bound for the stop frequency too.
    const auto [lo, hi] = LimitiCentroSpan(centro, banda.FStartMin, banda.FStartMax, duePercorsi,
                                           rxlink::FreqMinRadRx);
    RestringiSpan(start, stop, centro, span, lo, hi);
}

void VariazioneFCenterSpanParCom(int16_t tipo) {
    XPText* boxCentro = settings::mw::TextFreqCenter();
    XPText* boxSpan = settings::mw::TextFreqSpan();
    double centro = settings::BoxNumber(boxCentro);
    double span = settings::BoxNumber(boxSpan);
    double start = centro - span / 2;
    double stop = centro + span / 2;

    const rxlink::LimFreqModelloRec& banda = RecordBanda();
    LimitiAnRec limiti{banda.FStartMin, banda.FStartMax, banda.FStopMin, banda.FStopMax};
    // Refused input switch: nothing is written.
    if (!settings::DeterminaLimFStartFStopAn30P(limiti, start, stop, centro, span, true, tipo))
        return;
    CoontrolloCSFreq(start, stop, centro, span);
    settings::ControllaSetLinkAn(start, stop);
    // Makes the pair symmetric again, because RestringiSpan can leave ends that no longer match
    // the narrowed span.
    start = centro - span / 2;
    stop = centro + span / 2;

    if (Id().TipoOEM == 2 || Id().TipoOEM == 3 || Vero(Id().ComandiLinkFW)) {
        // Looked up again, so the record follows EstensionePresente if the calls above changed it.
        const rxlink::LimFreqModelloRec& r = RecordBanda();
        const auto limita = [&] {
            start = core::MinVar(core::MaxVar(start, r.FStartMin), r.FStartMax);
            stop = core::MinVar(core::MaxVar(stop, r.FStopMin), r.FStopMax);
        };
        limita();
        // Symmetric about the centre with the smaller half.
        const double d1 = std::abs(centro - start);
        // With centre 100, ends 10 and 190 and a start minimum of 30, the halves are 70 and 90;
        // the smaller gives 30 and 170. The second limita is needed because the end pulled inwards
        // can fall outside its own range, for example below FStopMin.
        const double d2 = std::abs(stop - centro);
        const double meta = d2 <= d1 ? d2 : d1;
        start = centro - meta;
        stop = centro + meta;
        limita();
    }
    if (settings::RicevitoreTQ()) {
        centro = settings::RoundsaFreqTQ60TQ70(centro);
        span = settings::RoundsaFreqTQ60TQ70(span);
    }

    ScriviBox(boxCentro, TestoDoppio(centro));
    ColoreApplicato(boxCentro);
    ScriviBox(boxSpan, TestoDoppio(span));
    ColoreApplicato(boxSpan);
    ScriviBox(settings::mw::TextFreqStart(), TestoDoppio(start));
    ScriviBox(settings::mw::TextFreqStop(), TestoDoppio(stop));
    // The caption takes the box's text, so button and box show the same number.
    if (XPButton* manual = settings::mw::CMBManual())
        manual->setText(QStringLiteral("Tune Manual @") + QChar(13) +
                        (boxCentro != nullptr ? boxCentro->text() : QString()) +
                        QStringLiteral(" MHz"));
    if (Vero(Id().Famiglia30P)) {
        if (Vero(Id().ModelloLT52))
            settings::AbilitaDisabilitaPSPAPLLT52();
        else
            settings::AbilitaDisabilitaPSPAPL30P();
    }
}

double FromValCD(float valore) {
    // The Single nearest to 998.1 is about 998.09998 as a double, which would compare as below a
    // limit of 998.1; going through the text avoids that.
    return core::Val(core::NormalizzaSepDec(core::CStrSng(valore)));
}

void ControllaFCenterSpanAnVX26() {
    if (core::g::EstensioneRxRec.TipoEstensione != 1 && !VariantiDuePercorsi())
        return;
    const float centro = core::CSng(settings::BoxNumber(settings::mw::TextFreqCenter()));
    float span = core::CSng(settings::BoxNumber(settings::mw::TextFreqSpan()));
    float start = centro - span / 2;
    float stop = centro + span / 2;

    const rxlink::LimFreqModelloRec& banda = RecordBanda();
    LimitiAnRec limiti{banda.FStartMin, banda.FStartMax, banda.FStopMin, banda.FStopMax};
    // Only the limits are wanted: the rule may move the pair it is given.
    double startProva = start;
    double stopProva = stop;
    settings::DeterminaLimFStartFStopAnVX26(limiti, startProva, stopProva);

    const double c = FromValCD(centro);
    const auto daStop = [&](double nuovo) {
        // The limit fixes the stop, and the start is mirrored about the unchanged centre. With
        // centre 2900, span 400 and a stop maximum of 3000, the stop goes from 3100 to 3000, the
        // span to 200 and the start to 2800.
        stop = core::CSng(nuovo);
        span = core::CSng(2 * (FromValCD(stop) - c));
        start = core::CSng(FromValCD(stop) - FromValCD(span));
    };
    const auto daStart = [&](double nuovo) {
        start = core::CSng(nuovo);
        span = core::CSng(2 * (c - FromValCD(start)));
        stop = core::CSng(FromValCD(start) + FromValCD(span));
    };
    // Each check works on the pair left by the one before, so the order matters: where corrections
    // conflict, the later one holds, and the start minimum has the last word.
    if (FromValCD(stop) > limiti.FStopMax)
        daStop(limiti.FStopMax);
    if (FromValCD(stop) < limiti.FStopMin)
        daStop(limiti.FStopMin);
    if (FromValCD(start) > limiti.FStartMax)
        daStart(limiti.FStartMax);
    if (FromValCD(start) < limiti.FStartMin)
        daStart(limiti.FStartMin);

    ScriviBox(settings::mw::TextFreqStart(), TestoSingolo(start));
    ScriviBox(settings::mw::TextFreqStop(), TestoSingolo(stop));
    ScriviBox(settings::mw::TextFreqCenter(), TestoSingolo(centro));
    ScriviBox(settings::mw::TextFreqSpan(), TestoSingolo(span));
}

RangeFullSpanRec RangeFullSpan() {
    const auto& id = Id();
    const auto& est = core::g::EstensioneRxRec;
    const auto& par = core::g::ParComuniRec;
    RangeFullSpanRec r;
    r.range[0] = {0.009, 30};
    const bool varianti = VariantiDuePercorsi();
    const bool link = Vero(id.ComandiLinkFW);
    if (est.TipoEstensione == 0 && !varianti) {
        // The order of the branches counts: this range also applies with ComandiLinkFW set, which
        // the next two branches exclude.
        r.range[1] = {30, 3000};
    } else if (est.TipoEstensione == 2 && !varianti && !link) {
        r.range[1] = {6000, 18000};
    } else if (!varianti && !link) {
        r.range[1] = {0, 0};
    } else if ((id.TipoOEM == 2 || id.TipoOEM == 3 || link) && !Vero(est.UnitaLink6)) {
        r.range[1] = {rxlink::FreqMinIngressoRx, rxlink::FreqMaxIngressoRx};
    } else if (1000 - par.FreqStartAn <= par.FreqStopAn - 1000) {
        // Picks the side of 1 GHz holding the larger part of the current range; a tie goes to the
        // upper side. For 900 to 1200 MHz, 100 <= 200 selects the upper side, while 500 to 1200
        // selects the lower.
        r.range[1] = {1000, Vero(id.LT52Var03) ? 3000.0 : 6000.0};
    } else if (Vero(id.LT52Var03)) {
        r.range[1] = {id.Ingresso == 1 ? 0.009 : 30.0, 1000};
    } else {
        r.range[1] = {30, 1000};
    }
    return r;
}

void CMBFullSpanClick() {
    const RangeFullSpanRec tutti = RangeFullSpan();
    const auto range = tutti.range[core::g::EstensioneRxRec.EstensionePresente == 1 ? 1 : 0];
    // The validation below takes no arguments, so the two boxes must be written first.
    ScriviBox(settings::mw::TextFreqStart(), TestoSingolo(core::CSng(range[0])));
    ScriviBox(settings::mw::TextFreqStop(), TestoSingolo(core::CSng(range[1])));
    settings::VariazioneFStartFStopParCom();
}

int16_t DeterminaKMoltStepSpan(const QString& nomeRBW) {
    // A case-sensitive substring match: text around "200 Hz-C" does not matter, and an empty name
    // gives 200.
    return nomeRBW.contains(QStringLiteral("200 Hz-C")) ? 20 : 200;
}

} // namespace graph
