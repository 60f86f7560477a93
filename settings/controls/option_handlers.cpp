/*
 * Turns changes of the receiver options into record values, a saved working panel and entries in
 * the pending queue. The Change functions lead into the matching Click functions, so values set by
 * code and by the operator are treated alike; the RF output adds its warning and interlocks after
 * that shared step. The handlers queue nothing while the Sweeps Archive tab is shown. Some also
 * raise the shared flags RiavvioTracceAn and ConservaTracce. One option can drive others: the
 * preamplifier lowers attenuations, and the RF output forces tracking or turns off the pulse
 * generator.
 */
#include "settings/controls/option_handlers.h"

#include "core/globals.h"
#include "core/number_text.h"
#include "link/lt52_replies.h"
#include "link/setting_commands.h"
#include "platform/dialogs.h"
#include "platform/xp_combo.h"
#include "platform/xp_text.h"
#include "settings/controls/controls_helpers.h"
#include "settings/main_window_controls.h"
#include "settings/main_window_state.h"
#include "settings/queue/pending_queue.h"
#include "settings/queue/working_panel.h"
#include "settings/rules/frontend_availability.h"
#include "settings/rules/model_checks.h"
#include "settings/upper_calls.h"

#include <QAbstractButton>
#include <QSignalBlocker>

namespace settings {

namespace {

using core::True;

/// Pushes {slot, value} unless the Sweeps Archive is shown: nothing drains there.
void Accoda(int16_t slot, int16_t valore) {
    if (!InSweepsArchiveTab())
        AccodaImpRx(slot, valore);
}

/// With the 18 GHz extension the preamplifier admits at most 20 dB: a combo above that shows
/// "20" and its handler runs as for the operator's choice, queueing the new value after the
/// preamplifier.
void limitTo20dB(XPCombo* combo) {
    // A combo showing "30" goes to "20" and runs its handler; one showing "10" or "20" is left
    // alone and queues nothing.
    if (combo == nullptr || core::Val(combo->currentText()) <= 20)
        return;
    combo->setCurrentText(QStringLiteral("20"));
    emit combo->Click();
}

// Narrower than a test for a non-zero front end: code 2 gets no RF-output warning.
bool ConZF27() {
    const int16_t frontEnd = core::g::IdentitaRxRec.FrontEnd;
    return frontEnd == 1 || frontEnd == 3;
}

/// Cancel of the ZF27 warning: the output goes back off in the control, the record and every
/// queued RF-output entry, so that neither this drain nor the next mode entry switches the
/// generator on without the operator's consent.
void AnnullaRFOutZF27() {
    if (auto* opzione = mw::OptRFOut()) {
        // Without the blocker, clearing the option would raise Change and re-enter OptRFOutChange.
        // The Click function is called directly afterwards to store and queue the 0.
        const QSignalBlocker blocco(opzione);
        opzione->setChecked(false);
    }
    OptRFOutClick();
    const int16_t slot = TabIDParRx.IDParRFOut;
    for (int i = 0; i < CodaImpRx.Conteggio; ++i) {
        ImpPendenteRec& voce = CodaImpRx.Voci[static_cast<size_t>(i)];
        // The 1 queued before the warning appeared may still be waiting, so changing the record
        // alone would not stop it. A slot of 0 or less matches no entry, which keeps other
        // settings' values from being overwritten.
        if (slot > 0 && voce.Slot == slot)
            voce.Valore = int16_t{0};
    }
    SetEnabled(mw::OptTracking(), true);
}

void AvvisoRFOutZF27() {
    // Tracking is forced on and its option locked while the output is on. If the option was clear,
    // setChecked also raises its Change, so OptTrackingClick saves and queues the 1.
    core::g::ParComuniRec.Tracking = 1;
    if (auto* tracking = mw::OptTracking()) {
        tracking->setChecked(true);
        tracking->setEnabled(false);
    }
    const platform::MsgResult risposta = platform::dialogs().MsgBox(
        rxlink::DetMsgRFOutZF27(), platform::MsgButtons::OKCancel, platform::MsgIcon::Information,
        core::g::TitoloProgramma, core::mainwin::Window());
    RispostaRFOutZF27 = static_cast<int16_t>(risposta);
    // Cancel withdraws the RF output only: tracking keeps the 1 set above, though its option can
    // be operated again.
    if (risposta == platform::MsgResult::Cancel)
        AnnullaRFOutZF27();
}

/// The TQ70's pulse generator and RF output exclude each other.
void SpegniGeneratoreImpulsiTQ70() {
    // Hooks of the upper layer may be unset, so they are tested before the call; the record is
    // cleared and saved either way.
    if (upperCalls().AzzeraOptGenPulseTQ)
        upperCalls().AzzeraOptGenPulseTQ();
    core::g::ParComuniRec.GeneratoreImpulsi = 0;
    SalvaPannelloLavoro();
    if (InAnalyzerOrManualTab()) {
        AccodaImpRx(TabIDParRx.IDParGenPulTQ70, int16_t{0});
        ConservaTracce = True;
    } else {
        rxlink::ImpostaGenPulPWDTQ70(core::mainwin::Window(), 0);
        rxlink::ImpostaGenPulGOUTQ70(core::mainwin::Window(), 0);
    }
}

} // namespace

void OPTDetectorClick(int16_t indice) {
    // The hold is released before the new detector is stored, and its hook runs only if the hold
    // was really on.
    if (auto* hold = mw::ChkHoldWhenDone(); hold && hold->isChecked()) {
        hold->setChecked(false);
        if (upperCalls().ChangeHoldWhenDone)
            upperCalls().ChangeHoldWhenDone();
    }
    core::g::ParComuniRec.DetectorAn = indice;
    SalvaPannelloLavoro();
    // The receiver numbers the Analyzer detectors from 1.
    Accoda(TabIDParRx.IDParDetectorAn, static_cast<int16_t>(indice + 1));
}

// The index is queued unchanged, unlike the Analyzer's: item 2 queues 2 here and 3 there.
void OptDetManualClick(int16_t indice) {
    CambioDetMaPendente = True;
    core::g::ParComuniRec.DetectorMa = indice;
    Accoda(TabIDParRx.IDParDetectorMa, indice);
    SalvaPannelloLavoro();
}

void OptPreAmpChange() {
    if (!InSweepsArchiveTab())
        OptPreAmpClick();
}

void OptPreAmpClick() {
    if (InSweepsArchiveTab())
        return;
    RiavvioTracceAn = True;
    const int16_t valore = CheckValue(mw::OptPreAmp());
    core::g::ParComuniRec.Preamplificatore = valore;
    SalvaPannelloLavoro();
    AccodaImpRx(TabIDParRx.IDParPreAmp, valore);
    ConservaTracce = True;
    // Only switching the preamplifier on imposes the limit. Switching it off does not bring back
    // the earlier attenuations.
    if (ConVX28() && valore == 1) {
        limitTo20dB(mw::CBXMinAtt());
        limitTo20dB(mw::CBXAttenuator());
    }
}

void OptPreselChange() {
    if (!InSweepsArchiveTab())
        OptPreselClick();
}

void OptPreselClick() {
    // A non-zero BloccoOptPresel stops both events, since Change arrives here too.
    if (InSweepsArchiveTab() || BloccoOptPresel != 0)
        return;
    SettaPreSelAnMa();
    RiavvioTracceAn = True;
    ConservaTracce = True;
}

void OptPulseLimChange() {
    if (!InSweepsArchiveTab())
        OptPulseLimClick();
}

void OptPulseLimClick() {
    // Leaving here skips even the trace restart flag, so a refresh in progress has no side effect
    // through this handler.
    if (AggiornaPLInCorso != 0)
        return;
    RiavvioTracceAn = True;
    if (InSweepsArchiveTab())
        return;
    const int16_t valore = CheckValue(mw::OptPulseLim());
    core::g::ParComuniRec.PulseLimiter = valore;
    SalvaPannelloLavoro();
    AccodaImpRx(TabIDParRx.IDParPulseLim, valore);
    ConservaTracce = True;
}

void OptRFOutChange() {
    if (InSweepsArchiveTab())
        return;
    // This comes first, so the output is already stored and queued as 1 when the warning opens;
    // the cancel path depends on that and rewrites the queued entries.
    OptRFOutClick();
    const int16_t tab = CurrentTab();
    if (tab == TabAnalyzer || tab == TabManual) {
        if (ConZF27()) {
            if (CheckValue(mw::OptRFOut()) == 1)
                AvvisoRFOutZF27();
            else
                SetEnabled(mw::OptTracking(), true);
        }
        // The control is read again because Cancel in the warning above may have cleared it, in
        // which case the pulse generator stays as it is.
        if (core::g::IdentitaRxRec.ModelloTQ70 != 0 && CheckValue(mw::OptRFOut()) == 1)
            SpegniGeneratoreImpulsiTQ70();
    } else if (tab == TabSweep) {
        // In Sweep the pulse options are reset only while their form is shown, and no pulse entry
        // is queued.
        const bool mostrata =
            upperCalls().FrmGenPulTQ7Mostrata && upperCalls().FrmGenPulTQ7Mostrata() != 0;
        if (mostrata && CheckValue(mw::OptRFOut()) == 1 && upperCalls().AzzeraOptGenPulseTQ)
            upperCalls().AzzeraOptGenPulseTQ();
    }
}

void OptRFOutClick() {
    if (InSweepsArchiveTab())
        return;
    const int16_t valore = CheckValue(mw::OptRFOut());
    core::g::ParComuniRec.UscitaRF = valore;
    SalvaPannelloLavoro();
    AccodaImpRx(TabIDParRx.IDParRFOut, valore);
    // The Manual bars keep their picture while the receiver settles on the new output.
    if (CurrentTab() == TabManual)
        ConservaTracce = True;
}

void OptTrackingChange() {
    if (!InSweepsArchiveTab())
        OptTrackingClick();
}

void OptTrackingClick() {
    if (InSweepsArchiveTab())
        return;
    const int16_t valore = CheckValue(mw::OptTracking());
    const int16_t tab = CurrentTab();
    // A generator frequency of its own makes sense only without tracking: in Sweep value 1
    // disables the box and its frame, while in Manual the box shows dashes instead.
    if (tab == TabSweep) {
        SetEnabled(mw::TBTGFreq(), valore == 0);
        SetEnabled(mw::FRMFrequencygen(), valore == 0);
    } else if (tab == TabManual && valore == 1) {
        if (auto* freq = mw::TBTGFreq()) {
            // The flag is up just around setText, marking the dashes as written by code and not as
            // a frequency entry.
            ScritturaTGFreqInCorso = True;
            freq->setText(QStringLiteral("---"));
            ScritturaTGFreqInCorso = 0;
        }
    }
    core::g::ParComuniRec.Tracking = valore;
    SalvaPannelloLavoro();
    AccodaImpRx(TabIDParRx.IDParTracking, valore);
}

} // namespace settings
