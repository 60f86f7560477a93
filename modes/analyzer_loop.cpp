/*
 * Runs the Analyzer's acquisition within the caller's thread until the mode ends, an error stops
 * it or a stream restart is needed. Each turn of CicloAnalyzer::esegui has three parts: an outer
 * pass that prepares the receiver, inner passes that repeat until there is something to process,
 * and an end of pass that sizes the trace arrays and fills them through UpDateSweep. The point
 * count travels between them in risultato_, where -2 stands for settings waiting to be applied and
 * -100 for a held display. Handlers influence the loop through shared flags and the settings
 * queue, so the order in which flags are tested and lowered matters.
 */
#include "modes/analyzer_loop.h"

#include "core/command_line.h"
#include "core/globals.h"
#include "core/main_window.h"
#include "graph/analyzer_markers.h"
#include "graph/analyzer_state.h"
#include "graph/analyzer_traces.h"
#include "graph/analyzer_view.h"
#include "graph/marker_state.h"
#include "graph/pointer_events.h"
#include "graph/scale.h"
#include "link/error_display.h"
#include "link/frm_replay.h"
#include "link/identification.h"
#include "link/model_config.h"
#include "link/ring_buffer.h"
#include "link/setting_commands.h"
#include "link/transport.h"
#include "link/vocabulary.h"
#include "link/waits.h"
#include "modes/analyzer_controls.h"
#include "modes/analyzer_state.h"
#include "modes/analyzer_timing.h"
#include "modes/main_window_controls.h"
#include "modes/stream_input.h"
#include "modes/sweep_header.h"
#include "modes/tq_frames.h"
#include "modes/trace_state.h"
#include "modes/trace_update.h"
#include "modes/waterfall_calls.h"
#include "platform/clock.h"
#include "platform/deadline.h"
#include "platform/dialogs.h"
#include "platform/do_events.h"
#include "settings/controls/battery.h"
#include "settings/main_window_controls.h"
#include "settings/main_window_state.h"
#include "settings/queue/analyzer_members.h"
#include "settings/queue/dispatch.h"
#include "settings/queue/hold_time_readback.h"
#include "settings/queue/pending_queue.h"
#include "settings/rules/freq_range_rules.h"
#include "settings/rules/frontend_availability.h"
#include "settings/rules/model_checks.h"
#include "settings/rules/model_texts.h"
#include "shell/colours/redraw_requests.h"
#include "shell/main_layout.h"
#include "shell/mode_calls.h"

#include <algorithm>

namespace modes {

namespace {

using core::False;
using core::True;

/// Index of the battery display's release in `SoglieFWTab`.
constexpr size_t SogliaBatteria = 3;
/// The waterfall stage after the receiver time-out message: the recorder asks again.
constexpr int16_t StatoWFDopoTimeOut = 2;

void abilitaMenuSalvataggio(bool abilita) {
    if (QAction* voce = mw::MNUSaveImage())
        voce->setEnabled(abilita);
    if (QAction* voce = mw::MNUSsaveClipboard())
        voce->setEnabled(abilita);
    for (int i = 0; i < mw::MNUSaveAs.count(); ++i)
        if (QAction* voce = mw::MNUSaveAs(i))
            voce->setEnabled(abilita);
}

// The stored value is a float compared exactly, so nothing but 1.0 counts as lit; k must be a
// valid index, not the -1 that ultimoMarker can return.
bool markerAcceso(int k) {
    return core::g::ParComuniRec.MarkerAn[static_cast<size_t>(k)] == 1.0f;
}

// Limits the shared index to the two markers 0 and 1. A value of -1 makes the loops that run up to
// it do nothing.
int ultimoMarker() {
    return std::clamp<int>(core::g::StatoMarkerAn.UltimoMK, -1, 1);
}

void riposizionaMarkerAccesi() {
    for (int k = 0; k <= ultimoMarker(); ++k)
        if (markerAcceso(k))
            graph::MoveMarkerGlob(static_cast<int16_t>(k), graph::PuntiAnCorrenti);
}

void ridisegnaTutto() {
    graph::RidisegnaGraf();
    graph::PosizionaMarker();
}

/// Applies every setting afresh (with the full initial list), then lets the receiver settle.
void reinizializzaImpostazioni() {
    settings::RichiestaImpIniziale = True;
    settings::AggiornaImpAnalyzer();
    rxlink::Delay(0.5f);
}

/// One call of the loop: its passes and the state they keep between them.
class CicloAnalyzer {
public:
    void esegui();

private:
    // Ritorna ends the whole call. PassoEsterno depends on who returns it: from finePasso it leads
    // to the next outer pass, from passoTenuto to another inner pass.
    enum class Segue { Ritorna, FinePasso, PassoEsterno };

    bool passoEsterno();
    Segue passoInterno();
    Segue passoTenuto();
    Segue acquisisci();
    Segue finePasso();
    bool ridimensionaTracce();
    void fineConErrore();

    QWidget* finestra() const { return core::mainwin::Window(); }

    // Asks the next outer pass to read the firmware release again; raised after a time-out
    // message, after applied settings and after an empty sweep.
    bool letturaFW_ = true;
    float numeroFW_ = 0;
    bool primaBatteria_ = true;
    // Acquisitions without points since the last outer pass, which sets it back to 0.
    int contaFallimenti_ = 0;
    int32_t risultato_ = 0;
    // Point count and hold time for which the trace arrays were last sized; a difference from the
    // current values makes finePasso size them again. Starting at 0, the first sweep with points
    // gets its arrays.
    int32_t puntiPrecedenti_ = 0;
    float holdPrecedente_ = 0;
    // Makes the next end of pass leave before it sizes or fills the traces.
    bool saltaTraccia_ = false;
    int16_t statoWF_ = 1;
    int32_t contaTracceWF_ = 0;
    bool inviaRichiesta_ = false;
    /// The trace arrays hold a whole sweep: the last trace update received every point.
    bool tracciaIntera_ = false;
    /// Newer receivers: seconds of the loop's clock by which the next frame must come; no
    /// frame accepted yet in this call counts as passed.
    double scadenzaTQ_ = 0;
    platform::Deadline prossimoMarker_{std::chrono::milliseconds{0}};
    // Allows one full redraw per hold while Max Hold is on; each live pass arms it again.
    bool ridisegnoTenuto_ = false;
    /// Bytes that arrived while the display was held: read away, not interpreted.
    QByteArray byteTenuti_;
};

void CicloAnalyzer::esegui() {
    CollegaControlliAnalyzer();
    // What the entry sets before each call; these fields stand above the shell, so the call
    // sets them itself (the entry runs the call again after each stream restart).
    core::g::StatoMarkerAn.UltimoMK = 1;
    StatoOverRangeAn = 0;
    StatoHoldTQ = 0;
    TracciaAnAggiornata = False;
    graph::AttMostrataAn = -1;
    StatoReinitTQ = 1;
    graph::TracciaDisegnataAn = False;
    InizioTracceAn = True;
    settings::ContaRiletturaHT = 0;
    RiconfigRx = False;
    RelSWAnalyzer = QStringLiteral("Rel. SW ") + core::g::VersioneProgramma;
    RelFWAnalyzer = QStringLiteral("Rel. FW ") + core::g::ReleaseFWRx;
    for (;;) {
        if (!passoEsterno())
            return;
        // Anything but Ritorna goes on to finePasso, which relies on the risultato_ left by the
        // inner passes.
        Segue segue = passoInterno();
        if (segue == Segue::Ritorna)
            return;
        if (finePasso() == Segue::Ritorna)
            return;
    }
}

// Lowers the flag that the passes test, but does not leave the loop: each caller must still return
// by itself.
void CicloAnalyzer::fineConErrore() {
    rxlink::VisualizzaErroreRx(finestra(), QStringLiteral("---"), false);
    settings::LoopModoAttivo = False;
}

bool CicloAnalyzer::passoEsterno() {
    if (letturaFW_) {
        letturaFW_ = false;
        numeroFW_ = rxlink::NumRelFWRx();
    }
    if (numeroFW_ >= core::g::SoglieFWTab[SogliaBatteria]) {
        settings::VisualizzaBatteria(true, primaBatteria_);
        // Tested straight after the battery display, so that a receiver error ends the loop before
        // the reconfiguration below.
        if (core::g::AbortRx == True) {
            fineConErrore();
            return false;
        }
        primaBatteria_ = false;
    }
    const core::IdentitaRxRec& id = core::g::IdentitaRxRec;
    // Lowered before the work starts, so a request raised meanwhile is kept for the next outer
    // pass.
    if (!settings::RicevitoreTQ() && RiconfigRx == True) {
        RiconfigRx = False;
        settings::IngressoAttivo = 0;
        rxlink::ConfiguraControlliRx(core::mainwin::CurrentTab());
        settings::CompilaListaAncillari();
        // Copies the list that CompilaListaAncillari has just filled, so the two calls cannot
        // change places.
        rxlink::CompilaCBXDaArray(settings::mw::CBXLisn(), settings::ListaAncillariRx);
        if (id.ModelloLT52 != False || id.TipoOEM >= 1) {
            // Ingresso 1 is sent as 0 and Ingresso 2 as 1; for other values nothing is sent here.
            if (id.Ingresso == 1)
                rxlink::ImpostaCondRadRx(finestra(), 0);
            else if (id.Ingresso == 2)
                rxlink::ImpostaCondRadRx(finestra(), 1);
            settings::VariazioneFStartFStopParCom();
        }
    }
    if (shell::RiavvioAnDaResize == True) {
        settings::RichiestaImpIniziale = True;
        settings::AggiornaImpAnalyzer();
    }
    // Lowered here and not in the inner pass, which merely ends on it. Left raised, it would end
    // each live inner pass before any data is read.
    shell::RiavvioAnDaResize = False;
    settings::RidisegnaAn = False;
    contaFallimenti_ = 0;
    return true;
}

CicloAnalyzer::Segue CicloAnalyzer::passoInterno() {
    for (;;) {
        // Tested first, so that a held display neither asks for sweeps nor touches the traces.
        if (core::g::ParComuniRec.HoldWhenDone != 0) {
            if (passoTenuto() == Segue::Ritorna)
                return Segue::Ritorna;
            continue;
        }
        // The second half of an untick of Hold When Done. The restart is only requested here;
        // acquisisci returns on it after its read, and the entry then sets the stream up again.
        if (settings::RicevitoreTQ() && TracciaAnAggiornata == True && StatoHoldTQ == 2) {
            StatoHoldTQ = 0;
            TracciaAnAggiornata = False;
            settings::RiavvioAnTQ = 1;
        }
        // A resize asked for the settings to go out again: the pass ends with what it has.
        if (shell::RiavvioAnDaResize == True)
            return Segue::FinePasso;
        ridisegnoTenuto_ = true;
        if (settings::LoopModoAttivo != True)
            return Segue::Ritorna;
        // Saving is blocked while sweeps are being drawn; the held pass enables these menus again.
        abilitaMenuSalvataggio(false);
        settings::AbilitaDisabilitaPreSelAn(finestra(), settings::ContatoreCheckPreSel);
        if (shell::RipetiCicloAnDaMenu == True) {
            shell::RipetiCicloAnDaMenu = False;
            continue;
        }
        // With request 2, saltaTraccia_ also makes the end of pass leave the trace alone. The full
        // initial list then goes out at the next AggiornaImpAnalyzer.
        if (settings::RichiestaRiavvioAn > 0) {
            settings::RichiestaImpIniziale = True;
            if (settings::RichiestaRiavvioAn == 2)
                saltaTraccia_ = true;
            settings::RichiestaRiavvioAn = 0;
            return Segue::FinePasso;
        }
        if (core::SwitchPresente(QStringLiteral("/LOADINPUT")))
            rxlink::ReplayFlussoAttivo = True;
        if (StatoOverRangeAn == 0) {
            // Only a whole sweep is recorded. A pass cut short (a setting applied, the open
            // menu's hold, no data in time) leaves the start of a new sweep over the old one or
            // over the emptied arrays: the recording waits as before its first sweep.
            const auto& passoWF = waterfallCalls().EseguiWFAnalyzer;
            // Without a recorder or a whole sweep the result is true and the recorder is not
            // called, so its stage and trace count stay as they are.
            inviaRichiesta_ = passoWF && tracciaIntera_ ? passoWF(statoWF_, contaTracceWF_) : true;
        }
        const Segue segue = acquisisci();
        if (segue != Segue::PassoEsterno)
            return segue;
    }
}

/// Steps 11 to 14 of an inner pass: PassoEsterno here means "the inner pass again".
CicloAnalyzer::Segue CicloAnalyzer::acquisisci() {
    int32_t risultato = -1;
    if (!settings::RicevitoreTQ()) {
        risultato = GetVR41Header(inviaRichiesta_);
    } else {
        rxlink::SincSweep.ValoreHeader = -1;
        risultato = LeggiAnalyzerTQ();
        // Goes straight to the end of pass, which applies the waiting settings. The marker state 1
        // set here delays the markers' repositioning until new traces have come in.
        if (risultato == -2) {
            graph::StatoRiposMarkerAn = 1;
            risultato_ = risultato;
            return Segue::FinePasso;
        }
        if (settings::RiavvioAnTQ == 1)
            return Segue::Ritorna;
        // Zero points still count as a frame and renew the deadline. A negative result before the
        // deadline just leads to another inner pass.
        if (risultato >= 0) {
            float timeout = 0;
            scadenzaTQ_ = DetTimeOutUpDateAn(timeout);
        } else if (SecondiOrologio() > scadenzaTQ_) {
            // No frame in time, or none yet in this call: the entry sets the stream up again.
            settings::RiavvioAnTQ = 1;
            return Segue::Ritorna;
        }
    }
    risultato_ = risultato;
    graph::PuntiAnCorrenti = risultato;
    if (core::g::AbortRx == True) {
        fineConErrore();
        return Segue::Ritorna;
    }
    if (!settings::RicevitoreTQ()) {
        if (risultato <= 0) {
            // From the third failure in a row the receiver's sweep is started again, from the
            // tenth the operator is asked as well.
            if (contaFallimenti_ > 1) {
                // The sweep is stopped and given 0.3 s before the start and stop frequencies go
                // out again.
                rxlink::InviaStopSweepRx();
                rxlink::Delay(0.3f);
                const core::ParComuniRec& par = core::g::ParComuniRec;
                settings::ImpLocaliFreqStartStopAn(par.FreqStartAn, par.FreqStopAn);
            }
            if (contaFallimenti_ > 8) {
                VisMSGBOXTimeOutAn();
                statoWF_ = StatoWFDopoTimeOut;
                letturaFW_ = true;
            }
        }
        // Also counts a successful read, harmlessly, since the next outer pass clears it. While
        // reads keep failing it is not cleared, so after the tenth failure the eleventh asks the
        // operator again.
        ++contaFallimenti_;
    } else if (RichiestaTimeOutTQ == True) {
        VisMSGBOXTimeOutAn();
        statoWF_ = StatoWFDopoTimeOut;
        RichiestaTimeOutTQ = False;
        return Segue::FinePasso;
    }
    // Points are processed even if the mode was stopped meanwhile; finePasso tests that after
    // filling the trace.
    if (risultato > 0)
        return Segue::FinePasso;
    if (settings::LoopModoAttivo != True)
        return Segue::Ritorna;
    return Segue::PassoEsterno;
}

CicloAnalyzer::Segue CicloAnalyzer::passoTenuto() {
    // A deadline already in the past: when the hold ends, a read without a frame asks for a stream
    // restart at once instead of waiting.
    scadenzaTQ_ = -1.0;
    // Emptying the input during the hold keeps old bytes from being taken for the next sweep once
    // it ends.
    if (const int32_t n = rxlink::ByteDisponibiliRx(); n > 0)
        byteTenuti_ = rxlink::LeggiByteRx(n);
    if (RidisegnoHoldAn == True) {
        RidisegnoHoldAn = False;
        core::CallInstalled("MainPictResize", shell::layoutHooks().MainPictResize);
    }
    for (int k = 0; k <= ultimoMarker(); ++k) {
        if (!markerAcceso(k) || !prossimoMarker_.expired())
            continue;
        prossimoMarker_ = platform::Deadline(IntervalloMarker);
        graph::MoveMarkerGlob(static_cast<int16_t>(k), graph::PuntiAnCorrenti);
    }
    if (core::g::ParComuniRec.MaxHoldAn == 1 && ridisegnoTenuto_) {
        ridisegnoTenuto_ = false;
        ridisegnaTutto();
    }
    // Lets the operator's clicks run, among them the untick that ends the hold; the wait after it
    // keeps the held loop from spinning.
    platform::DoEvents();
    AttendiStream(IntervalloMarker);
    // A hold the menu hook made ends once the menu has closed.
    if (shell::HoldDaMenuAn == 1) {
        // Lowered before the box is unticked, so the menu's hold is ended once. Without a box the
        // stored setting is cleared directly, or the hold would not end.
        shell::HoldDaMenuAn = 0;
        if (XPCheck* hold = settings::mw::ChkHoldWhenDone())
            hold->setChecked(false);
        else
            core::g::ParComuniRec.HoldWhenDone = 0;
    }
    if (shell::RichiestaRidisegnoHold == True) {
        shell::RichiestaRidisegnoHold = False;
        ridisegnaTutto();
    }
    // Replaces a leftover -2, which the end of pass would take for settings to apply.
    risultato_ = -100;
    abilitaMenuSalvataggio(true);
    if (core::g::AbortRx == True) {
        fineConErrore();
        return Segue::Ritorna;
    }
    if (shell::RichiestaUscita == True || settings::LoopModoAttivo != True)
        return Segue::Ritorna;
    return Segue::PassoEsterno;
}

/// The trace arrays for the new point count, and the marker's frequency kept within the new
/// span. False when the memory cannot be had.
bool CicloAnalyzer::ridimensionaTracce() {
    // The hold time is recorded and the forced request lowered here; otherwise each end of pass
    // would size the arrays again.
    holdPrecedente_ = core::g::ParComuniRec.HoldTimeAn;
    settings::ForzaRidimTracce = False;
    if (graph::StatoRiposMarkerAn <= 0) {
        // The first marker keeps the frequency asked for, clamped into the graph.
        const double x = graph::DetXGrafDaFreq(core::g::StatoMarkerAn.FreqRichiestaMK[0]);
        graph::MouseMovePict(1, 0, x, 0);
    }
    // The count can be negative, for instance -1 when a time-out request on the newer receivers
    // ends the pass; the arrays are then sized for 0 points.
    if (!AllocaTracceAn(core::g::TracceAnalyzer, std::max(risultato_, 0))) {
        platform::dialogs().MsgBox(QStringLiteral("Not enough Memory"), platform::MsgButtons::OK,
                                   platform::MsgIcon::Critical, core::g::TitoloProgramma,
                                   finestra());
        return false;
    }
    core::g::StatoMarkerAn.FormatoFreqMK = DeterminaFormatoFreq(graph::StepHdrAn);
    // Keeps the unclamped result, because finePasso compares it with the raw count.
    puntiPrecedenti_ = risultato_;
    return true;
}

CicloAnalyzer::Segue CicloAnalyzer::finePasso() {
    const core::ParComuniRec& par = core::g::ParComuniRec;
    if (risultato_ == -2) {
        // Looked at before AggiornaImpAnalyzer applies the queue, to mark whether the change at
        // its head is the waterfall being switched on.
        const settings::ImpPendenteRec& primo = settings::CodaImpRx.Voci.front();
        settings::MarcaWaterfallAn = primo.Slot == settings::TabIDParRx.IDParWaterfall &&
                                             settings::ValoreIntero(primo.Valore) == 1
                                         ? True
                                         : False;
        // ConservaTracce serves one application of settings: it spares the full initial list this
        // time and is lowered.
        if (settings::ConservaTracce == True)
            settings::ConservaTracce = False;
        else
            settings::RichiestaImpIniziale = True;
        settings::AggiornaImpAnalyzer();
        rxlink::Delay(0.5f);
        RiconfigRx = True;
        letturaFW_ = true;
        graph::TracciaDisegnataAn = False;
        return Segue::PassoEsterno;
    }
    if (saltaTraccia_) {
        saltaTraccia_ = false;
        return Segue::PassoEsterno;
    }
    if (risultato_ != puntiPrecedenti_ || settings::ForzaRidimTracce == True ||
        par.HoldTimeAn != holdPrecedente_) {
        if (!ridimensionaTracce()) {
            // Short arrays would be written past their end: the acquisition stops here.
            settings::LoopModoAttivo = False;
            return Segue::Ritorna;
        }
    }
    // Counts end-of-pass steps after a settings change: 1 becomes 2 at the first trace, and at the
    // next one the lit markers are moved and the state returns to 0. The markers thus move on data
    // taken with the new settings.
    if (graph::StatoRiposMarkerAn == 1) {
        graph::StatoRiposMarkerAn = 2;
    } else if (graph::StatoRiposMarkerAn == 2) {
        graph::StatoRiposMarkerAn = 0;
        riposizionaMarkerAccesi();
    }
    if (settings::RicevitoreTQ())
        if (XPCheck* hold = settings::mw::ChkHoldWhenDone(); hold && !hold->isEnabled())
            hold->setEnabled(true);
    // False while the arrays are being written and true afterwards, so a handler running in
    // between does not take a half-filled trace for a completed one.
    TracciaAnAggiornata = False;
    int32_t punti = risultato_;
    const int32_t aggiornamento = UpDateSweep(punti);
    // With 500 points expected, a result of 500 is a whole sweep and 320 is not; an empty sweep
    // with 0 of 0 does not count as whole either.
    tracciaIntera_ = aggiornamento > 0 && aggiornamento >= risultato_;
    graph::TracciaDisegnataAn = True;
    TracciaAnAggiornata = True;
    shell::AcquisizioneAnAttiva = True;
    // The update was broken off, so the marker steps start again and the follow-up work below is
    // skipped.
    if (aggiornamento == -2) {
        graph::StatoRiposMarkerAn = 1;
        return Segue::PassoEsterno;
    }
    if (settings::LoopModoAttivo != True)
        return Segue::Ritorna;
    if (risultato_ == 0) {
        reinizializzaImpostazioni();
        RiconfigRx = True;
        letturaFW_ = true;
    } else if (!settings::RicevitoreTQ() && aggiornamento == -1) {
        // The stop comes first and the buffer is emptied after the pause; in the other order,
        // bytes still arriving would be left for the next header read.
        rxlink::InviaStopSweepRx();
        rxlink::Delay(0.05f);
        rxlink::SvuotaBufferRx();
    }
    if (aggiornamento > 0)
        if (QAction* waterfall = mw::MNUWaterfall(); waterfall && !waterfall->isEnabled())
            waterfall->setEnabled(true);
    // A value above 0 starts a countdown over completed passes: from 1 it goes to 2, then to 3,
    // where the hold time is read back and the counter cleared.
    if (!settings::RicevitoreTQ() && settings::ContaRiletturaHT > 0) {
        ++settings::ContaRiletturaHT;
        if (settings::ContaRiletturaHT >= 3) {
            settings::ContaRiletturaHT = 0;
            settings::RileggiHoldTimeAN();
        }
    }
    // Done once and only here, because the peak search needs a filled trace.
    if (shell::MarkerPiccoIniziale == True) {
        shell::MarkerPiccoIniziale = False;
        graph::CMBMarkerPeakClick();
    }
    return Segue::PassoEsterno;
}

} // namespace

// A new object for each call, so failure count, waterfall stage and frame deadline start afresh.
void EseguiAnalyzer() {
    CicloAnalyzer ciclo;
    ciclo.esegui();
}

float DetTimeOutUpDateAn(float& timeoutS) {
    const core::IdentitaRxRec& id = core::g::IdentitaRxRec;
    const core::ParComuniRec& par = core::g::ParComuniRec;
    // Eight hold times plus one second. A hold time of 100 ms gives 0.1 * 8 + 1 = 1.8 s, and the
    // factor below makes that 360 s.
    timeoutS = par.HoldTimeAn / 1000.0f * 8.0f + 1.0f;
    if (id.VarianteF != False && core::g::EstensioneRxRec.EstensionePresente == 0 &&
        par.Tracking == 1)
        timeoutS *= 200.0f;
    // Returns a point on the loop's clock, not a duration. The extra time is part of this value
    // but not of timeoutS.
    return static_cast<float>(SecondiOrologio() + timeoutS + TempoExtraRBWS());
}

void VisMSGBOXTimeOutAn() {
    const platform::MsgResult risposta = platform::dialogs().MsgBox(
        QStringLiteral("VR41 Did not respond"), platform::MsgButtons::RetryCancel,
        platform::MsgIcon::Exclamation, core::g::TitoloProgramma, core::mainwin::Window());
    // Cancel first waits for a changed setting or the button; both answers then apply all settings
    // afresh and request a reconfiguration.
    if (risposta == platform::MsgResult::Cancel)
        ControllaVarParAn();
    reinizializzaImpostazioni();
    platform::DoEvents();
    RiconfigRx = True;
    if (QWidget* avviso = mw::LBDelayCR(1))
        avviso->hide();
}

void ControllaVarParAn() {
    XPButton* pulsante = mw::CMBChangeSettigs();
    if (pulsante) {
        PosizionaCMBChangeSettigs(*pulsante);
        pulsante->show();
    }
    for (;;) {
        platform::DoEvents();
        // Slot above 0 at the head means a setting is waiting. The queue must hold at least one
        // entry even when idle, since front() is read without a test.
        if (settings::CodaImpRx.Voci.front().Slot > 0) {
            settings::AggiornaImpAnalyzer();
            break;
        }
        if (CambioSettingsPremuto == True) {
            CambioSettingsPremuto = False;
            break;
        }
        if (settings::LoopModoAttivo != True)
            break;
        // Each of these comes with an event.
        platform::WaitForEvents(BloccoMassimoAn);
    }
    // Reached from each way out of the wait, so the button does not stay over the graph.
    if (pulsante)
        pulsante->hide();
}

} // namespace modes
