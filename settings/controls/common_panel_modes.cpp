// The Analyzer and Manual blocks of the common-parameter panel.

#include "core/globals.h"
#include "core/number_text.h"
#include "link/rbw_lists.h"
#include "link/setting_displays.h"
#include "link/vocabulary.h"
#include "platform/xp_check.h"
#include "platform/xp_text.h"
#include "settings/controls/common_panel_controls.h"
#include "settings/controls/common_panel_steps.h"
#include "settings/controls/controls_helpers.h"
#include "settings/main_window_controls.h"
#include "settings/main_window_state.h"
#include "settings/queue/dispatch.h"
#include "settings/queue/pending_queue.h"
#include "settings/rules/freq_range_rules.h"
#include "settings/rules/frontend_availability.h"
#include "settings/rules/model_checks.h"
#include "settings/upper_calls.h"

namespace settings::panel {

namespace {

using core::True;

bool attivo(int16_t flag) {
    return flag != 0;
}

/// Entry `indice` of the IF-bandwidth list; the stored name when the list has no such entry.
QString nomeBWIF(int16_t indice) {
    const QStringList& lista = rxlink::ListaRBWRx;
    if (indice < 0 || indice >= lista.size())
        return core::g::ParComuniRec.TestoBWIF;
    return lista[indice];
}

/// The stored IF bandwidth follows the name last chosen in either mode, then its own name,
/// into the current list. In a Manual marker view a newer receiver looks the carried name up
/// in its own names, after the list's "AUTO CISPR".
void regolaBWIF(int16_t tab) {
    auto& par = core::g::ParComuniRec;
    // In a marker view the name is searched in `ListaRBWTQ.Nomi` only for the newer receiver.
    // Position 2 there becomes index 3, since "AUTO CISPR" holds entry 0 of the shown list; a name
    // not found leaves the stored index alone. The return keeps the lookups below from replacing
    // that index.
    if (tab == TabManual && VistaMarkerAttiva()) {
        if (RicevitoreTQ()) {
            const int posizione = rxlink::ListaRBWTQ.Nomi.indexOf(TestoBWIFScelto);
            if (posizione >= 0)
                par.IndiceBWIF = static_cast<int16_t>(posizione + 1);
        }
        par.TestoBWIF = nomeBWIF(par.IndiceBWIF);
        return;
    }
    // The carried name wins over the stored one. When it is empty, only the record's own name is
    // looked up again; when both are empty, index and name stay as they are.
    if (!TestoBWIFScelto.isEmpty()) {
        par.IndiceBWIF = TrovaRBWSelAM(TestoBWIFScelto);
        par.TestoBWIF = nomeBWIF(par.IndiceBWIF);
    }
    par.TestoBWIF = core::Trim(par.TestoBWIF);
    if (!par.TestoBWIF.isEmpty()) {
        par.IndiceBWIF = TrovaRBWSelAM(par.TestoBWIF);
        // The name is read back from the index so that the two agree; an index outside the list
        // keeps the name already stored.
        par.TestoBWIF = nomeBWIF(par.IndiceBWIF);
    }
}

/// The bandwidth combo shows the stored index without its handler taking it for a choice.
void selezionaBWIFBloccato() {
    rxlink::BloccoEventiBWIF = True;
    SelectComboEntry(mw::CBXBWIF(), core::g::ParComuniRec.IndiceBWIF);
    rxlink::BloccoEventiBWIF = 0;
}

/// `ChKCoupledClick`: what the coupling check's operator event runs.
void applicaCoupled() {
    if (auto* coupled = mw::ChKCoupled())
        emit coupled->Click();
}

// Item 0 is selected at each display, as the record is not asked for a demodulator. An LT52 gets
// all three items; other models lose item 2 and can use items 0 and 1 only when `VarianteF` is 0.
// `ControllaSwitchDemOEMF` comes last, so nothing here overrides what it sets.
void mostraDemodulatore() {
    const auto& id = core::g::IdentitaRxRec;
    SelectOption(mw::SwitchDem, 0);
    if (attivo(id.ModelloLT52)) {
        for (int i = 0; i < 3; ++i)
            SetEnabled(mw::SwitchDem(i), true);
        SetShown(mw::SwitchDem(2), true);
        SetEnabled(mw::SLDVolume(), true);
        return;
    }
    SetShown(mw::SwitchDem(2), false);
    const bool senzaF = !attivo(id.VarianteF);
    SetEnabled(mw::SwitchDem(0), senzaF);
    SetEnabled(mw::SwitchDem(1), senzaF);
    SetEnabled(mw::SLDVolume(), true);
    ControllaSwitchDemOEMF();
}

} // namespace

bool VistaMarkerAttiva() {
    for (int16_t vista : FlagViste)
        if (attivo(vista))
            return true;
    return false;
}

// Copies the Manual settings from the common record to the controls. It is not a pure display:
// `regolaBWIF` and the `AutoCisprMa` branch also rewrite the bandwidth index and name in the
// record.
void MostraBloccoManual() {
    auto& par = core::g::ParComuniRec;
    if (auto* volume = mw::SLDVolume())
        volume->setValue(par.VolumeMa);
    ShowNumberApplied(mw::TBFreqMa(), rxlink::FormattaFreqMa(par.FreqMa));
    AbilitaDisabilitaPreSelMa();
    ShowCaption(mw::CMBAnalyzer(), QStringLiteral("Tune Analyzer @ ") + DoubleText(par.FreqMa) +
                                       QStringLiteral(" MHz"));
    ShowNumberApplied(mw::TBStepMa(), SingleText(par.StepFreqMa));

    regolaBWIF(TabManual);
    SelectComboEntry(mw::CBXBWIF(), par.IndiceBWIF);
    // Must follow `regolaBWIF`, which could otherwise put the carried bandwidth back over entry 0.
    // The record changes along with the combo, so the earlier choice is no longer stored there.
    if (attivo(AutoCisprMa)) {
        par.IndiceBWIF = 0;
        par.TestoBWIF = nomeBWIF(0);
        SelectComboEntry(mw::CBXBWIF(), 0);
    }

    mostraDemodulatore();

    ShowNumber(mw::TBHoldTimeMa(), SingleText(par.HoldTimeMa));
    ShowNumber(mw::TBMaxHoldMa(), SingleText(par.MaxHoldTimeMa));
    SelectOption(mw::OptDetManual, par.DetectorMa);
    ShowCheck(mw::CHKMAxHoldInf(), par.ModoMisuraMa);
    const auto& nomi = core::g::TabNomiUnita;
    // `UnitaMisura` subscripts the name table, so a value outside it leaves the label with its
    // previous caption.
    if (par.UnitaMisura >= 0 && par.UnitaMisura < static_cast<int>(nomi.size()))
        ShowCaption(mw::LBUMManual(), core::Trim(nomi[par.UnitaMisura]));
    ShowCheck(mw::CheckLoopDataLog(), par.LogDatiMa);
    ShowNumberApplied(mw::TBTimeLoopDataLog(), IntegerText(par.TempoLogDatiMa));

    RichiestaImpIniziale = True;
}

// Shows the Analyzer settings, with two routes for the bandwidth: a marker view forces coupling
// off and carries the chosen name over, while the plain view follows the stored coupling.
void MostraBloccoAnalyzer() {
    auto& par = core::g::ParComuniRec;
    if (VistaMarkerAttiva()) {
        ShowCheck(mw::ChKCoupled(), 0);
        applicaCoupled();
        // Written after the click has run, so the record ends uncoupled whatever the click's
        // handler stored.
        par.RBWAccoppiata = 0;
        rxlink::BloccoEventiBWIF = True;
        // Here the position is the index itself: position 2 stores 2, where the Manual block
        // stores 3.
        if (RicevitoreTQ()) {
            const int posizione = rxlink::ListaRBWTQ.Nomi.indexOf(TestoBWIFScelto);
            if (posizione >= 0)
                par.IndiceBWIF = static_cast<int16_t>(posizione);
        }
        par.TestoBWIF = nomeBWIF(par.IndiceBWIF);
        SelectComboEntry(mw::CBXBWIF(), par.IndiceBWIF);
        rxlink::BloccoEventiBWIF = 0;
    } else {
        ShowCheck(mw::ChKCoupled(), par.RBWAccoppiata);
        applicaCoupled();
        // Tested after the coupling click, so a change its handler makes to the record counts.
        // While coupled, the stored bandwidth and the combo are left untouched.
        if (!attivo(par.RBWAccoppiata)) {
            regolaBWIF(TabAnalyzer);
            selezionaBWIFBloccato();
        }
    }

    if (auto* start = mw::TextFreqStart())
        start->setText(DoubleText(par.FreqStartAn));
    if (auto* stop = mw::TextFreqStop())
        stop->setText(DoubleText(par.FreqStopAn));
    // Called once both boxes are written, so it does not meet a new start beside an old stop.
    VariazioneFStartFStopParCom();

    SelectOption(mw::OPTDetector, par.DetectorAn);
    ShowNumber(mw::TBHoldTimeAn(), SingleText(par.HoldTimeAn));

    for (int16_t i = 0; i < 2; ++i) {
        // The stored marker value is rounded before the test, so 0.2 shows as off and 1 as on. The
        // handler then runs per marker, after its check has been set.
        ShowCheck(mw::CHKMarkers(i), core::RoundHalfEven(par.MarkerAn[i]) != 0);
        if (const auto& marker = upperCalls().CHKMarkersClick)
            marker(i);
    }

    ShowCheck(mw::ChkMaxHold(), par.MaxHoldAn);
    // Has no stored value behind it: each display starts with it off, and the handler is run to
    // follow.
    ShowCheck(mw::ChkHoldWhenDone(), 0);
    if (const auto& hold = upperCalls().ChangeHoldWhenDone)
        hold();

    // Raised before `AggiornaImpAnalyzer`, which runs last, when the record and the controls above
    // are settled.
    RichiestaImpIniziale = True;
    AggiornaImpAnalyzer();
}

} // namespace settings::panel
