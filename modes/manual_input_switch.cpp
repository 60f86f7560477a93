#include "modes/manual_input_switch.h"

#include "core/globals.h"
#include "core/main_window.h"
#include "core/number_text.h"
#include "link/identification.h"
#include "link/lt52_replies.h"
#include "link/model_config.h"
#include "link/setting_commands.h"
#include "link/setting_displays.h"
#include "link/status_queries.h"
#include "link/transport.h"
#include "link/waits.h"
#include "modes/main_window_controls.h"
#include "platform/dialogs.h"
#include "platform/xp_combo.h"
#include "platform/xp_option.h"
#include "platform/xp_text.h"
#include "settings/controls/controls_helpers.h"
#include "settings/controls/lisn_helpers.h"
#include "settings/main_window_controls.h"
#include "settings/main_window_state.h"
#include "settings/rules/freq_range_rules.h"
#include "settings/rules/frontend_availability.h"
#include "settings/rules/model_checks.h"
#include "settings/rules/model_texts.h"
#include "shell/mode_calls.h"

#include <QTimer>

namespace modes {

namespace {

using core::False;
using core::True;

/// Lets a stopped measurement end before the input is switched, s.
constexpr float AttesaCambioIngressoS = 0.1f;

bool vero(int16_t flag) {
    return flag != False;
}

void mostraFreq(double freqMHz) {
    if (XPText* box = settings::mw::TBFreqMa())
        box->setText(core::NormalizzaSepDec(rxlink::FormattaFreqMa(freqMHz)));
}

bool accettaCambio(int16_t proposto) {
    const core::IdentitaRxRec& id = core::g::IdentitaRxRec;
    if (vero(id.ModelloLT52) || settings::RicevitoreTQ())
        return true;
    const QString domanda = proposto == 2 ? QStringLiteral("Switch to radiated")
                                          : QStringLiteral("Switch to conducted");
    return platform::dialogs().MsgBox(domanda, platform::MsgButtons::YesNo,
                                      platform::MsgIcon::Exclamation, core::g::TitoloProgramma,
                                      core::mainwin::Window()) == platform::MsgResult::Yes;
}

void leggiLimiti(int16_t banda, double& minMHz, double& maxMHz) {
    const rxlink::LimFreqModelloRec& r = rxlink::LimitiFreqRxTab[banda == 1 ? 1 : 0];
    minMHz = r.FStartMin;
    maxMHz = r.FStartMax;
}

/// The refused switch: the stored frequency shown again and the input in use's limits.
void rifiutaCambio(double& minMHz, double& maxMHz) {
    mostraFreq(core::g::ParComuniRec.FreqMa);
    settings::MarkApplied(settings::mw::TBFreqMa());
    if (settings::IngressoAttivo == 1) {
        rxlink::ImpostaFreqMinBanda(0);
        leggiLimiti(0, minMHz, maxMHz);
    } else {
        rxlink::ImpostaFreqMaxBanda(1);
        leggiLimiti(1, minMHz, maxMHz);
    }
    settings::EsitoCambioIngresso = 2;
}

/// Switches to input `nuovo` (1 conducted, 2 radiated) and gives its limits.
void commutaIngresso(int16_t nuovo, double& minMHz, double& maxMHz) {
    QWidget* finestra = core::mainwin::Window();
    // No reading may go out while the receiver changes input; a timer that was not running
    // (the mode not entered yet, or left) is not started here.
    QTimer* lettura = mw::TimerLoopRead();
    const bool letturaAttiva = lettura != nullptr && lettura->isActive();
    if (lettura)
        lettura->stop();
    rxlink::InviaStopSweepRx();
    rxlink::Delay(AttesaCambioIngressoS);
    rxlink::SvuotaBufferRx();

    const int16_t banda = nuovo == 2 ? 1 : 0;
    settings::IngressoAttivo = nuovo;
    core::ParComuniRec& par = core::g::ParComuniRec;
    const int16_t tab = core::mainwin::CurrentTab();
    if (tab == core::mainwin::TabAnalyzer)
        par.IngressoAn = nuovo;
    else if (tab == core::mainwin::TabManual)
        par.IngressoMa = nuovo;
    // The band records and the lists are built for the identity's input and read by the band
    // in use: both follow the new input, as the configuration read would set them.
    core::g::IdentitaRxRec.Ingresso = nuovo;
    core::g::EstensioneRxRec.EstensionePresente = banda;
    if (nuovo == 2)
        rxlink::ImpostaFreqMaxBanda(1);
    else
        rxlink::ImpostaFreqMinBanda(0);
    rxlink::ImpostaCondRadRx(finestra, nuovo == 2 ? 1 : 0);
    rxlink::ConfiguraControlliRx(tab);
    settings::CompilaListaAncillari();
    XPCombo* lisn = settings::mw::CBXLisn();
    rxlink::CompilaCBXDaArray(lisn, settings::ListaAncillariRx);
    if (nuovo == 2)
        rxlink::ControllaLisnL2LT52(lisn);
    leggiLimiti(banda, minMHz, maxMHz);

    settings::ControllaSwitchDemOEMF();
    settings::RichiestaImpIniziale = True;
    settings::ControllaTextCBX();
    if (letturaAttiva)
        lettura->start();
    shell::ForzaLetturaBatteria = True;
    if (vero(core::g::IdentitaRxRec.ModelloLT52))
        settings::AbilitaDisabilitaPSPAPLLT52();
    else
        settings::AbilitaDisabilitaPSPAPL30P();
    settings::EsitoCambioIngresso = 1;
}

} // namespace

const rxlink::LimFreqModelloRec& BandaInUsoMa() {
    return rxlink::LimitiFreqRxTab[core::g::EstensioneRxRec.EstensionePresente == 1 ? 1 : 0];
}

int16_t IngressoPropostoMa(double freqMHz, int16_t ingressoAttivo, float sogliaCondottoMHz) {
    if (freqMHz > settings::FreqMaxCondottoMHz && ingressoAttivo != 2)
        return 2;
    if (core::CSng(freqMHz) < sogliaCondottoMHz && ingressoAttivo != 1)
        return 1;
    return 0;
}

bool DeterminaLimFreqMa30PLT52(double freqMHz, double& minMHz, double& maxMHz) {
    if (!settings::IngressoCommutabile()) {
        const rxlink::LimFreqModelloRec& banda = BandaInUsoMa();
        minMHz = banda.FreqMin;
        maxMHz = banda.FreqMax;
        return true;
    }
    if (settings::IngressoAttivo == 0)
        settings::IngressoAttivo = core::g::IdentitaRxRec.Ingresso;
    const int16_t proposto =
        IngressoPropostoMa(freqMHz, settings::IngressoAttivo, rxlink::FreqMinRadRx);
    if (proposto == 0)
        return true;
    if (XPOption* spento = mw::SwitchDem(0))
        spento->setChecked(true);

    mostraFreq(freqMHz);
    if (!accettaCambio(proposto)) {
        rifiutaCambio(minMHz, maxMHz);
        return false;
    }
    // The input asked for: from an input not read yet, too, the switch goes where the
    // frequency needs it.
    commutaIngresso(proposto, minMHz, maxMHz);
    return true;
}

} // namespace modes
