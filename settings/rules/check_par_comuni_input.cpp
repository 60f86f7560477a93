// The Analyzer and Manual stages of the settings check: the receiver's input and RF link are
// set from the stored frequencies first, because the band limits the fields are checked
// against depend on them.

#include "core/globals.h"
#include "core/main_window.h"
#include "core/number_text.h"
#include "link/freq_limits.h"
#include "link/identification.h"
#include "link/model_config.h"
#include "link/setting_commands.h"
#include "link/status_queries.h"
#include "link/transport.h"
#include "link/waits.h"
#include "platform/xp_combo.h"
#include "settings/controls/lisn_helpers.h"
#include "settings/main_window_controls.h"
#include "settings/rules/check_par_comuni_rules.h"
#include "settings/rules/data_log_check.h"
#include "settings/rules/generator_checks.h"
#include "settings/rules/model_checks.h"
#include "settings/rules/model_texts.h"

namespace settings::check {

namespace {

/// Below this start frequency (MHz) a TQ60 or TQ70 measures on its conducted input.
constexpr double FreqLimiteCondottoTQ = 28;
constexpr int16_t Condotto = 0;
constexpr int16_t Radiato = 1;

QWidget* finestra() {
    return core::mainwin::Window();
}

/// The band record in use. Only 0 and 1 index the table, whatever an aborted read left.
const rxlink::LimFreqModelloRec& limitiBanda() {
    return rxlink::LimitiFreqRxTab[core::g::EstensioneRxRec.EstensionePresente == 1 ? 1 : 0];
}

/// All zero until a receiver was identified: then there is nothing to check against, and the
/// stored values stay as they are.
bool limitiNoti() {
    return !(limitiBanda() == rxlink::LimFreqModelloRec{});
}

/// Stops a running sweep and purges the link before the input is switched.
void fermaEPulisci() {
    rxlink::InviaStopSweepRx();
    rxlink::Delay(0.1f);
    rxlink::SvuotaBufferRx();
}

/// The model's controls and the ancillary list again, for the input just set.
void riconfiguraControlli(int16_t tab) {
    rxlink::ConfiguraControlliRx(tab);
    CompilaListaAncillari();
    if (auto* lisn = mw::CBXLisn())
        rxlink::CompilaCBXDaArray(lisn, ListaAncillariRx);
}

/// With two calibrated RF links and firmware that switches them, the stored link is set and
/// the input and band limits read again.
void impostaLink(int16_t linkSalvato) {
    const auto& id = core::g::IdentitaRxRec;
    const bool comandiLink = id.TipoOEM >= 2 || id.ComandiLinkFW != core::False;
    if (!comandiLink || rxlink::g::LinkRFRec.MascheraLink != 3)
        return;
    rxlink::ImpostaLinkRx(finestra(), linkSalvato == 2 ? int16_t(2) : int16_t(1));
    rxlink::LeggiCondRadRx(finestra());
    rxlink::DeterminaLimitiFreqRx(core::g::EstensioneRxRec.EstensionePresente);
}

/// `EstensionePresente` from the configuration read; an aborted read (-1) leaves it as it
/// was, so that it still indexes the band table.
void leggiConfigurazione() {
    const int16_t config = rxlink::LeggiConfigRx(finestra());
    if (config >= 0)
        core::g::EstensioneRxRec.EstensionePresente = config;
}

void impostaBandaTQ(bool radiato) {
    core::g::EstensioneRxRec.EstensionePresente = radiato ? 1 : 0;
    core::g::IdentitaRxRec.Ingresso = radiato ? 2 : 1;
}

void controllaCampiAnalyzer() {
    auto& par = core::g::ParComuniRec;
    if (limitiNoti()) {
        const auto& lim = limitiBanda();
        CoontrolloSSFreq(par.FreqStartAn, par.FreqStopAn, lim.FStartMin, lim.FStartMax,
                         lim.FStartMin, lim.FStartMax);
    }
    Scelta(par.DetectorAn, 2, 1);
    if (limitiNoti())
        Limita(par.HoldTimeAn, limitiBanda().HoldTimeAnMin, limitiBanda().HoldTimeAnMax);
    for (float& marker : par.MarkerAn) {
        if (marker != 0.0f && marker != 1.0f)
            marker = 0.0f;
    }
    if (par.MarkerAn[0] == 0.0f && par.MarkerAn[1] == 1.0f)
        par.MarkerAn[1] = 0.0f;
    Flag01(par.RBWAccoppiata, 1);
    Flag01(par.MaxHoldAn, 1);
    Flag01(par.HoldWhenDone, 1);
    Limita(par.IngressoAn, 1, 2);
}

void controllaCampiManual() {
    auto& par = core::g::ParComuniRec;
    if (limitiNoti()) {
        const auto& lim = limitiBanda();
        Limita(par.FreqMa, lim.FreqMin, lim.FreqMax);
        Limita(par.StepFreqMa, lim.StepFreqMin, lim.StepFreqMax);
        Limita(par.VolumeMa, lim.VolumeMin, lim.VolumeMax);
    }
    Scelta(par.DemodulatoreMa, 2);
    if (limitiNoti()) {
        const auto& lim = limitiBanda();
        Limita(par.HoldTimeMa, lim.HoldTimeMaMin, lim.HoldTimeMaMax);
        Limita(par.MaxHoldTimeMa, lim.MaxHoldMaMin, lim.MaxHoldMaMax);
    }
    Limita(par.DetectorMa, 0, 3);
    Limita(par.ModoMisuraMa, 0, 1);
    Limita(par.IngressoMa, 1, 2);
    Flag01(par.LogDatiMa);
    Limita(par.TempoLogDatiMa, 1, 32700);
    ControllaTimeLoopDataLogManual(par.HoldTimeMa);
    Flag01(par.SommaFattori);
}

} // namespace

void ControllaParAnalyzer() {
    auto& par = core::g::ParComuniRec;
    if (OrigineCattura > 0) {
        OrigineCattura = 0;
        if (par.FreqStopAn > FreqMaxCondottoMHz || par.FreqStartAn > FreqMaxCondottoMHz) {
            fermaEPulisci();
            rxlink::ImpostaCondRadRx(finestra(), Radiato);
        } else if (!(core::CSng(par.FreqStartAn) >= rxlink::FreqMinRadRx &&
                     core::CSng(par.FreqStopAn) >= rxlink::FreqMinRadRx)) {
            fermaEPulisci();
            rxlink::ImpostaCondRadRx(finestra(), Condotto);
        }
        riconfiguraControlli(TabAnalyzer);
    }
    impostaLink(par.LinkAn);
    leggiConfigurazione();
    if (RicevitoreTQ()) {
        // The TQ receivers choose their input by frequency themselves: no command here.
        if (par.FreqStartAn < FreqLimiteCondottoTQ)
            impostaBandaTQ(false);
        if (par.FreqStopAn > FreqMaxCondottoMHz)
            impostaBandaTQ(true);
        // The whole record of the band now in use: the radiated one was never filled beyond its
        // frequencies, and its hold-time limits of 0 would clamp the hold time to 0.
        rxlink::ImpostaFreqMinBanda(core::g::EstensioneRxRec.EstensionePresente);
    }
    controllaCampiAnalyzer();
}

void ControllaParManual() {
    auto& par = core::g::ParComuniRec;
    if (OrigineCattura > 0) {
        OrigineCattura = 0;
        rxlink::ImpostaCondRadRx(finestra(), par.FreqMa > FreqMaxCondottoMHz ? Radiato : Condotto);
        riconfiguraControlli(TabManual);
    }
    impostaLink(par.LinkMa);
    leggiConfigurazione();
    if (RicevitoreTQ()) {
        const bool radiato = par.FreqMa > FreqMaxCondottoMHz;
        rxlink::ImpostaCondRadRx(finestra(), radiato ? Radiato : Condotto);
        impostaBandaTQ(radiato);
        rxlink::ImpostaFreqMinBanda(core::g::EstensioneRxRec.EstensionePresente);
    }
    controllaCampiManual();
}

} // namespace settings::check
