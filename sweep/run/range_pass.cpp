/*
 * Drives one pass as a small state machine: PassoSweep programs the limits once, writes the sweep
 * definition, then repeats CicloAttesa until a cycle returns something other than Continua. A
 * cycle takes in bytes, reads them as an acknowledgement while attesaAck_ is set, and afterwards
 * decodes them into points that are stored, drawn and written. The decoder and context are built
 * only on an accepted acknowledgement; a refused one sends control back to writing the definition.
 * Results outlive the pass through the run and range structures held by reference, the shared scan
 * table and the global FlagSweepFinito.
 */
#include "sweep/run/range_pass.h"

#include "core/globals.h"
#include "core/main_window.h"
#include "link/rbw_names.h"
#include "link/setting_commands.h"
#include "link/traffic_log.h"
#include "link/transport.h"
#include "link/waits.h"
#include "modes/hold_time_bars.h"
#include "modes/main_window_controls.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/do_events.h"
#include "settings/controls/battery.h"
#include "settings/main_window_controls.h"
#include "settings/rules/input_link.h"
#include "settings/rules/model_checks.h"
#include "sweep/checks/cond_rad_checks.h"
#include "sweep/checks/input_switching.h"
#include "sweep/checks/mast_table_detectors.h"
#include "sweep/checks/pre_sweep_checks.h"
#include "sweep/checks/sweep_command.h"
#include "sweep/checks/sweep_exchange.h"
#include "sweep/run/level_stream.h"
#include "sweep/run/pause_resume.h"
#include "sweep/run/point_store.h"
#include "sweep/run/run_exits.h"

#include <algorithm>
#include <optional>

namespace sweep {

namespace {

using core::False;
using core::True;

/// Bytes that end the wait for the acknowledgement: the first check after a write waits for a
/// whole header, later ones for the shortest reply.
constexpr int32_t SogliaPrimaAttesa = 31;
constexpr int32_t SogliaAttesa = 10;
/// Deadlines in a row without a byte before the operator is asked.
constexpr int16_t ScadenzePrimaDelMessaggio = 3;
/// One read never takes more: a receiver that floods cannot grow the buffer much in a cycle.
constexpr int32_t MaxByteLettura = 1 << 20;

QWidget* Finestra() {
    return core::mainwin::Window();
}

// A reference into the shared scan table, not a copy: Acknowledgement changes the row's step
// through it. The index is not checked, so `riga` must be a valid row.
core::ScanTabRangeRec& Riga(int16_t riga) {
    return core::g::ScanTabRec.RigheScanTab[size_t(riga)];
}

bool Abort() {
    return core::g::AbortRx != False;
}

bool Stop() {
    return SweepDaFermare();
}

bool ErroreVisibile() {
    const QWidget* errore = settings::mw::FRMErrore();
    return errore && errore->isVisible();
}

/// The hold time the time-outs allow for, ms: a smart-detector row waits for the longer of its
/// two hold times.
float HoldTimeTimeOut(const core::ScanTabRangeRec& r) {
    if (r.SmartDetRiga == 1)
        return std::max(r.HoldTimeRiga, r.HoldTimePeakRiga);
    return r.HoldTimeRiga;
}

/// While it lives, row 0 of a two-step test's prescan holds the prescan detectors and hold
/// time, with which the receiver sweeps it; then the row's own detectors joined by the prescan
/// ones. Nothing without the mast-table ancillary.
class DetPreScanMT {
public:
    DetPreScanMT() { DeterminaDetPreScanMT(); }
    ~DetPreScanMT() {
        RipristinaDetOriginaliMT();
        UnisciDetPreScanMeasureMT();
    }
    // A copied guard would restore and join the detectors a second time.
    DetPreScanMT(const DetPreScanMT&) = delete;
    DetPreScanMT& operator=(const DetPreScanMT&) = delete;
};

// Snapshot taken after the acknowledgement, so a change of the globals during the cycles does not
// reach the points. MappaDetSweep is copied after DeterminaNDetSelSweep has run for this row; keep
// that order.
ContestoPassoSweep ContestoPasso(const StatoRunSweep& run, const StatoRangeSweep& range) {
    const core::ScanTabRangeRec& r = Riga(range.Riga);
    ContestoPassoSweep c;
    c.Riga = range.Riga;
    c.FreqStopMHz = r.FreqStopRiga;
    c.ContaPassi = range.ContaPassi;
    c.NumPassi = range.NumPassi;
    c.Ripetizione = run.NumeroRipetizione;
    c.TavolaMast = run.TavolaMast;
    c.PrimaPosizioneFatta = run.InviluppoPresente;
    c.AltezzaCm = run.AltezzaCm;
    c.AngoloGradi = run.AngoloGradi;
    c.InsLossAttivo = core::g::ParComuniRec.InsertionLoss == 1;
    c.ModoWorst = core::g::ScanTabRec.ModoWorstLine;
    c.StepDaTabella = r.StepDaTabella == 1;
    c.NumDet = DeterminaNDetSelSweep(range.Riga);
    c.MappaDet = MappaDetSweep;
    c.Grafica = DetGraficaPassoSweep();
    return c;
}

class PassoSweep {
public:
    PassoSweep(StatoRunSweep& run, StatoRangeSweep& range) : run_(run), range_(range) {}

    EsitoPasso Esegui();

private:
    // Continua asks for another cycle and Rinvia for the definition to be written again; the other
    // four end the pass, each with its own EsitoPasso.
    enum class Ciclo { Continua, FinePasso, ErroreFile, Uscito, Rinvia, GuastoFlusso };

    // Uses holdTime_, so ScriviComando must have set it first. A hold time of 500 ms gives 3 + 8 *
    // 0.5 = 7 s from now, plus the extra time of the row's RBW; the clamp keeps the row's index
    // inside the name table.
    double Scadenza() const {
        const QString rbw = rxlink::TabNomiRBW()[size_t(
            std::clamp<int>(Riga(range_.Riga).IndiceRBWRiga, 0, rxlink::NumNomiRBW - 1))];
        return OraSweep() + 3.0 + 8.0 * holdTime_ / 1000.0 +
               double(rxlink::DetTimeOutExtraRBW(rbw).count());
    }
    EsitoPasso UscitaErrore(VarianteUscitaErrore variante) {
        UscitaErroreSweep(run_, variante);
        return EsitoPasso::Uscito;
    }

    std::optional<EsitoPasso> ProgrammaLimiti();
    /// Writes the definition; empty when the pass goes on to its cycles.
    std::optional<EsitoPasso> ScriviComando();
    Ciclo CicloAttesa();
    int32_t AttendiByte();
    Ciclo Acknowledgement();
    Ciclo Decodifica();
    Ciclo GuastoFlusso(RangeEnd causa);
    Ciclo ControllaScadenza();
    void SpurgaFinoAScadenza();

    StatoRunSweep& run_;
    StatoRangeSweep& range_;
    float holdTime_ = 0;
    bool attesaAck_ = false;
    int32_t soglia_ = SogliaPrimaAttesa;
    double scadenzaCiclo_ = 0;
    int16_t scadenzeDiFila_ = 0;
    std::optional<LevelStreamDecoder> decoder_;
    ContestoPassoSweep contesto_;
    TracciaInCorso traccia_;
};

// Runs once per pass, outside the resend loop of Esegui. An empty result means go on; an abort is
// tested apart from a failure because it leaves through a different exit.
std::optional<EsitoPasso> PassoSweep::ProgrammaLimiti() {
    QString nome;
    int16_t on = 0;
    const int16_t ok = ProgrammaLimitiSweep(Finestra(), run_.TavolaMast ? True : False, range_.Riga,
                                            run_.Limiti, nome, on);
    if (ok != True)
        return UscitaErrore(VarianteUscitaErrore::Programmazione);
    if (Abort())
        return UscitaErrore(VarianteUscitaErrore::Abort);
    return std::nullopt;
}

std::optional<EsitoPasso> PassoSweep::ScriviComando() {
    // Each write starts from empty buffers, so bytes that answered a refused definition are not
    // taken for the reply to this one.
    attesaAck_ = true;
    rxlink::SvuotaBufferRx();
    run_.Ricevuti.clear();
    QString comando;
    {
        // Hold time, detector count and command must all be read while the guard lives, or they
        // would describe different detectors on row 0. The block ends before any return, with the
        // row already restored.
        const DetPreScanMT preScan;
        holdTime_ = HoldTimeTimeOut(Riga(range_.Riga));
        DeterminaNDetSelSweep(range_.Riga);
        comando = DeterminaComandoSweep(Finestra(), range_.Riga);
    }
    if (comando == ComandoRifiutato)
        return UscitaErrore(VarianteUscitaErrore::Programmazione);
    // With no frequency to sweep nothing is written to the receiver and only this pass ends,
    // whereas a refused command above ends the run.
    if (comando == ComandoSenzaFreq)
        return EsitoPasso::Finito;
    if (run_.ReleaseFW >= core::g::SoglieFWTab[core::SogliaFWBatteria]) {
        if (!ErroreVisibile())
            settings::VisualizzaBatteria(false, run_.PrimaLetturaBatteria);
        if (Abort())
            return UscitaErrore(VarianteUscitaErrore::Abort);
        run_.PrimaLetturaBatteria = false;
    }
    if (!Stop() && !run_.NotMixed) {
        int16_t riga = range_.Riga;
        ControlloRigaPerRigaST(riga);
    }
    if (!ErroreVisibile())
        rxlink::ImpostaTrackingRx(Finestra(), core::g::ParComuniRec.Tracking);
    rxlink::Delay(0.1f);
    if (!settings::RicevitoreTQ())
        rxlink::SvuotaBufferRx();
    SettaCondRadPassoSweep(range_.Start, range_.Stop, range_.Riga);
    settings::ControllaSetLinkSw(range_.Start, range_.Stop, Riga(range_.Riga).LinkRiga);
    rxlink::ScriviLogSweepRx(comando.toLatin1(), false);
    rxlink::ScriviComandoRx(comando);
    // AttendiByte lowers the threshold after its first check, so it has to be raised again for
    // each write.
    soglia_ = SogliaPrimaAttesa;
    rxlink::Delay(1.0f);
    // The acknowledgement may be on its way.
    platform::clock().waitStarts();
    // Left set by an earlier pass, the flag would make ControllaScadenza end this one in its first
    // cycle.
    FlagSweepFinito = False;
    scadenzeDiFila_ = 0;
    scadenzaCiclo_ = Scadenza();
    // Without a decoder Decodifica does nothing, which holds decoding back until the new
    // definition is accepted.
    decoder_.reset();
    return std::nullopt;
}

// Returns the number of bytes ready, possibly 0. While streaming it returns after one look,
// pausing briefly if nothing came; while an acknowledgement is due it stays until the threshold,
// the deadline or an abort, and in the last two cases may return fewer bytes than the threshold.
int32_t PassoSweep::AttendiByte() {
    double scadenzaDati = Scadenza();
    int32_t ultimo = -1;
    for (;;) {
        if (run_.ProgressoHoldTime)
            modes::AggiornaPBGrandiHTSw(Riga(range_.Riga).HoldTimeRiga);
        platform::DoEvents();
        const int32_t n = rxlink::ByteDisponibiliRx();
        // The deadline moves on whenever the count changes, so a slow reply is not cut off while
        // it is still growing.
        if (n != ultimo) {
            ultimo = n;
            scadenzaDati = Scadenza();
        }
        if (OraSweep() > scadenzaDati || Abort())
            return n;
        if (!attesaAck_) {
            if (n <= 0)
                platform::PollPause();
            return n;
        }
        // With 12 bytes ready the first check fails (12 < 31) and lowers the threshold; the next
        // check accepts the same 12 (12 >= 10).
        if (n >= soglia_) {
            soglia_ = SogliaAttesa;
            return n;
        }
        soglia_ = SogliaAttesa;
        platform::PollPause();
    }
}

// Discards what the receiver still sends until the cycle's deadline, which CicloAttesa has just
// renewed, or until a stop. The buffer is emptied at least once.
void PassoSweep::SpurgaFinoAScadenza() {
    // The next radiated row switches the input again after a refused definition.
    rxlink::IngressoImpostato = 1;
    do {
        rxlink::SvuotaBufferRx();
        platform::DoEvents();
        platform::PollPause();
    } while (OraSweep() < scadenzaCiclo_ && !Stop());
}

PassoSweep::Ciclo PassoSweep::Acknowledgement() {
    ParArraySweepRec par;
    par.FreqStart = range_.Start;
    par.FreqStop = range_.Stop;
    par.Step = range_.Step;
    par.IndiceRiga = range_.Riga;
    int16_t verdetto = ControllaImpostazioneSweep(run_.Ricevuti, Finestra(), attesaAck_, par);
    // The check may change the step. A positive one goes to the range and to the row, from which
    // StreamRowOf later builds the decoder; zero or less overrides the verdict and has the
    // definition sent again.
    if (par.Step > 0) {
        range_.Step = par.Step;
        Riga(range_.Riga).FreqStepRiga = par.Step;
    } else {
        verdetto = SweepDaRinviare;
    }
    if (verdetto == SweepDaRinviare) {
        SpurgaFinoAScadenza();
        return Ciclo::Rinvia;
    }
    if (verdetto == SweepFermato) {
        UscitaErroreSweep(run_, VarianteUscitaErrore::Programmazione);
        return Ciclo::Uscito;
    }
    attesaAck_ = false;
    // Nothing pending now: the count of failed acknowledgements starts again, so a later
    // single failure is resent in silence.
    ControllaImpostazioneSweep(run_.Ricevuti, Finestra(), attesaAck_, par);
    // The context and the decoder must see the same row 0 detectors as the command did, so the
    // guard is needed here a second time.
    const DetPreScanMT preScan;
    contesto_ = ContestoPasso(run_, range_);
    LevelStreamRow riga =
        StreamRowOf(Riga(range_.Riga), core::g::FreqTabMTRec, int32_t(LivelliRigaSweep.size()));
    riga.overRangeMarks = settings::RicevitoreTQ();
    decoder_.emplace(riga);
    return Ciclo::Continua;
}

PassoSweep::Ciclo PassoSweep::Decodifica() {
    if (!decoder_)
        return Ciclo::Continua;
    const LevelStreamResult esito = decoder_->Decode(run_.Ricevuti);
    if (esito.wholePoint && run_.ProgressoHoldTime) {
        run_.ProgressoHoldTime = false;
        if (QWidget* barra = modes::mw::PBTimerSweep(3))
            barra->hide();
    }
    EsitoPunto memorizzato = EsitoPunto::Memorizzato;
    // Points after the first one not stored are dropped, but the segments already queued are still
    // drawn below.
    for (const DecodedPoint& punto : esito.points) {
        memorizzato =
            ApplicaPuntoSweep(punto, contesto_, run_.File, run_.Etichetta, traccia_, run_.IEC);
        if (memorizzato != EsitoPunto::Memorizzato)
            break;
    }
    traccia_.Disegna();
    // A failed write is reported ahead of a stream fault. The timed flush is tried here even in a
    // cycle that brought no bytes.
    if (memorizzato == EsitoPunto::ScritturaFallita || !run_.File.ScaricaSeDovuto(OraSweep()))
        return Ciclo::ErroreFile;
    if (memorizzato == EsitoPunto::FuoriRange)
        return GuastoFlusso(RangeEnd::MorePoints);
    // The qualifier picks the free function that classifies the end; the member of the same name
    // would hide it.
    if (sweep::GuastoFlusso(esito.end))
        return GuastoFlusso(esito.end);
    if (esito.end != RangeEnd::None) {
        ScarigaDatiSweepRestanti(run_.Ricevuti);
        ControllaSweepFinito(run_.Ricevuti);
        return Ciclo::FinePasso;
    }
    // Only noted here: ControllaScadenza, next in the same cycle, ends the pass.
    if (esito.sweepFinished)
        FlagSweepFinito = True;
    return Ciclo::Continua;
}

// Retry hands the fault to the caller, which measures the whole range again; otherwise the run
// leaves through its error exit.
PassoSweep::Ciclo PassoSweep::GuastoFlusso(RangeEnd causa) {
    // What was whole before the fault reaches the disk before the operator is asked.
    if (!run_.File.ScaricaTutti())
        return Ciclo::ErroreFile;
    if (RiprovaGuastoFlusso(run_, TestoGuastoFlusso(causa)))
        return Ciclo::GuastoFlusso;
    UscitaErroreSweep(run_, VarianteUscitaErrore::Programmazione);
    return Ciclo::Uscito;
}

PassoSweep::Ciclo PassoSweep::ControllaScadenza() {
    // Files are closed here so that a failure to write the last records ends the pass as a file
    // error.
    if (FlagSweepFinito != False)
        return run_.File.ChiudiTutti() ? Ciclo::FinePasso : Ciclo::ErroreFile;
    if (OraSweep() < scadenzaCiclo_)
        return Ciclo::Continua;
    scadenzaCiclo_ = Scadenza();
    // Counting from 0, four expired deadlines pass in silence and the fifth opens the message.
    // Retry restarts the count at 1, so then the fourth does.
    if (scadenzeDiFila_ <= ScadenzePrimaDelMessaggio) {
        ++scadenzeDiFila_;
        return Ciclo::Continua;
    }
    scadenzeDiFila_ = 0;
    const platform::MsgResult risposta = platform::dialogs().MsgBox(
        QStringLiteral("VR41 Time out"), platform::MsgButtons::RetryCancel,
        platform::MsgIcon::Exclamation, QString(), Finestra());
    if (risposta == platform::MsgResult::Retry) {
        scadenzaCiclo_ = Scadenza();
        scadenzeDiFila_ = 1;
        return Ciclo::Continua;
    }
    // Giving up ends the pass normally, with its files kept; the flag tells the caller to skip the
    // hold time readback.
    run_.AbortTimeOut = true;
    return Ciclo::FinePasso;
}

// One cycle: events first, so that a click on pause, stop or abort counts at once, then the exits,
// the bytes, the decoding and the deadline. If abort and stop are both set, abort wins.
PassoSweep::Ciclo PassoSweep::CicloAttesa() {
    platform::DoEvents();
    // A pause may hold the run for long: what it measured goes to disk first.
    if (StatoPausaSweep == PausaRichiesta && !run_.File.ScaricaTutti())
        return Ciclo::ErroreFile;
    ControllaPausaSweep(run_.ReleaseFW, run_.Ricevuti);
    if (Abort()) {
        UscitaErroreSweep(run_, VarianteUscitaErrore::Abort);
        return Ciclo::Uscito;
    }
    if (Stop()) {
        FineStopSweep(run_, range_.Riga);
        return Ciclo::Uscito;
    }
    const int32_t n = AttendiByte();
    if (n > 0) {
        // Bytes beyond the limit wait for the next cycle: of 1,500,000 ready, 1,048,576 are taken
        // now.
        const QByteArray letti = rxlink::LeggiByteRx(std::min(n, MaxByteLettura));
        rxlink::ScriviLogSweepRx(letti, true);
        run_.Ricevuti += letti;
        platform::clock().waitStarts();
        // Any byte proves the link alive, so both the count of silent deadlines and the deadline
        // start afresh.
        scadenzeDiFila_ = 0;
        scadenzaCiclo_ = Scadenza();
        if (attesaAck_)
            if (const Ciclo esito = Acknowledgement(); esito != Ciclo::Continua)
                return esito;
    }
    if (const Ciclo esito = Decodifica(); esito != Ciclo::Continua)
        return esito;
    return ControllaScadenza();
}

EsitoPasso PassoSweep::Esegui() {
    if (const auto uscita = ProgrammaLimiti())
        return *uscita;
    for (;;) {
        if (const auto esito = ScriviComando())
            return *esito;
        for (;;) {
            const Ciclo esito = CicloAttesa();
            if (esito == Ciclo::Continua)
                continue;
            // Leaves only the inner loop: the definition is built and written again, while the
            // limits stay as programmed.
            if (esito == Ciclo::Rinvia)
                break;
            if (esito == Ciclo::Uscito)
                return EsitoPasso::Uscito;
            if (esito == Ciclo::ErroreFile)
                return EsitoPasso::ErroreFile;
            if (esito == Ciclo::GuastoFlusso)
                return EsitoPasso::GuastoFlusso;
            return EsitoPasso::Finito;
        }
    }
}

} // namespace

// A new object for each pass, so no decoder, deadline or trace carries over from the one before.
EsitoPasso MisuraPasso(StatoRunSweep& run, StatoRangeSweep& range) {
    return PassoSweep(run, range).Esegui();
}

} // namespace sweep
