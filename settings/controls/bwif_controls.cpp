// The IF bandwidth `CBXBWIF` and the coupling of the bandwidth to the Analyzer span
// `ChKCoupled`.

#include "core/command_line.h"
#include "core/globals.h"
#include "core/name_checks.h"
#include "core/number_text.h"
#include "link/freq_limits.h"
#include "link/rbw_lists.h"
#include "link/setting_displays.h"
#include "platform/xp_check.h"
#include "platform/xp_combo.h"
#include "platform/xp_text.h"
#include "settings/controls/att_bw_dyn_controls.h"
#include "settings/controls/controls_helpers.h"
#include "settings/main_window_controls.h"
#include "settings/main_window_state.h"
#include "settings/queue/pending_queue.h"
#include "settings/queue/working_panel.h"
#include "settings/rules/freq_range_rules.h"
#include "settings/rules/model_checks.h"
#include "settings/upper_calls.h"

namespace settings {

namespace {

using core::True;

/// The narrowest Analyzer span, MHz.
constexpr double SpanMinimoMHz = 0.00001;
/// More points than this make the span too fine for the bandwidth.
constexpr double PuntiMaxAn = 1000000;
constexpr int32_t DurataAvvisoMs = 1500;
constexpr int16_t DimensioneAvviso = 20;

const QString TestoBWIFCoupled = QStringLiteral("BW IF Coupled");

/// The index of the first `ListaRBWRx` name equal to the text; -1 when none is.
int16_t IndiceRBW(const QString& testo) {
    return static_cast<int16_t>(rxlink::ListaRBWRx.indexOf(testo));
}

void applyShownBandwidth() {
    const XPCombo* combo = mw::CBXBWIF();
    const int16_t indice = combo != nullptr ? IndiceRBW(combo->currentText()) : int16_t{-1};
    if (indice >= 0)
        GestOptBwIf(indice);
}

void showCoupledNotice() {
    core::CallInstalled("MostraMsgBox", upperCalls().MostraMsgBox, TestoBWIFCoupled, DurataAvvisoMs,
                        DimensioneAvviso);
}

/// Ticks `ChKCoupled` and applies it as its first event does, once, whether or not the tick
/// changed the box.
void coupleBandwidth() {
    if (auto* coupled = mw::ChKCoupled()) {
        const bool bloccato = coupled->isBlocked();
        coupled->setBlocked(true);
        coupled->setChecked(true);
        coupled->setBlocked(bloccato);
    }
    ChKCoupledChange();
}

void writeBox(XPText* box, double valoreMHz) {
    if (box != nullptr)
        box->setText(core::NormalizzaSepDec(core::CStrDbl(valoreMHz)));
}

/// The frequency boxes' Enter: the new start/stop pair is validated and applied.
void InvioBoxFreq() {
    ImmissioneDigitata = True;
    VariazioneFStartFStopParCom();
    ImmissioneDigitata = 0;
}

/// Moves the stop (or, with no room above, the start) so the span is at least `minimo`.
void AllargaSpan(double& s, double& e, double minimo, double spostamentoStart, double hi) {
    if (e + minimo <= hi) {
        e = s + minimo;
        writeBox(mw::TextFreqStop(), e);
    } else {
        s = e - spostamentoStart;
        writeBox(mw::TextFreqStart(), s);
    }
    InvioBoxFreq();
}

/// The Analyzer rules of a new bandwidth: a span too narrow for it is widened inside the band,
/// or the bandwidth is coupled when it cannot be; a span of more than a million points
/// couples it too. Returns whether these rules coupled the bandwidth, replacing the one shown.
bool RegoleSpanAn(const XPCombo& combo) {
    if (BloccoChKCoupled == 0) {
        if (auto* coupled = mw::ChKCoupled())
            coupled->setChecked(false);
    }
    const bool eraAccoppiata = IsChecked(mw::ChKCoupled());
    const int16_t k = static_cast<int16_t>(combo.currentIndex());
    const double m = DeterminaLimiteMinStepFiltro(k, ShownBandwidthMHz());

    const auto& par = core::g::ParComuniRec;
    if (const auto* box = mw::TextFreqStart(); box && box->text().isEmpty())
        writeBox(mw::TextFreqStart(), par.FreqStartAn);
    if (const auto* box = mw::TextFreqStop(); box && box->text().isEmpty())
        writeBox(mw::TextFreqStop(), par.FreqStopAn);
    double s = BoxNumber(mw::TextFreqStart());
    double e = BoxNumber(mw::TextFreqStop());
    const auto& banda =
        rxlink::LimitiFreqRxTab[core::g::EstensioneRxRec.EstensionePresente == 1 ? 1 : 0];
    const double lo = banda.FStartMin;
    const double hi = banda.FStartMax;

    if (e - s < m) {
        if (!(e + m <= hi) && !(s - m >= lo)) {
            applyShownBandwidth();
            if (ControlloSpanconRBW(ShownBandwidthMHz())) {
                coupleBandwidth();
                core::g::FlagChiusuraForm = True;
                showCoupledNotice();
            }
        } else {
            // The validation of the wider span may couple the bandwidth itself.
            AllargaSpan(s, e, m, m, hi);
        }
    }
    if (e - s < SpanMinimoMHz)
        AllargaSpan(s, e, SpanMinimoMHz, 2 * SpanMinimoMHz, hi);

    rxlink::SaltaApplicaBWIF = 0;
    const double f = DeterminaStepFiltroAn(k);
    if (f > 0 && (e - s) / f > PuntiMaxAn) {
        coupleBandwidth();
        rxlink::SaltaApplicaBWIF = True;
        showCoupledNotice();
    }
    return !eraAccoppiata && IsChecked(mw::ChKCoupled());
}

} // namespace

void CBXBWIFChange() {
    const int16_t tab = CurrentTab();
    if (tab == TabSweepsArchive || rxlink::BloccoEventiBWIF != 0)
        return;
    XPCombo* combo = mw::CBXBWIF();
    if (combo == nullptr)
        return;
    if (!core::ControllaTextInElenco(combo->currentText(), rxlink::ListaRBWRx)) {
        const int16_t memorizzata = core::g::ParComuniRec.IndiceBWIF;
        if (memorizzata >= 0 && memorizzata < combo->count())
            combo->setCurrentIndex(memorizzata);
        // The selection raised this handler again, which applied the rules to it.
        if (!combo->isBlocked() &&
            core::ControllaTextInElenco(combo->currentText(), rxlink::ListaRBWRx))
            return;
    }
    if (tab == TabManual) {
        AutoCisprMa = combo->currentText() == rxlink::NomeAutoCispr ? True : int16_t{0};
        return;
    }
    if (tab != TabAnalyzer)
        return;
    // However the rules coupled it, the second event that follows must not apply the
    // bandwidth the coupling replaced.
    if (RegoleSpanAn(*combo))
        rxlink::SaltaApplicaBWIF = True;
    if (MantieniAutoCisprMa == 0)
        AutoCisprMa = 0;
    if (core::SwitchPresente(QStringLiteral("/LOADINPUT")))
        CBXBWIFClick();
}

void CBXBWIFClick() {
    if (InSweepsArchiveTab())
        return;
    if (rxlink::SaltaApplicaBWIF != 0) {
        rxlink::SaltaApplicaBWIF = 0;
        return;
    }
    applyShownBandwidth();
}

void ChKCoupledChange() {
    const int16_t prima = BloccoChKCoupled;
    BloccoChKCoupled = True;
    ChKCoupledClick();
    BloccoChKCoupled = prima;
}

void ChKCoupledClick() {
    if (InSweepsArchiveTab())
        return;
    auto& par = core::g::ParComuniRec;
    par.RBWAccoppiata = CheckValue(mw::ChKCoupled());
    // The bandwidth the coupling shows must not uncouple it through `CBXBWIF`'s first event.
    const int16_t prima = BloccoChKCoupled;
    BloccoChKCoupled = True;
    FiltroCoupled();
    BloccoChKCoupled = prima;
    SalvaPannelloLavoro();
    if (RicevitoreTQ())
        RichiestaImpIniziale = True;
}

} // namespace settings
