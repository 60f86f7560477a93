// The Manual dispatcher: applies the pending settings at a tick of the Manual reading timer,
// then reads the hold time back and lays the bar meters out again.

#include "settings/queue/dispatch.h"

#include "core/globals.h"
#include "link/freq_limits.h"
#include "link/setting_commands.h"
#include "platform/xp_check.h"
#include "settings/main_window_controls.h"
#include "settings/main_window_state.h"
#include "settings/queue/dispatch_frame.h"
#include "settings/queue/dispatch_rows.h"
#include "settings/queue/hold_time_readback.h"
#include "settings/queue/manual_appliers.h"
#include "settings/queue/working_panel.h"
#include "settings/rules/model_checks.h"
#include "settings/upper_calls.h"

#include <algorithm>
#include <optional>

namespace settings {

namespace {

// Each hook is called only when it is installed, so the dispatcher also runs without them.
void LayOutBarMeters() {
    if (upperCalls().SistemaBarreEdEtichette)
        upperCalls().SistemaBarreEdEtichette();
    if (upperCalls().PosizionaLBETaccheProrogressBar)
        upperCalls().PosizionaLBETaccheProrogressBar();
}

// Holds the memory of one run. A pass repeated because the queue grew calls `apply` again for
// entries already applied, and these members keep the layout and the marked parameters from being
// done twice. A new run therefore needs a new object.
class DispatchManual {
public:
    frame::Next apply(int32_t index, const ImpPendenteRec& entry);

private:
    void redrawOnce();
    void applyRfOut(int32_t index, int16_t value);

    bool redrawn_ = false;
    rows::SentOnce<rows::DynRefPair> pair_;
    rows::SentOnce<double> level_;
    rows::SentOnce<double> generatorFreq_;
    rows::SentOnce<int16_t> tracking_;
};

// Many slots ask for a new layout, but only the first request in a run does the work. Changes made
// by later entries are picked up by the layout at the end of EseguiImpManual.
void DispatchManual::redrawOnce() {
    if (redrawn_)
        return;
    redrawn_ = true;
    LayOutBarMeters();
}

// Finds the row by comparing the entry's slot with the numbers in TabIDParRx; the first match
// wins. A slot that matches no row, or whose condition is not met, sends nothing and the walk goes
// on, so the entry is still removed at the end.
frame::Next DispatchManual::apply(int32_t index, const ImpPendenteRec& entry) {
    // Tested before each entry, so an abort takes effect between two settings. StopPass does not
    // mark the walk as abandoned: the caller still removes the whole range of the pass, with the
    // entries not yet applied.
    if (core::g::AbortRx != core::False)
        return frame::Next::StopPass;
    const TabIDParRxRec& t = TabIDParRx;
    auto& par = core::g::ParComuniRec;
    const auto& id = core::g::IdentitaRxRec;
    const int16_t slot = entry.Slot;
    // The integer form serves most rows; those that need a long, a float or a double convert
    // `entry.Valore` again themselves.
    const int16_t value = ValoreIntero(entry.Valore);

    if (slot == t.IDParBWIF) {
        ImpLocaliBWIFMa(value);
        redrawOnce();
    } else if (slot == t.IDParAtt) {
        if (rows::AttenuationNeedsPreampOff(value))
            ImpLocaliPreAmpMa(0);
        ImpLocaliAttMa(value);
    } else if (slot == t.IDParMinAtt) {
        ImpLocaliMinAttMa(value);
    } else if (slot == t.IDParDinamica || slot == t.IDParRefLevel) {
        // Dynamics and reference level go out together, and either entry can yield the pair. With
        // dynamics 60 dB at index 3, reference 40 at index 4 and no offset, both give 60 and 100:
        // the first sends and marks it, the second finds the same value and is not due.
        if (auto pair = rows::PairOfEntry(index, entry, OffsetRefLevMa);
            pair && pair_.Due(index, *pair)) {
            ImpLocaliRLDynMa(pair->dynamicsDb, pair->referenceDb);
            redrawOnce();
            pair_.Mark(index, *pair);
        }
    } else if (slot == t.IDParVolume) {
        ImpLocaliVolumeMa(value);
    } else if (slot == t.IDParMaxHoldMa) {
        ImpLocaliMaxHoldMa(ValoreLungo(entry.Valore));
    } else if (slot == t.IDParDetectorMa) {
        // This row sends nothing to the receiver; it only renews the layout and clears the pending
        // flag.
        redrawOnce();
        CambioDetMaPendente = core::False;
    } else if (slot == t.IDParSwitchDem) {
        // The volume follows the demodulator; the OEM models are sent both once more.
        if (id.VarianteF == core::False || RicevitoreTQ()) {
            ImpLocaliSwitchDemMa(value);
            ImpLocaliVolumeMa(par.VolumeMa);
        }
        // Independent of the test above: an OEM model that fails that one still gets both settings
        // here, and one that passes it gets them twice.
        if (id.TipoOEM >= 1) {
            ImpLocaliSwitchDemMa(value);
            ImpLocaliVolumeMa(par.VolumeMa);
        }
    } else if (slot == t.IDParPresel) {
        ImpLocaliPreselMa(value);
    } else if (slot == t.IDParPreAmp) {
        ImpLocaliPreAmpMa(value);
        SetDinRefLevPAPLMa();
    } else if (slot == t.IDParPulseLim) {
        ImpLocaliPulseLimMa(value);
        SetDinRefLevPAPLMa();
    } else if (slot == t.IDParFrequenzaMa) {
        ImpLocaliFrequenzaMa(ValoreDoppio(entry.Valore));
        redrawOnce();
    } else if (slot == t.IDParStepFreqMa) {
        ImpLocaliStepFrequenzaMa(ValoreSingolo(entry.Valore));
    } else if (slot == t.IDParHoldTime) {
        const auto& limits =
            rxlink::LimitiFreqRxTab[core::g::EstensioneRxRec.EstensionePresente != 0 ? 1 : 0];
        // Only the lower limit is applied here: with a minimum of 50, a queued 20 is sent as 50.
        ImpLocaliHoldTimeMa(
            std::max(ValoreSingolo(entry.Valore), static_cast<float>(limits.HoldTimeMaMin)));
    } else if (slot == t.IDParRFOut) {
        applyRfOut(index, value);
    } else if (slot == t.IDParLivello) {
        // The mark is shared with `applyRfOut`, so a level already sent there is not sent again
        // for its own entry unless the value differs.
        rows::SendOnce(level_, index, ValoreDoppio(entry.Valore), ImpLocaliLivelloMa);
    } else if (slot == t.IDParTracking) {
        rows::SendOnce(tracking_, index, value, ImpLocaliTrackingMa);
    } else if (slot == t.IDParTGFreq) {
        rows::SendOnce(generatorFreq_, index, ValoreDoppio(entry.Valore), ImpLocaliTGFreqenzaMa);
    } else if (slot == t.IDParUnit) {
        ImpLocaliUnitMa(value);
        redrawOnce();
    } else if (slot == t.IDParBarreMa || slot == t.IDParCF) {
        redrawOnce();
    } else if (slot == t.IDParLimit) {
        ImpLocaliLimitMa();
        redrawOnce();
    } else if (slot == t.IDParLineSwitch) {
        // A negative value is ignored, as ApplyLine expects a line of 0 or more.
        if (value >= 0)
            rows::ApplyLine(value, {ImpLocaliLineSwitchLT52TQMa, ImpLocaliLineSwitchSWB9Ma,
                                    ImpLocaliLineSwitchLN33Ma, ImpLocaliLineSwitchMa, false});
    } else if (slot == t.IDParVHSwitch) {
        if (value >= 0)
            ImpLocaliVHSwitchMa(value);
    } else if (slot == t.IDParMaxHoldInf) {
        redrawOnce();
        const auto* check = mw::CHKMAxHoldInf();
        // The check box wins over the queued value, which counts only when the control does not
        // exist. EseguiImpManual reads the stored mode after the walk.
        par.ModoMisuraMa = check != nullptr ? int16_t(check->isChecked() ? 1 : 0) : value;
        SalvaPannelloLavoro();
    } else if (slot == t.IDParFiltroZF27) {
        if (id.FrontEnd >= 1)
            ImpLocaliFiltroZF27Ma(value);
    } else if (slot == t.IDParAntennaZF27) {
        if (id.FrontEnd >= 1)
            ImpLocaliAntennaZF27Ma(value);
    } else if (slot == t.IDParGenPulTQ70) {
        if (rows::IsTQ70())
            ImpLocaliTQ70GenPulMa(value);
    } else if (slot == t.IDParFreqRipTQ70 || slot == t.IDParFreqRip2TQ70) {
        rows::ApplyRepetitionFrequencyTQ70(value, ImpLocaliTQ70FreqRipMa);
    } else if (slot == t.IDParBandaTQ70) {
        if (rows::IsTQ70() && par.GeneratoreImpulsi == 1)
            ImpLocaliTQ70BandMa(value);
    } else if (slot == t.IDParAttGenPulTQ70) {
        if (rows::IsTQ70() && par.GeneratoreImpulsi == 1)
            ImpLocaliTQ70AttImpGenMa(value);
    } else if (slot == t.IDParHighDynTQ70) {
        if (rows::IsTQ70())
            rxlink::ImpostaPreSel7M5Rx(core::mainwin::Window(), value);
    } else if (slot == t.IDParDisplayTQ70) {
        if (rows::IsTQ70())
            rxlink::ImpostaDisplayRx(core::mainwin::Window(), value);
    } else if (slot == t.IDParImmagineMa) {
        if (value > 0)
            core::CallInstalled("SalvaImmagineManual", upperCalls().SalvaImmagineManual, value);
    }
    return frame::Next::Continue;
}

// With the output on, the stored generator level, tracking and frequency follow the switch
// command, each through the mark its own row uses. If this entry at index 2 sends a level of -10,
// a level entry at index 3 is skipped when it holds -10 and sent when it holds -20.
void DispatchManual::applyRfOut(int32_t index, int16_t value) {
    const auto& par = core::g::ParComuniRec;
    ImpLocaliRFOutMa(value);
    if (par.UscitaRF == 1) {
        rows::SendOnce(level_, index, par.LivelloTG, ImpLocaliLivelloMa);
        rows::SendOnce(tracking_, index, par.Tracking, ImpLocaliTrackingMa);
        rows::SendOnce(generatorFreq_, index, par.FreqTG, ImpLocaliTGFreqenzaMa);
        if (rows::IsTQ70())
            rxlink::InserisciAttRFOutRx(core::mainwin::Window());
    }
    // Done whether the output is on or off.
    rows::ApplyFrontEndTracking();
}

} // namespace

void EseguiImpManual() {
    // Held in an optional so that the window can be enabled again before the final layout; on the
    // early return the destructor does it.
    std::optional<frame::MainWindowDisabled> windowDisabled(std::in_place);
    TentativiDetMa = 0;
    DispatchManual run;
    // The 0 sets no limit on passes: the walk repeats until a pass ends without new entries.
    const frame::Walk walk =
        frame::WalkQueue(0, [&run](int32_t i, const ImpPendenteRec& v) { return run.apply(i, v); });
    if (walk.abandoned)
        return;
    if (core::g::ParComuniRec.ModoMisuraMa == 1)
        ResetMaxHoldInfMa = core::True;
    if (core::g::AbortRx == core::False)
        RileggiHoldTimeMA();
    // Only the range of the last pass goes. If 5 entries were walked and 2 more were pushed during
    // the readback, those 2 stay for the next run.
    frame::RemoveWalkedEntries(walk.entriesWalked);
    windowDisabled.reset();
    // The flag is read afresh, because the readback above waits and an abort may have come in
    // meanwhile.
    if (core::g::AbortRx == core::False) {
        LayOutBarMeters();
        RidisegnaBarMeter = core::True;
    }
}

} // namespace settings
