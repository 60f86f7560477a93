/*
 * Keeps the Analyzer's start and stop frequencies, the receiver's input and the IF bandwidth in
 * agreement. An edit is read from the boxes, passed through the link, two-band and input rules and
 * clamped; the pair is then stored, and the coupled bandwidth is chosen from its span until the
 * two settle. The rules find out which end was edited by comparing the pair with the stored
 * record, so the record must keep the old values until they have run. Remembered limits, the
 * active input and several one-shot flags carry state from one validation to the next, and a reset
 * clears them.
 */
#include "settings/rules/freq_range_rules.h"

#include "core/command_line.h"
#include "core/globals.h"
#include "core/main_window.h"
#include "core/number_text.h"
#include "link/freq_limits.h"
#include "link/identification.h"
#include "link/lt52_replies.h"
#include "link/model_config.h"
#include "link/rbw_lists.h"
#include "link/setting_commands.h"
#include "link/setting_displays.h"
#include "link/status_queries.h"
#include "platform/dialogs.h"
#include "platform/xp_button.h"
#include "platform/xp_check.h"
#include "platform/xp_combo.h"
#include "platform/xp_option.h"
#include "platform/xp_text.h"
#include "settings/controls/controls_helpers.h"
#include "settings/controls/lisn_helpers.h"
#include "settings/main_window_controls.h"
#include "settings/main_window_state.h"
#include "settings/queue/analyzer_members.h"
#include "settings/queue/pending_queue.h"
#include "settings/queue/working_panel.h"
#include "settings/rules/frontend_availability.h"
#include "settings/rules/generator_checks.h"
#include "settings/rules/input_link.h"
#include "settings/rules/model_checks.h"
#include "settings/rules/model_texts.h"
#include "settings/upper_calls.h"

#include <QChar>
#include <QSet>
#include <algorithm>
#include <array>
#include <cmath>

namespace settings {

namespace {

using core::True;

/// The colour a frequency box takes while its typed value is pending.
constexpr int ColoreBoxModificato = 0x8080FF;
constexpr int16_t DimensioneAvviso = 20;
constexpr int32_t DurataAvvisoMs = 1500;
constexpr int32_t DurataAvvisoLinkMs = 2500;
/// Band edges of the two-band receivers, MHz.
constexpr double LimiteBandaBassa = 998;
constexpr double LimiteBandaAlta = 1002;
/// More points than this make the Analyzer span too fine for the bandwidth.
constexpr double PuntiMaxAn = 1000000;

const QString TestoBWIFCoupled = QStringLiteral("BW IF Coupled");
const QString TestoRangeAdjusted = QStringLiteral("Frequency range adjusted");

const core::IdentitaRxRec& Id() {
    return core::g::IdentitaRxRec;
}
// Flags are tested for non-zero because True may be stored as -1 or as 1.
bool Vero(int16_t flag) {
    return flag != 0;
}
bool ConLinkOEM() {
    return Id().TipoOEM >= 2 || Vero(Id().ComandiLinkFW);
}
// Only the value 1 counts as attached; whatever else the field holds is treated as no extension.
bool EstensioneAttaccata() {
    return core::g::EstensioneRxRec.EstensionePresente == 1;
}

/// A short notice in the transient message window; the main window's next activation then
/// does not restart the mode.
void MostraAvviso(const QString& testo, int32_t durataMs) {
    core::CallInstalled("MostraMsgBox", upperCalls().MostraMsgBox, testo, durataMs,
                        DimensioneAvviso);
    core::g::FlagChiusuraForm = True;
}

/// The band record the Analyzer uses: the one chosen by the extension-present flag.
const rxlink::LimFreqModelloRec& RecordBanda(int16_t indice) {
    // An index other than 1 selects the first record, so an unexpected flag value cannot read
    // outside the table.
    return rxlink::LimitiFreqRxTab[indice == 1 ? 1 : 0];
}

LimitiAnRec LimitiDaRecord(const rxlink::LimFreqModelloRec& r) {
    // The order start minimum, start maximum, stop minimum, stop maximum is relied on by the
    // brace-initialised limits further down.
    return {r.FStartMin, r.FStartMax, r.FStopMin, r.FStopMax};
}

void writeBox(XPText* box, const QString& text) {
    if (box != nullptr)
        box->setText(text);
}

QString boxText(const XPText* box) {
    return box != nullptr ? box->text() : QString();
}

/// The number a frequency box holds; a text without a leading number gives 0.
double readFrequencyBox(const XPText* box) {
    return core::Val(core::NormalizzaSepDec(boxText(box)));
}

QString singleText(double x) {
    // Going through single precision hides the noise of double arithmetic in the boxes:
    // 30.000000000004 is shown as 30. The record keeps the double.
    return core::NormalizzaSepDec(core::CStrSng(core::CSng(x)));
}

QString doubleText(double x) {
    return core::NormalizzaSepDec(core::CStrDbl(x));
}

void restoreBoxColour(XPText* box) {
    // Only the pending colour is taken away; a box that shows some other colour keeps it.
    if (box != nullptr && box->backColor() == ColoreBoxModificato)
        MarkApplied(box);
}

/// Checks `ChKCoupled` and runs its handler once, as the operator's click would: the change
/// itself raises no event, so a handler wired to both events does not run twice.
void coupleBandwidth() {
    XPCheck* coupled = mw::ChKCoupled();
    if (coupled == nullptr)
        return;
    coupled->setBlocked(true);
    coupled->setChecked(true);
    coupled->setBlocked(false);
    // Emitted after the block is lifted, otherwise the handler would not receive it.
    emit coupled->Click();
}

/// The minimum-span rule asked for the coupled bandwidth: coupled with the box handlers held
/// off, and the operator told when it was not coupled before.
void coupleForPointCount(bool coupledBefore) {
    // The flag is cleared afterwards, not put back to its earlier value, so this must not be
    // called inside a section that still needs it held.
    SospendiUscitaBoxAn = True;
    coupleBandwidth();
    SospendiUscitaBoxAn = 0;
    if (!coupledBefore)
        MostraAvviso(TestoBWIFCoupled, DurataAvvisoMs);
}

/// The rule of the two-band receivers applies.
bool DueBande() {
    const auto& id = Id();
    // An OEM type of 1 qualifies by itself; types from 2 up, and units with firmware link
    // commands, need the link-6 flag too unless another of the tests holds.
    return core::g::EstensioneRxRec.TipoEstensione == 1 || Vero(id.Opzione60P) || Vero(id.OEM60) ||
           id.TipoOEM == 1 || Vero(id.LT52Var03) ||
           (ConLinkOEM() && Vero(core::g::EstensioneRxRec.UnitaLink6));
}

/// The top frequency of the band the two-band rule keeps the range in, MHz.
double FreqTopDueBande(double startMaxBanda) {
    // The first match decides: this variant gets 3000 whatever its links are, a unit with link
    // commands takes the band's own start maximum, and only the others depend on the input in use.
    if (Vero(Id().LT52Var03))
        return 3000;
    if (ConLinkOEM())
        return startMaxBanda;
    if (Id().Ingresso == 1)
        return FreqMaxCondottoMHz;
    return 6000;
}

void CorreggiSimVX28(LimitiAnRec& limiti) {
    // Needs both the command-line switch and a correction of exactly -1. Only the outer limits,
    // lowest start and highest stop, are replaced.
    if (core::SwitchPresente(QStringLiteral("/SIMVX28")) && rxlink::CorrezioneSimVX28 == -1.0f) {
        limiti.FStartMin = 3000;
        limiti.FStopMax = 6020;
    }
}

/// Refills what depends on the receiver's input after a switch: the bandwidth and attenuator
/// combos, the ancillary list and `CBXLisn`.
void RicompilaControlliIngresso() {
    // The ancillary list is rebuilt after the controls are configured, and the combo is filled
    // last because it copies that list.
    rxlink::ConfiguraControlliRx(CurrentTab());
    CompilaListaAncillari();
    if (auto* lisn = mw::CBXLisn())
        rxlink::CompilaCBXDaArray(lisn, ListaAncillariRx);
}

/// The input question the pair raises, 0 none, 1 conducted, 2 radiated.
int16_t IngressoProposto(double start, double stop, int16_t tipoModifica) {
    const double soglia = rxlink::FreqMinRadRx;
    // A centre edit asks only when both ends lie at or beyond a threshold, while a start or stop
    // edit asks as soon as one end does. The input already active is not proposed, and the
    // remaining kinds of edit raise no question.
    if (tipoModifica == ModificaCentro) {
        if (start >= FreqMaxCondottoMHz && stop >= FreqMaxCondottoMHz && IngressoAttivo != 2)
            return 2;
        if (start <= soglia && stop <= soglia && IngressoAttivo != 1)
            return 1;
        return 0;
    }
    if (tipoModifica != ModificaStartStop)
        return 0;
    if ((start > FreqMaxCondottoMHz || stop > FreqMaxCondottoMHz) && IngressoAttivo != 2)
        return 2;
    if ((start < soglia || stop < soglia) && IngressoAttivo != 1)
        return 1;
    return 0;
}

/// Whether a switch would be proposed: the centre edit asks it of a pair wholly beyond a
/// threshold, the other edits as a start/stop edit.
bool SwitchDaProporre(double start, double stop, int16_t tipoModifica) {
    const double soglia = rxlink::FreqMinRadRx;
    if (tipoModifica == ModificaCentro)
        return (start > FreqMaxCondottoMHz && stop > FreqMaxCondottoMHz && IngressoAttivo != 2) ||
               (start < soglia && stop < soglia && IngressoAttivo != 1);
    // Judged as a start/stop edit whatever its real kind, so an edit that raises no question can
    // still be marked as needing a switch.
    return IngressoProposto(start, stop, ModificaStartStop) != 0;
}

/// The step of the base family by IF-bandwidth index, MHz: with an extension unit, without
/// one, without one on an F variant.
constexpr std::array<double, 8> StepConEstensione = {0.25,   0.1,   0.025, 0.01,
                                                     0.0025, 0.001, 0.1,   0.005};
constexpr std::array<double, 11> StepBase = {0.1,    0.025,  0.01,    0.0025,   0.001,    0.001,
                                             0.0001, 0.0025, 0.00025, 0.000025, 0.0000025};
constexpr std::array<double, 12> StepVarianteF = {0.1,     0.025,   0.01,     0.0025,
                                                  0.00025, 0.00025, 0.005,    0.0001,
                                                  0.0025,  0.00025, 0.000025, 0.0000025};

template <std::size_t N> double StepDaTabella(const std::array<double, N>& tabella, int16_t i) {
    // An index outside the table gives 0, which callers take as no known step: the point-count
    // test is then skipped.
    return i >= 0 && static_cast<std::size_t>(i) < N ? tabella[static_cast<std::size_t>(i)] : 0;
}

/// The base family's RBW code for the span (MHz, single precision) when coupled.
int16_t CodiceRBWPerSpan(float span) {
    // The bounds are strict and in single precision like the span, so a span of exactly 0.6 falls
    // to the next finer code; a double 0.6 would compare differently. A span of 10 MHz gives code
    // 2 with or without the extension.
    const auto& id = Id();
    const bool varianteF = Vero(id.VarianteF);
    if (EstensioneAttaccata()) {
        if (span > 50.0f)
            return Vero(id.ModelloLT52) ? 1 : 9;
        if (span > 20.0f)
            return 1;
        if (span > 6.0f)
            return 2;
        if (span > 2.0f)
            return 3;
        if (span > 0.6f)
            return 4;
        return 5;
    }
    if (span > 20.0f)
        return RicevitoreTQ() ? 2 : 1;
    if (span > 6.0f)
        return 2;
    if (span > 2.0f)
        return 3;
    if (span > 0.6f)
        return 4;
    // Without the MIL bandwidths the choice ends at 5, or at 8 on an F variant. A span of 0.1 MHz
    // gives 5 or 8 here; with them it gives 22, or again 8 on an F variant.
    if (!Vero(rxlink::DisponibileMIL)) {
        if (!varianteF)
            return 5;
        return span > 0.2f ? 5 : 8;
    }
    if (span > 0.2f)
        return 5;
    if (span > 0.006f)
        return varianteF ? 8 : 22;
    if (span > 0.0006f)
        return 23;
    return 24;
}

} // namespace

void ResetRegoleFreq() {
    // Empty remembered limits make the two-band rule work them out afresh even for an unchanged
    // pair, and an active input of 0 makes the input rule adopt the receiver's own input without
    // asking.
    LimitiAnRicordati = {};
    SaltaStopVX26 = 0;
    IngressoAttivo = 0;
    EsitoCambioIngresso = 0;
    CambioIngressoProposto = 0;
    ImmissioneDigitata = 0;
    CambioModoInCorso = 0;
    SospendiUscitaBoxAn = 0;
    RichiestaRiavvioAn = 0;
    RiavvioAnTQ = 0;
    CapturedStartMHz = 0;
    CapturedStopMHz = 0;
    CapturedPairPending = 0;
}

// --- Start/stop validation ------------------------------------------------------------------

void VariazioneFStartFStopParCom() {
    auto& par = core::g::ParComuniRec;
    // Stays 0 until the last line, so handlers that run in between can tell that the pair is not
    // settled yet.
    ValidazioneFreqAnFatta = 0;
    rxlink::g::LinkRFRec.AggiornaCHKLink = True;
    if (const auto* errore = mw::FRMErrore(); errore && !errore->isHidden())
        core::g::AbortRx = True;

    // The typed values are kept apart from the working pair so that the notices can compare the
    // outcome with what the operator entered.
    const double startDigitato = readFrequencyBox(mw::TextFreqStart());
    const double stopDigitato = readFrequencyBox(mw::TextFreqStop());
    double start = startDigitato;
    double stop = stopDigitato;

    // The link check comes first, and the limits are read from the band table only afterwards, as
    // the table stands by then.
    ControllaSetLinkAn(start, stop);
    LimitiAnRec limiti = LimitiDaRecord(RecordBanda(core::g::EstensioneRxRec.EstensionePresente));
    DeterminaLimFStartFStopAnVX26(limiti, start, stop);
    if (!DeterminaLimFStartFStopAn30P(limiti, start, stop, 0, 0, false, ModificaStartStop)) {
        // The operator refused the switch of input, so the last accepted pair comes back from the
        // record, which has not been overwritten yet.
        start = par.FreqStartAn;
        stop = par.FreqStopAn;
    }
    if (Id().TipoOEM >= 2) {
        // The input rule may have changed the pair, so the link is checked again with the box
        // handlers held off. The two-band rule is repeated only on the radiated input.
        SospendiUscitaBoxAn = True;
        ControllaSetLinkAn(start, stop);
        if (Id().Ingresso == 2)
            DeterminaLimFStartFStopAnVX26(limiti, start, stop);
        SospendiUscitaBoxAn = 0;
    }
    CoontrolloSSFreq(start, stop, limiti.FStartMin, limiti.FStartMax, limiti.FStopMin,
                     limiti.FStopMax);

    // Each round starts again from this clamped pair, not from one already widened for a bandwidth
    // that has since been replaced.
    const double startLimitato = start;
    const double stopLimitato = stop;
    bool avvisoPendente = false;
    // The coupled bandwidth may change with the span and the minimum span with the bandwidth:
    // go round until the bandwidth settles, and stop should it come back to one already tried.
    QSet<int16_t> bandeProvate;
    // Say the record holds index 3 and the span calls for 4: round one tries 3 and ends with 4,
    // which is new, so round two runs with 4 and stops when 4 is chosen again. Without coupling
    // the index does not change and one round is enough.
    for (;;) {
        bandeProvate.insert(par.IndiceBWIF);
        // The span check also widens the pair in place, even when it returns false. For a typed
        // entry it is skipped altogether, and the test after the loop takes over.
        if (!Vero(ImmissioneDigitata) &&
            ControllaDifMinFStartFStop(start, stop, limiti.FStartMin, limiti.FStopMax,
                                       ShownBandwidthMHz()))
            coupleForPointCount(IsChecked(mw::ChKCoupled()));
        writeBox(mw::TextFreqStart(), singleText(start));
        writeBox(mw::TextFreqStop(), singleText(stop));
        if (ConLinkOEM()) {
            if (Vero(CapturedPairPending)) {
                // Cleared before the call, so a second round does not announce the captured pair
                // again.
                CapturedPairPending = 0;
                ControllaVisMsgBoxFreqL1L2An(CapturedStartMHz, start, CapturedStopMHz, stop);
            }
            ControllaVisMsgBoxFreqL1L2An(startDigitato, start, stopDigitato, stop);
        } else {
            // Receivers without link commands get their notice after the loop, once, when the
            // final pair is known.
            avvisoPendente = true;
        }
        if (RicevitoreTQ()) {
            start = RoundsaFreqTQ60TQ70(start);
            stop = RoundsaFreqTQ60TQ70(stop);
        }
        // The record must be written before the coupled filter is chosen, because the filter takes
        // its span from here.
        par.FreqStartAn = start;
        par.FreqStopAn = stop;
        ImpLocaliStartFrq(start);
        ImpLocaliStopFrq(stop);
        writeBox(mw::TextFreqCenter(), singleText((start + stop) / 2));
        writeBox(mw::TextFreqSpan(), singleText(stop - start));
        for (XPText* box :
             {mw::TextFreqStart(), mw::TextFreqStop(), mw::TextFreqCenter(), mw::TextFreqSpan()})
            restoreBoxColour(box);
        FiltroCoupled();
        if (bandeProvate.contains(par.IndiceBWIF))
            break;
        start = startLimitato;
        stop = stopLimitato;
    }

    // A typed span is not widened; when it covers fewer than nine bandwidths the bandwidth is
    // coupled instead. That notice then replaces the one about the adjusted range, so the operator
    // sees a single message.
    if (Vero(ImmissioneDigitata) && avvisoPendente && !Vero(CambioModoInCorso) &&
        ControlloSpanconRBW(ShownBandwidthMHz())) {
        if (!IsChecked(mw::ChKCoupled())) {
            coupleBandwidth();
            avvisoPendente = false;
            MostraAvviso(TestoBWIFCoupled, DurataAvvisoMs);
        }
    }
    SalvaPannelloLavoro();
    if (auto* manual = mw::CMBManual())
        manual->setText(QStringLiteral("Tune Manual @") + QChar(13) +
                        boxText(mw::TextFreqCenter()) + QStringLiteral(" MHz"));
    rxlink::VisCaptionFullSpan();
    // Arms a one-shot: the next start edit that leaves a valid pair ends the two-band rule there,
    // without going on to treat the stop as edited too.
    SaltaStopVX26 = True;
    if (Vero(Id().Famiglia30P)) {
        if (Vero(Id().ModelloLT52))
            AbilitaDisabilitaPSPAPLLT52();
        else
            AbilitaDisabilitaPSPAPL30P();
    }
    if (avvisoPendente) {
        // A mode change silences the notice once and uses up its flag. Otherwise any difference
        // from the typed values is reported, rounding on the TQ models included.
        if (Vero(CambioModoInCorso))
            CambioModoInCorso = 0;
        else if (par.FreqStartAn != startDigitato || par.FreqStopAn != stopDigitato)
            MostraAvviso(TestoRangeAdjusted, DurataAvvisoMs);
    }
    ValidazioneFreqAnFatta = True;
}

// --- Two-band rule --------------------------------------------------------------------------

void DeterminaLimFStartFStopAnVX26(LimitiAnRec& limiti, double& start, double& stop) {
    if (!DueBande())
        return;
    // A copy, because the limits passed in are overwritten below while the band's own edges are
    // still needed.
    const LimitiAnRec banda = limiti;
    const double top = FreqTopDueBande(banda.FStartMax);
    const auto& par = core::g::ParComuniRec;
    const auto ricorda = [&](const LimitiAnRec& nuovi) {
        limiti = nuovi;
        CorreggiSimVX28(limiti);
        LimitiAnRicordati = limiti;
    };

    // A start that differs from the record was edited. With a top of 3000, a start of 500 allows
    // the range from the band minimum to 3000, and a start of 1500 allows 998 to 3000. If the stop
    // was 400, it is no longer above the start and moves to the new maximum.
    if (start != par.FreqStartAn) {
        bool corretta = false;
        if (start == stop) {
            corretta = true;
            // At the band's ceiling there is no room for a stop above it, so the start goes back
            // to its stored value before the stop is opened to the maximum.
            if (start == banda.FStartMax)
                start = par.FreqStartAn;
        }
        if (start < LimiteBandaBassa)
            ricorda({banda.FStartMin, top, banda.FStopMin, top});
        else
            ricorda({LimiteBandaBassa, top, LimiteBandaBassa, top});
        if (start >= stop || corretta) {
            stop = limiti.FStopMax;
            return;
        }
        if (Vero(SaltaStopVX26)) {
            SaltaStopVX26 = 0;
            return;
        }
    }
    // The mirror case for an edited stop. A stop of 2000 lies above 1002 and selects the upper
    // band, so a start of 2500 drops to 998; a stop of 900 keeps the lower band up to its top. The
    // edges 998 and 1002 overlap, so a range may end or begin slightly across the boundary.
    if (stop != par.FreqStopAn) {
        bool corretta = false;
        if (stop == start) {
            corretta = true;
            if (stop == banda.FStartMin)
                stop = par.FreqStopAn;
        }
        if (stop > LimiteBandaAlta)
            ricorda({LimiteBandaBassa, banda.FStartMax, LimiteBandaBassa, banda.FStopMax});
        else
            ricorda({banda.FStartMin, top, banda.FStopMin, top});
        if (stop <= start || corretta)
            start = limiti.FStartMin;
        return;
    }
    // Reached when neither end was edited, and acts only while nothing is remembered. A start of
    // 500 then limits the range to 1002; once limits are remembered, the caller's stay as they
    // are.
    if (start == par.FreqStartAn && LimitiAnRicordati == LimitiAnRec{}) {
        if (start < LimiteBandaBassa)
            limiti = {banda.FStartMin, LimiteBandaAlta, banda.FStopMin, LimiteBandaAlta};
        else if (stop > LimiteBandaAlta)
            limiti = {banda.FStartMin, top, banda.FStopMin, top};
        LimitiAnRicordati = limiti;
    }
}

// --- Input rule -----------------------------------------------------------------------------

bool DeterminaLimFStartFStopAn30P(LimitiAnRec& limiti, double& start, double& stop, double centro,
                                  double span, bool daCentroSpan, int16_t tipoModifica) {
    const auto& id = Id();
    QWidget* finestra = core::mainwin::Window();
    // With no input to switch, the pair is accepted and the limits are left untouched.
    if (core::SwitchPresente(QStringLiteral("/LOADINPUT")) || !IngressoCommutabile())
        return true;

    // The first call after a reset adopts the receiver's present input, sends it and refills the
    // controls. The pair is not judged against the thresholds until the next call.
    if (IngressoAttivo == 0) {
        IngressoAttivo = id.Ingresso;
        if (!RicevitoreTQ())
            rxlink::ImpostaBreakRx(finestra);
        if (id.Ingresso == 1 || id.Ingresso == 2)
            rxlink::ImpostaCondRadRx(finestra, id.Ingresso == 2 ? 1 : 0);
        RicompilaControlliIngresso();
        ControllaTextCBX();
        return true;
    }

    // Marked before the question is put, so the flag stays set even when the operator answers no.
    if (SwitchDaProporre(start, stop, tipoModifica))
        CambioIngressoProposto = True;
    const int16_t proposto = IngressoProposto(start, stop, tipoModifica);
    if (proposto == 0)
        return true;

    // The boxes show the requested values in full precision before the question opens, in the pair
    // of boxes the edit came from.
    if (daCentroSpan) {
        writeBox(mw::TextFreqCenter(), doubleText(centro));
        writeBox(mw::TextFreqSpan(), doubleText(span));
    } else {
        writeBox(mw::TextFreqStart(), doubleText(start));
        writeBox(mw::TextFreqStop(), doubleText(stop));
    }
    bool si = true;
    // LT52 and TQ receivers switch without asking; on the others the break is sent before the
    // question is shown.
    if (!(Vero(id.ModelloLT52) || RicevitoreTQ())) {
        rxlink::ImpostaBreakRx(finestra);
        const QString domanda = proposto == 2 ? QStringLiteral("Switch to radiated")
                                              : QStringLiteral("Switch to conducted");
        si = platform::dialogs().MsgBox(domanda, platform::MsgButtons::YesNo,
                                        platform::MsgIcon::Exclamation, core::g::TitoloProgramma,
                                        finestra) == platform::MsgResult::Yes;
    }
    auto& par = core::g::ParComuniRec;
    if (CurrentTab() == TabAnalyzer)
        par.IngressoAn = proposto;
    else if (CurrentTab() == TabManual)
        par.IngressoMa = proposto;
    if (!si) {
        // The outcome is 2 for a refusal and 1 for a completed switch; false tells the caller to
        // give up the pair.
        EsitoCambioIngresso = 2;
        return false;
    }

    RichiestaRiavvioAn = 2;
    if (RicevitoreTQ())
        RiavvioAnTQ = 1;
    if (IngressoAttivo == 1) {
        IngressoAttivo = 2;
        rxlink::ImpostaCondRadRx(finestra, 1);
        // The band records and lists are built for the identity's input: it is the new one.
        core::g::IdentitaRxRec.Ingresso = 2;
        rxlink::ImpostaFreqMaxBanda(1);
        RicompilaControlliIngresso();
        rxlink::ControllaLisnL2LT52(mw::CBXLisn());
        if (DueBande()) {
            const LimitiAnRec b =
                LimitiDaRecord(RecordBanda(core::g::EstensioneRxRec.EstensionePresente));
            // The stop chooses the half: 800 gives limits up to 1002, while 1500 gives limits from
            // 998 upwards.
            limiti = stop <= LimiteBandaAlta
                         ? LimitiAnRec{b.FStartMin, LimiteBandaAlta, b.FStopMin, LimiteBandaAlta}
                         : LimitiAnRec{LimiteBandaBassa, b.FStartMax, LimiteBandaBassa, b.FStopMax};
        } else {
            limiti = LimitiDaRecord(rxlink::LimitiFreqRxTab[1]);
        }
    } else if (IngressoAttivo == 2) {
        IngressoAttivo = 1;
        // The identity and the band record are changed before the controls are refilled, since
        // their lists are built for the identity's input.
        core::g::IdentitaRxRec.Ingresso = 1;
        rxlink::ImpostaFreqMinBanda(0);
        rxlink::ImpostaCondRadRx(finestra, 0);
        RicompilaControlliIngresso();
        limiti = LimitiDaRecord(rxlink::LimitiFreqRxTab[0]);
    }
    EsitoCambioIngresso = 1;
    ControllaTextCBX();

    // The old partner may lie on the wrong side of the edited end. The edited end is clamped to
    // the new limits and the other one opens to its extreme: an edited start of 200 with a stop of
    // 30 moves the stop to the new maximum.
    if (stop <= start) {
        if (start != par.FreqStartAn) {
            start = std::min(std::max(start, limiti.FStartMin), limiti.FStartMax);
            stop = limiti.FStopMax;
        } else if (stop != par.FreqStopAn) {
            stop = std::min(std::max(stop, limiti.FStopMin), limiti.FStopMax);
            start = limiti.FStartMin;
        }
    }
    return true;
}

// --- Minimum span ---------------------------------------------------------------------------

bool ControllaDifMinFStartFStop(double& start, double& stop, double startMin, double stopMax,
                                double shownBandwidthMHz) {
    if (core::SwitchPresente(QStringLiteral("/LOADINPUT")))
        return false;
    const auto& par = core::g::ParComuniRec;
    const double m = DeterminaLimiteMinStepFiltro(par.IndiceBWIF, shownBandwidthMHz);
    // The end that was edited is kept where possible and the other one moves. With a minimum of
    // 0.01, a start edited to 100 under a stop of 100.002 moves the stop to 100.01; had the stop
    // been edited, the start would move to 99.992. Near a band limit the roles change over.
    if (stop - start < m) {
        if (start != par.FreqStartAn) {
            if (stop + m <= stopMax)
                stop = start + m;
            else if (stop > m)
                start = stop - m;
        } else if (stop != par.FreqStopAn) {
            if (start - m < startMin)
                stop = start + m;
            else if (stop > m)
                start = stop - m;
        }
    }
    constexpr double spanMinimo = 0.00001;
    // This floor of 10 Hz applies whichever end was edited, so it also catches equal ends that the
    // step rule left alone.
    if (stop - start < spanMinimo) {
        if (stop + spanMinimo <= stopMax)
            stop = start + spanMinimo;
        else
            start = stop - 2 * spanMinimo;
    }
    // The receiver's resolution limits the span by the stop frequency too.
    float m2 = 0;
    // From 32 MHz the span must exceed 3 kHz, from 10 MHz 100 Hz, and below that no further limit
    // applies. A range of 49.999 to 50 is widened to about 50.002 when the band has room,
    // otherwise downwards from the stop.
    if (stop >= 32)
        m2 = 0.003f;
    else if (stop >= 10)
        m2 = 0.0001f;
    if (m2 > 0 && core::CSng(stop - start) <= m2) {
        if (stop + m2 < stopMax)
            stop = start + m2;
        else
            start = stop - m2;
    }
    const double step = DeterminaStepFiltroAn(par.IndiceBWIF);
    // Asks for the coupled bandwidth when the sweep would need over a million points: with a step
    // of 0.0001 MHz that is a span above 100 MHz. An unknown step of 0 never asks.
    return step > 0 && (stop - start) / step > PuntiMaxAn;
}

// --- IF bandwidth ---------------------------------------------------------------------------

void FiltroCoupled() {
    const auto& par = core::g::ParComuniRec;
    // With the bandwidth uncoupled nothing is chosen, so the index in the record stays the
    // operator's.
    if (par.RBWAccoppiata != 1)
        return;
    const int16_t codice =
        DetIDFiltoCoupTQ(CodiceRBWPerSpan(core::CSng(par.FreqStopAn - par.FreqStartAn)));
    GestOptBwIf(rxlink::DetIDListaRBW(codice, CurrentTab()));
    if (RicevitoreTQ()) {
        if (auto* combo = mw::CBXBWIF())
            combo->setCurrentText(rxlink::ListaRBWRx.value(par.IndiceBWIF));
    }
}

int16_t DetIDFiltoCoupTQ(int16_t codice) {
    if (!RicevitoreTQ())
        return codice;
    // The base code is turned into its name and looked up in the TQ list, because the two families
    // number the same bandwidth differently. A name that is not in the list gives code 0.
    const QString nome = rxlink::NomeRBWBase(codice);
    const auto& lista = rxlink::ListaRBWTQ;
    const qsizetype i = nome.isEmpty() ? -1 : lista.Nomi.indexOf(nome);
    return i >= 0 ? lista.Codici.value(i, 0) : 0;
}

void GestOptBwIf(int16_t indice) {
    if (core::SwitchPresente(QStringLiteral("/LOADINPUT")))
        return;
    auto& par = core::g::ParComuniRec;
    par.IndiceBWIF = indice;
    // An index outside the list yields an empty name and so 20 blanks; the field keeps its fixed
    // width either way.
    par.TestoBWIF = rxlink::ListaRBWRx.value(indice).left(20).leftJustified(20, QLatin1Char(' '));
    SalvaPannelloLavoro();
    const int16_t tab = CurrentTab();
    int16_t codice = 0;
    // Outside the Manual tab a TQ takes the command code from its own list; the other cases look
    // it up by index and tab.
    if (tab != TabManual && RicevitoreTQ())
        codice = rxlink::ListaRBWTQ.Codici.value(indice, 0);
    else
        codice = rxlink::DetCodiceRBW(indice, tab);
    AccodaImpRx(TabIDParRx.IDParBWIF, codice);
}

double DeterminaStepFiltroAn(int16_t indice) {
    // The name converts to kHz, so dividing by 4000 gives a quarter of the bandwidth in MHz: 120
    // kHz gives a step of 0.03.
    if (RicevitoreTQ())
        return core::CSng(rxlink::ConvertiTestoRBW(rxlink::ListaRBWTQ.Nomi.value(indice)) / 4000.0);
    if (EstensioneAttaccata())
        return StepDaTabella(StepConEstensione, indice);
    if (Vero(Id().VarianteF))
        return StepDaTabella(StepVarianteF, indice);
    return StepDaTabella(StepBase, indice);
}

double DeterminaLimiteMinStepFiltro(int16_t indice, double shownBandwidthMHz) {
    constexpr double spanMax = 30;
    const double step = DeterminaStepFiltroAn(indice);
    // Fifty steps on a TQ: 120 kHz gives 1.5 MHz. An F variant needs eight shown bandwidths, 0.96
    // MHz for the same filter, and falls back to its table step when no bandwidth is shown. Both
    // are capped at 30 MHz; the others need a tenth of a step.
    if (RicevitoreTQ())
        return std::min(50 * step, spanMax);
    if (Vero(Id().VarianteF)) {
        const double quarto = shownBandwidthMHz > 0 ? shownBandwidthMHz / 4 : step;
        return std::min(32 * quarto, spanMax);
    }
    return step / 10;
}

bool ControlloSpanconRBW(double shownBandwidthMHz) {
    const auto& par = core::g::ParComuniRec;
    // A span of 1 MHz at 120 kHz covers about 8.3 bandwidths and is too narrow. The span comes
    // from the record, so the pair must be stored first; an unknown bandwidth of 0 is not judged.
    return shownBandwidthMHz > 0 && (par.FreqStopAn - par.FreqStartAn) / shownBandwidthMHz < 9;
}

double ShownBandwidthMHz() {
    const XPCombo* combo = mw::CBXBWIF();
    // A missing combo gives 0, which the span rules read as an unknown bandwidth.
    return combo != nullptr ? rxlink::ConvertiTestoRBW(combo->currentText()) / 1000.0 : 0;
}

int16_t TrovaRBWSelAM(const QString& testo) {
    const QString cercato = testo.toUpper();
    const QStringList& lista = rxlink::ListaRBWRx;
    for (qsizetype i = 0; i < lista.size(); ++i) {
        // The first entry that contains the text wins, whatever the case of its letters, so an
        // empty text matches the first entry. With no match the present index is kept.
        if (lista[i].toUpper().contains(cercato))
            return static_cast<int16_t>(i);
    }
    return core::g::ParComuniRec.IndiceBWIF;
}

// --- Model helpers --------------------------------------------------------------------------

double RoundsaFreqTQ60TQ70(double freqMHz) {
    if (Vero(Id().ModelloTQ60))
        return core::RoundDecimals(freqMHz, freqMHz > 30.1 ? 4 : 6);
    if (Vero(Id().ModelloTQ70))
        return core::RoundDecimals(freqMHz, freqMHz > 30 ? 5 : 7);
    return freqMHz;
}

void ControllaVisMsgBoxFreqL1L2An(double startVecchio, double startNuovo, double stopVecchio,
                                  double stopNuovo) {
    // Rounding the differences to ten decimals keeps the noise of double arithmetic from being
    // announced as an adjustment.
    if (core::RoundDecimals(std::abs(startVecchio - startNuovo), 10) != 0 ||
        core::RoundDecimals(std::abs(stopVecchio - stopNuovo), 10) != 0)
        MostraAvviso(TestoRangeAdjusted, DurataAvvisoLinkMs);
}

void DeterminaLMinFStartLMaxFStop(float& startMin, float& stopMax) {
    const auto& id = Id();
    const int16_t estensione = core::g::EstensioneRxRec.TipoEstensione;
    const auto poni = [&](float min, float max) {
        startMin = min;
        stopMax = max;
    };
    // The first match decides, so an attached extension outranks the model variants below it. An
    // extension type that fits neither inner case leaves both outputs as they were, so the caller
    // must initialise them.
    if (RicevitoreTQ()) {
        poni(core::g::FreqMinModelloTQ, 3000);
    } else if (estensione != 0) {
        if (estensione == 1 || Vero(id.Opzione60P) || Vero(id.OEM60) || id.TipoOEM >= 1)
            poni(30, 6000);
        else if (estensione == 2)
            poni(6000, 18000);
    } else if (Vero(id.LT52Var01)) {
        poni(0.009f, 1000);
    } else if (Vero(id.LT52Var02)) {
        poni(0.009f, 30);
    } else if (Vero(id.LT52Var03)) {
        poni(0.009f, 3000);
    } else if (Vero(id.ModelloLT52)) {
        poni(0.15f, 1000);
    } else if (Vero(id.Opzione03P)) {
        poni(rxlink::FreqMinIngressoRx, 300);
    } else if (Vero(id.Opzione60P) || Vero(id.OEM60) || id.TipoOEM >= 1) {
        poni(rxlink::FreqMinIngressoRx, rxlink::FreqMaxIngressoRx);
    } else {
        poni(rxlink::FreqMinIngressoRx, 3000);
    }
}

void ControllaSwitchDemOEMF() {
    const auto& id = Id();
    // Acts on OEM units with a known input and on TQ receivers. It only enables and shows
    // controls; for other receivers it returns without disabling anything.
    if (!((id.TipoOEM >= 1 && (id.Ingresso == 1 || id.Ingresso == 2)) || RicevitoreTQ()))
        return;
    for (int i = 0; i < mw::SwitchDem.count(); ++i)
        SetEnabled(mw::SwitchDem(i), true);
    SetShown(mw::SwitchDem(2), true);
    SetEnabled(mw::SLDVolume(), true);
}

} // namespace settings
