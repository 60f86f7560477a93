// The Analyzer dispatcher: applies the pending settings between two sweeps. A base-family
// receiver gets one command per entry; a TQ60 or TQ70 gets most of them as one parameter block,
// sent once the run has filled all nine fields.

#include "settings/queue/dispatch.h"

#include "core/command_line.h"
#include "core/globals.h"
#include "core/main_window.h"
#include "core/number_text.h"
#include "link/error_display.h"
#include "link/exchange.h"
#include "link/identification.h"
#include "link/rbw_lists.h"
#include "link/setting_commands.h"
#include "link/setting_displays.h"
#include "link/status_queries.h"
#include "link/transport.h"
#include "link/vocabulary.h"
#include "link/waits.h"
#include "platform/do_events.h"
#include "platform/xp_check.h"
#include "platform/xp_text.h"
#include "settings/main_window_controls.h"
#include "settings/main_window_state.h"
#include "settings/queue/analyzer_block_tq.h"
#include "settings/queue/analyzer_members.h"
#include "settings/queue/dispatch_frame.h"
#include "settings/queue/dispatch_rows.h"
#include "settings/queue/hold_time_readback.h"
#include "settings/queue/initial_lists.h"
#include "settings/queue/manual_appliers.h"
#include "settings/rules/freq_range_rules.h"
#include "settings/rules/model_checks.h"
#include "settings/upper_calls.h"

#include <array>

namespace settings {

namespace {

/// Twelve passes in all: a receiver that keeps a handler pushing during every wait cannot hold
/// the Analyzer in its dispatch.
constexpr int kAnalyzerPasses = 12;

const QString kDashes = QStringLiteral("---");

using Field = AnalyzerBlockField;

QString OnOff(int16_t value) {
    return rxlink::ParolaOnOffRx(value).value_or(QString());
}

/// A frequency in MHz as a block field in Hz: "0.15e6".
QString HzField(double freqMHz) {
    return core::NormalizzaSepDec(core::CStrDbl(freqMHz) + QStringLiteral("e6"));
}

void RedrawGraph() {
    if (upperCalls().DrawGrid)
        upperCalls().DrawGrid();
    if (upperCalls().VisLimAn)
        upperCalls().VisLimAn();
}

/// On firmware that reads its hold time back, the hold-time box shows "---" until the next
/// read-back: a new bandwidth or detector changes the hold time the receiver uses.
void MarkHoldTimeForReadBack() {
    if (!FirmwareRileggeHoldTime())
        return;
    if (auto* box = mw::TBHoldTimeAn())
        box->setText(kDashes);
    if (upperCalls().VisualizzaHTAn)
        upperCalls().VisualizzaHTAn(core::False, 0);
}

bool HoldTimeAwaitsReadBack() {
    const auto* box = mw::TBHoldTimeAn();
    return box != nullptr && box->text() == kDashes;
}

class DispatchAnalyzer {
public:
    /// Walks the queue; false when the run was abandoned.
    bool walk() {
        walk_ = frame::WalkQueue(
            kAnalyzerPasses, [this](int32_t i, const ImpPendenteRec& v) { return apply(i, v); });
        return !walk_.abandoned;
    }

    void finish() {
        if (newerReceiver_ && !sendBlockTQ())
            return;
        ContaRiletturaHT = 1;
        ForzaRidimTracce = core::True;
        frame::RemoveWalkedEntries(walk_.entriesWalked);
    }

private:
    frame::Next apply(int32_t index, const ImpPendenteRec& entry);
    void applyToBlock(const ImpPendenteRec& entry, const TabIDParRxRec& t);
    void applyRfOut(int32_t index, int16_t value);
    void applyHoldTime(float timeMs);
    bool sendBlockTQ();
    void coupleBandwidth();

    const bool newerReceiver_ = RicevitoreTQ();
    frame::Walk walk_;
    double pendingStart_ = 0;
    AnalyzerBlockTQ block_;
    rows::SentOnce<rows::DynRefPair> pair_;
    rows::SentOnce<double> level_;
    rows::SentOnce<double> generatorFreq_;
    rows::SentOnce<int16_t> tracking_;
};

frame::Next DispatchAnalyzer::apply(int32_t index, const ImpPendenteRec& entry) {
    if (core::g::AbortRx != core::False) {
        rxlink::VisualizzaErroreRx(core::mainwin::Window(), kDashes, false);
        LoopModoAttivo = core::False;
        return frame::Next::Abandon;
    }
    const TabIDParRxRec& t = TabIDParRx;
    const auto& par = core::g::ParComuniRec;
    const auto& id = core::g::IdentitaRxRec;
    const int16_t slot = entry.Slot;
    const int16_t value = ValoreIntero(entry.Valore);

    if (newerReceiver_ &&
        (slot == t.IDParBWIF || slot == t.IDParAtt || slot == t.IDParPresel ||
         slot == t.IDParPreAmp || slot == t.IDParPulseLim || slot == t.IDParFStop ||
         slot == t.IDParHoldTime || slot == t.IDParDetectorAn)) {
        applyToBlock(entry, t);
    } else if (slot == t.IDParBWIF) {
        ImpLocaliBWIFAn(value);
        ImpLocaliHoldTimeAn(par.HoldTimeAn);
        MarkHoldTimeForReadBack();
    } else if (slot == t.IDParAtt) {
        if (rows::AttenuationNeedsPreampOff(value))
            ImpLocaliPreAmpAn(0);
        ImpLocaliAttAn(value);
    } else if (slot == t.IDParMinAtt) {
        const auto& table = rxlink::TabMinAttRx;
        if (value < 0 || value >= static_cast<int16_t>(table.size())) {
            ImpLocaliMinAttAn(value);
        } else if (table[static_cast<size_t>(value)] != MinAttApplicataAn) {
            MinAttApplicataAn = table[static_cast<size_t>(value)];
            ImpLocaliMinAttAn(value);
        }
    } else if (slot == t.IDParDinamica || slot == t.IDParRefLevel) {
        if (auto pair = rows::PairOfEntry(index, entry, OffsetRefLevAn);
            pair && pair_.Due(index, *pair)) {
            ImpLocaliRLDynAn(pair->dynamicsDb, pair->referenceDb);
            pair_.Mark(index, *pair);
        }
    } else if (slot == t.IDParPresel) {
        ImpLocaliPreselAn(value);
    } else if (slot == t.IDParPreAmp) {
        ImpLocaliPreAmpAn(value);
        SetDinRefLevPAPLAn();
    } else if (slot == t.IDParPulseLim) {
        ImpLocaliPulseLimAn(value);
        SetDinRefLevPAPLAn();
    } else if (slot == t.IDParFStart) {
        pendingStart_ = ValoreDoppio(entry.Valore);
    } else if (slot == t.IDParFStop) {
        if (ValidazioneFreqAnFatta != core::False) {
            ValidazioneFreqAnFatta = core::False;
            ImpLocaliFreqStartStopAn(pendingStart_, ValoreDoppio(entry.Valore));
        }
    } else if (slot == t.IDParHoldTime) {
        applyHoldTime(ValoreSingolo(entry.Valore));
    } else if (slot == t.IDParRFOut) {
        applyRfOut(index, value);
    } else if (slot == t.IDParLivello) {
        rows::SendOnce(level_, index, ValoreDoppio(entry.Valore), ImpLocaliLivelloAn);
    } else if (slot == t.IDParTracking) {
        rows::SendOnce(tracking_, index, value, ImpLocaliTrackingAn);
        if (id.FrontEnd >= 1 && value == 0)
            rows::SendOnce(generatorFreq_, index, par.FreqTG, ImpLocaliTGFreqenzaAn);
    } else if (slot == t.IDParTGFreq) {
        rows::SendOnce(generatorFreq_, index, ValoreDoppio(entry.Valore), ImpLocaliTGFreqenzaAn);
    } else if (slot == t.IDParDetectorAn) {
        ImpLocaliDetectorAn(value);
        if (id.VarianteF != core::False) {
            ImpLocaliHoldTimeAn(par.HoldTimeAn);
            MarkHoldTimeForReadBack();
        }
    } else if (slot == t.IDParUnit) {
        ImpLocaliUnitAn(value);
    } else if (slot == t.IDParCF) {
        ImpLocaliCFAn(value);
    } else if (slot == t.IDParLineSwitch) {
        if (value >= 0)
            rows::ApplyLine(value, {ImpLocaliLineSwitchL2LT52TQAn, ImpLocaliLineSwitchSWB9An,
                                    ImpLocaliLineSwitchLN33An, ImpLocaliLineSwitchAn, true});
        RidisegnaAn = core::True;
        RedrawGraph();
    } else if (slot == t.IDParVHSwitch) {
        if (value >= 0)
            ImpLocaliVHSwitchAn(value);
    } else if (slot == t.IDParLimit) {
        ImpLocaliLimitAn();
    } else if (slot == t.IDParWaterfall) {
        if (value == 1 || MarcaWaterfallAn != core::False) {
            MarcaWaterfallAn = core::False;
            if (upperCalls().AvviaRegistrazioneWaterfall)
                upperCalls().AvviaRegistrazioneWaterfall();
        }
        RidisegnaAn = core::True;
    } else if (slot == t.IDParFiltroZF27) {
        if (id.FrontEnd >= 1)
            ImpLocaliFiltroZF27An(value);
    } else if (slot == t.IDParAntennaZF27) {
        if (id.FrontEnd >= 1)
            ImpLocaliAntennaZF27An(value);
    } else if (slot == t.IDParGenPulTQ70) {
        if (rows::IsTQ70())
            ImpLocaliTQ70GenPulAn(value);
    } else if (slot == t.IDParFreqRipTQ70 || slot == t.IDParFreqRip2TQ70) {
        rows::ApplyRepetitionFrequencyTQ70(value, ImpLocaliTQ70FreqRipAn);
    } else if (slot == t.IDParBandaTQ70) {
        if (rows::IsTQ70() && par.GeneratoreImpulsi == 1)
            ImpLocaliTQ70BandAn(value);
    } else if (slot == t.IDParAttGenPulTQ70) {
        if (rows::IsTQ70() && par.GeneratoreImpulsi == 1)
            ImpLocaliTQ70AttImpGenAn(value);
    } else if (slot == t.IDParDisplayTQ70) {
        if (rows::IsTQ70())
            rxlink::ImpostaDisplayRx(core::mainwin::Window(), value);
    }
    return frame::Next::Continue;
}

/// The rows that on a TQ60 or TQ70 only fill their block field.
void DispatchAnalyzer::applyToBlock(const ImpPendenteRec& entry, const TabIDParRxRec& t) {
    const int16_t slot = entry.Slot;
    const int16_t value = ValoreIntero(entry.Valore);
    if (slot == t.IDParBWIF) {
        ParAnTQRec.BWIF = value;
        block_[Field::Bandwidth] = rxlink::TestoInteroRx(value);
    } else if (slot == t.IDParAtt) {
        ParAnTQRec.IndiceAtt = value;
        const auto& values = rxlink::ListaAttRx.Valori;
        if (value >= 0 && value < values.size())
            block_[Field::Attenuation] = rxlink::TestoInteroRx(values[value]);
    } else if (slot == t.IDParPresel) {
        ParAnTQRec.Presel = OnOff(value);
        block_[Field::Preselector] = ParAnTQRec.Presel;
    } else if (slot == t.IDParPreAmp) {
        ParAnTQRec.PreAmp = rxlink::DetValorePreAmp(value);
        block_[Field::Preamp] = ParAnTQRec.PreAmp;
    } else if (slot == t.IDParPulseLim) {
        ParAnTQRec.PulseLim = OnOff(value);
        block_[Field::PulseLimiter] = ParAnTQRec.PulseLim;
    } else if (slot == t.IDParFStop) {
        const double stopMHz = ValoreDoppio(entry.Valore);
        ParAnTQRec.FreqStartHz = pendingStart_ * 1000000.0;
        ParAnTQRec.FreqStopHz = stopMHz * 1000000.0;
        block_[Field::Start] = HzField(pendingStart_);
        block_[Field::Stop] = HzField(stopMHz);
    } else if (slot == t.IDParHoldTime) {
        ParAnTQRec.HoldTimeS = ValoreSingolo(entry.Valore) / 1000.0f;
        block_[Field::HoldTime] = core::NormalizzaSepDec(core::CStrSng(ParAnTQRec.HoldTimeS));
    } else if (slot == t.IDParDetectorAn) {
        SettaParaDetTQ(block_[Field::Detector], value);
    }
}

void DispatchAnalyzer::applyHoldTime(float timeMs) {
    ImpLocaliHoldTimeAn(timeMs);
    if (FirmwareRileggeHoldTime()) {
        // A receiver that took another hold time is sent the wanted one twice more.
        const std::optional<QString> reply = rxlink::LeggiHoldTimeRx(core::mainwin::Window());
        if (reply && !reply->isEmpty() && !reply->contains(QLatin1Char('-')) &&
            DetHoldTimeNum(*reply) != timeMs) {
            ImpLocaliHoldTimeAn(timeMs);
            ImpLocaliHoldTimeAn(timeMs);
        }
    }
    if (!HoldTimeAwaitsReadBack())
        RileggiHoldTimeAN();
}

void DispatchAnalyzer::applyRfOut(int32_t index, int16_t value) {
    const auto& par = core::g::ParComuniRec;
    const QString text = OnOff(value);
    if (text != RFOutApplicatoAn) {
        RFOutApplicatoAn = text;
        ImpLocaliRFOutAn(value);
    }
    if (par.UscitaRF == 1) {
        rows::SendOnce(level_, index, par.LivelloTG, ImpLocaliLivelloAn);
        rows::SendOnce(generatorFreq_, index, par.FreqTG, ImpLocaliTGFreqenzaAn);
        rows::SendOnce(tracking_, index, par.Tracking, ImpLocaliTrackingAn);
        if (rows::IsTQ70())
            rxlink::InserisciAttRFOutRx(core::mainwin::Window());
    }
    rows::ApplyFrontEndTracking();
}

/// The newer receivers' block; false when the run was abandoned on the way.
bool DispatchAnalyzer::sendBlockTQ() {
    // A block with an empty field has the nine parameters queued and walked once more. Their
    // values do not change by queuing them again, so once is enough: a field that is still
    // empty then (a detector with no letter) is left to `ControllaStDetTQ` or to the receiver's
    // refusal, which the error frame shows, rather than to an endless wait.
    if (!IsAnalyzerBlockComplete(block_)) {
        rxlink::DelayTQ(0.5f);
        frame::RemoveWalkedEntries(walk_.entriesWalked);
        pair_.Shift(walk_.entriesWalked);
        level_.Shift(walk_.entriesWalked);
        generatorFreq_.Shift(walk_.entriesWalked);
        tracking_.Shift(walk_.entriesWalked);
        ReimpostaParaTQ();
        if (!walk())
            return false;
    }
    QWidget* window = core::mainwin::Window();
    for (;;) {
        const std::array<QString, 5> remembered = {block_[Field::Start], block_[Field::Stop],
                                                   block_[Field::Detector], block_[Field::HoldTime],
                                                   block_[Field::Bandwidth]};
        bool allDiffer = true;
        for (size_t i = 0; i < remembered.size(); ++i)
            allDiffer = allDiffer && remembered[i] != ParTQRicordati[i];
        if (allDiffer) {
            ParTQRicordati = remembered;
            ParTQCambiati = core::True;
        }
        ControllaStDetTQ(block_[Field::Detector]);
        const QString text = AnalyzerBlockText(block_);
        rxlink::UltimoBloccoAFD = {core::Val(block_[Field::Start]), core::Val(block_[Field::Stop]),
                                   static_cast<int16_t>(core::Val(block_[Field::Bandwidth]))};
        ImpostaParaAnTQ(window, text);
        if (rxlink::ErroreBloccoAFD == core::False)
            break;
        rxlink::ErroreBloccoAFD = core::False;
        coupleBandwidth();
        // The refusal was for settings the operator had changed meanwhile; a block that the
        // current settings rebuild unchanged would only be refused again without end.
        if (AnalyzerBlockText(block_) == text)
            break;
    }
    rxlink::RileggiVisRBW(CurrentTab());
    if (core::g::AbortRx == core::False) {
        if (upperCalls().AttivaAnTQ)
            PuntiStreamTQ = upperCalls().AttivaAnTQ();
        if (core::SwitchPresente(QStringLiteral("/LOADINPUT")))
            rxlink::ReplayAvviato = core::False;
    }
    return true;
}

/// The receiver refused the block's bandwidth for the span: the bandwidth is coupled to the
/// span and the block takes the current bandwidth, start and stop.
void DispatchAnalyzer::coupleBandwidth() {
    const auto& par = core::g::ParComuniRec;
    if (auto* coupledCheck = mw::ChKCoupled())
        coupledCheck->setChecked(true);
    core::CallInstalled("MostraMsgBox", upperCalls().MostraMsgBox, QStringLiteral("BW IF Coupled"),
                        1500, int16_t(20));
    core::g::FlagChiusuraForm = core::True;
    const int16_t code = rxlink::ListaRBWTQ.Codici.value(par.IndiceBWIF);
    ParAnTQRec.BWIF = code;
    block_[Field::Bandwidth] = rxlink::TestoInteroRx(code);
    block_[Field::Start] = HzField(par.FreqStartAn);
    block_[Field::Stop] = HzField(par.FreqStopAn);
    ParAnTQRec.FreqStartHz = par.FreqStartAn * 1000000.0;
    ParAnTQRec.FreqStopHz = par.FreqStopAn * 1000000.0;
    core::g::AbortRx = core::False;
    RedrawGraph();
    platform::DoEvents();
}

} // namespace

void AggiornaImpAnalyzer() {
    if (RichiestaImpIniziale != core::False) {
        const auto& id = core::g::IdentitaRxRec;
        if (id.TipoOEM >= 2 || id.ComandiLinkFW != core::False)
            VariazioneFStartFStopParCom();
        ImpoInizAn();
        RichiestaImpIniziale = core::False;
    }
    if (CodaImpRx.Voci.front().Slot >= 1)
        EseguiImpAnalyzer();
}

void EseguiImpAnalyzer() {
    const frame::MainWindowDisabled windowDisabled;
    DispatchAnalyzer run;
    rxlink::InviaStopSweepRx();
    // A TQ60 acknowledges the stop too ("TQ&SAO=OK"); a purge before that reply came would
    // leave it to the first setting, whose own refusal it could pass off as accepted. So the
    // pause is kept for every receiver (`Delay` skips the newer ones, `DelayTQ` the others).
    rxlink::Delay(0.05f);
    rxlink::DelayTQ(0.05f);
    rxlink::SvuotaBufferRx();
    if (run.walk())
        run.finish();
}

} // namespace settings
