/*
 * Takes one sweep's samples from the receive ring, stores them in the traces and draws them as
 * they come. `UpDateSweep` builds one object per call, and its `Esegui` loop runs the checks, the
 * timed housekeeping, a read and at most one sample per pass. The helpers return an empty optional
 * to go on and a value to end the sweep with that result. The ring, the traces and the tracer are
 * shared by reference, so the ring's positions and lap flags carry over from one call to the next.
 */
#include "modes/trace_update.h"

#include "core/globals.h"
#include "graph/analyzer_state.h"
#include "graph/analyzer_traces.h"
#include "graph/analyzer_view.h"
#include "graph/grid.h"
#include "graph/main_window_controls.h"
#include "link/identification.h"
#include "link/main_window_controls.h"
#include "link/ring_buffer.h"
#include "link/transport.h"
#include "modes/analyzer_loop.h"
#include "modes/hold_time_bars.h"
#include "modes/live_drawing.h"
#include "modes/over_range.h"
#include "modes/panel_requests.h"
#include "modes/sample_levels.h"
#include "modes/stream_input.h"
#include "modes/sweep_requests.h"
#include "modes/tq_frames.h"
#include "modes/trace_state.h"
#include "platform/clock.h"
#include "platform/deadline.h"
#include "platform/do_events.h"
#include "platform/xp_combo.h"
#include "settings/main_window_state.h"
#include "settings/queue/analyzer_block_tq.h"
#include "settings/queue/dispatch.h"
#include "settings/queue/pending_queue.h"
#include "settings/rules/freq_range_rules.h"
#include "settings/rules/model_checks.h"
#include "shell/main_layout.h"
#include "shell/mode_calls.h"

#include <algorithm>
#include <chrono>
#include <optional>

namespace modes {

namespace {

using core::False;
using core::True;
using rxlink::DimRingRx;

constexpr double kHousekeepingS = 0.05;
constexpr std::chrono::milliseconds kPausaAbbandono{100};
/// Above this many points a newer receiver's sweep is drawn as about this many display points.
constexpr int32_t kPuntiDisplay = 1000;
// 1440 twips to the inch at 96 pixels to the inch.
constexpr int32_t kTwipsPerPixel = 15;

/// One call of the trace update: the sweep of `numPunti` points.
class AggiornamentoSweep {
public:
    explicit AggiornamentoSweep(int32_t numPunti)
        : numPunti_(numPunti), tq_(settings::RicevitoreTQ()), ring_(rxlink::RingBufferRx),
          tracce_(core::g::TracceAnalyzer), tracciatore_(TracciatoreInUso()) {}

    int32_t Esegui() {
        Prepara();
        for (;;) {
            if (settings::LoopModoAttivo != True) {
                settings::LoopModoAttivo = False;
                return Esci(0);
            }
            if (const auto fine = Controlli())
                return *fine;
            // `Prepara` zeroes the point count, so after a restart the pass begins again at the
            // top instead of going on with the old index.
            if (ClockSeconds() > tickPulizia_) {
                tickPulizia_ = ClockSeconds() + kHousekeepingS;
                bool ricomincia = false;
                if (const auto fine = Pulizia(ricomincia))
                    return *fine;
                if (ricomincia) {
                    Prepara();
                    continue;
                }
            }
            bool arrivati = false;
            // While the wrap mark is set no new bytes are fetched here: the reader first works
            // through what lies before the end of the ring.
            if (ring_.BufferGiratoRx == 0)
                arrivati = Leggi();
            bool campione = false;
            ControllaCondIDBuf(campione);
            if (campione) {
                if (const auto fine = Campione())
                    return *fine;
            } else {
                AggiornaMarkerInAttesa(richieste_, numPunti_);
                // Nothing to do until more bytes come: no core is spun meanwhile.
                if (!arrivati)
                    AttendiByte(std::min(scadenza_, tickPulizia_));
            }
            // Silence past the deadline ends the sweep with the points stored so far, which can be
            // 0.
            if (ring_.BufferGiratoRx == 0 && ClockSeconds() > scadenza_)
                return Esci(graph::PuntiRicevutiAn);
            // The reader has wrapped too once its index is no longer above the writer's: with the
            // writer at 10, a reader at 400 keeps the mark and a reader back at 0 clears it. The
            // deadline is renewed because reads were held back meanwhile.
            if (ring_.BufferGiratoRx == 1 && ring_.IndiceLetturaRx <= ring_.IndiceScritturaRx) {
                ring_.BufferGiratoRx = 0;
                RinnovaScadenza();
                ring_.GiroLetturaRx = 0;
                ring_.GiroScritturaRx = 0;
            }
            if (graph::PuntiRicevutiAn >= numPunti_)
                return FineSweep();
        }
    }

private:
    /// The set-up, at entry and when a LISN-line change restarts the sweep.
    void Prepara() {
        float t = 0;
        scadenza_ = DetTimeOutUpDateAn(t);
        timeoutS_ = t;
        // A hold time of 500 ms gives 1.5 s. The deadline is then worked out again, as the one
        // returned above came with no usable time-out.
        if (timeoutS_ <= 0) {
            // No time-out from the settings yet: one hold time and a second of silence.
            timeoutS_ = core::g::ParComuniRec.HoldTimeAn / 1000.0 + 1.0;
            RinnovaScadenza();
        }
        platform::clock().waitStarts();
        AzzeraRichieste(richieste_, ClockSeconds());
        graph::PuntiRicevutiAn = 0;
        graph::StepDisplayAn = -1;
        // 5000 points give a display step of 5 header steps; at 1000 points or fewer the step
        // stays -1 and the points are not grouped.
        if (tq_ && numPunti_ > kPuntiDisplay)
            graph::StepDisplayAn =
                static_cast<double>(numPunti_) / kPuntiDisplay * graph::StepHdrAn;
        // A newer receiver's read position is kept, because the samples follow the frame head
        // wherever that lies in the ring.
        if (!tq_)
            ring_.IndiceLetturaRx = 0;
        platform::PictureBox* pict = graph::mw::MainPict();
        double larghezza = static_cast<double>(shell::LarghezzaGraficoPixel) * kTwipsPerPixel;
        // Without a layout width the picture's own width, already in twips, is used; without a
        // picture as well, the width stays 0.
        if (larghezza <= 0 && pict != nullptr)
            larghezza = pict->WidthTwips();
        AzzeraDisegnoLive(disegno_, numPunti_, larghezza, pict ? pict->BackColor() : 0,
                          graph::DetColoreTracciaDet(core::g::ParComuniRec.DetectorAn),
                          core::g::ParStandRec.ColoreMaxHoldAn[0]);
        if (pict != nullptr)
            pict->SetAutoRedraw(true);
        tracciatore_.IniziaSweep();
    }

    // Called whenever bytes arrive, so the deadline limits the silence on the line and not the
    // length of the sweep. `timeoutS_` must have been set by `Prepara`.
    void RinnovaScadenza() { scadenza_ = ClockSeconds() + timeoutS_ + ExtraRbwSeconds(); }

    bool Leggi() {
        const int32_t n = FetchIntoRing();
        if (n <= 0)
            return false;
        RinnovaScadenza();
        // A fetch below the limit counts as bytes coming at the line's rate; a larger one suggests
        // a backlog, so the next wait does not pause for more.
        inFlusso_ = n < PezzoMassimoDiLinea;
        return true;
    }

    /// Nothing to do until more bytes come, at the latest until the clock reads `finoAS`.
    void AttendiByte(double finoAS) {
        // The flag is used up here: one pause for each arrival, then the plain wait until `Leggi`
        // sets it again.
        if (inFlusso_) {
            inFlusso_ = false;
            PausaFlussoFino(finoAS);
            return;
        }
        AttendiStreamFino(finoAS);
    }

    // Clears the wrap mark on the way out; left at 1 it would keep the next call from reading.
    int32_t Esci(int32_t esito) {
        ring_.BufferGiratoRx = 0;
        return esito;
    }

    /// The checks at the top of every pass.
    std::optional<int32_t> Controlli() {
        if (tq_) {
            // Equal positions mean an empty ring only when the lap flags agree too; with different
            // flags the writer is a whole lap ahead. Events are served on each turn, so an abort
            // can end the wait.
            while (ring_.IndiceScritturaRx == ring_.IndiceLetturaRx &&
                   ring_.GiroScritturaRx == ring_.GiroLetturaRx) {
                platform::DoEvents();
                if (FetchIntoRing() > 0)
                    RinnovaScadenza();
                else
                    AttendiStreamFino(scadenza_);
                if (ClockSeconds() > scadenza_ || core::g::AbortRx == True)
                    break;
            }
            RichiestaTimeOutTQ = False;
            // With a re-initialisation due (2) the time-out is not reported here, as
            // `OltreIlCampione` handles that state.
            if (StatoReinitTQ < 2 && ring_.BufferGiratoRx == 0 && ClockSeconds() > scadenza_) {
                RichiestaTimeOutTQ = True;
                return -1;
            }
        }
        if (core::g::AbortRx == True || settings::RidisegnaAn == True) {
            if (!tq_)
                platform::WaitMs(kPausaAbbandono);
            return Esci(-1);
        }
        // A resize asked for a re-initialisation: the pass ends now, storing nothing more.
        if (shell::RiavvioAnDaResize == True)
            return Esci(-1);
        return std::nullopt;
    }

    /// The stop, the set-up sent again and the pending settings applied (newer receivers).
    int32_t ReimpostaTQ() {
        // The stop goes out before the buffer is emptied; in the other order the running stream
        // could fill it again. The result -2 sends the caller back to the frame header.
        rxlink::InviaStopSweepRx();
        graph::DrawGrid();
        graph::VisLimAn();
        rxlink::SvuotaBufferRx();
        settings::ReimpostaParaTQ();
        settings::AggiornaImpAnalyzer();
        return Esci(-2);
    }

    /// The 50-ms housekeeping.
    std::optional<int32_t> Pulizia(bool& ricomincia) {
        // Events come first, so that requests made by the user are seen by the tests that follow.
        platform::DoEvents();
        if (settings::RichiestaRiavvioAn > 0)
            return Esci(-2);
        // The queue is searched before the steps below discard or apply its entries; afterwards a
        // line change could no longer be noticed.
        const int16_t slotLinea = settings::TabIDParRx.IDParLineSwitch;
        for (const settings::ImpPendenteRec& voce : settings::CodaImpRx.Voci)
            if (slotLinea > 0 && voce.Slot == slotLinea)
                ricomincia = true;
        if (tq_) {
            // Discarding comes before the queue test below, so entries left from before the first
            // pass do not set off another re-initialisation.
            if (StatoReinitTQ == 1) {
                StatoReinitTQ = 0;
                settings::AzzeraCodaImpRx();
                ReinviaSetupTQ = True;
                if (settings::RiavvioAnTQ == 1) {
                    core::g::AbortRx = True;
                    return Esci(-2);
                }
            }
            // Here a used first entry ends the sweep, whereas the base family applies its settings
            // and goes on.
            if (settings::CodaImpRx.Voci.front().Slot > 0)
                return ReimpostaTQ();
        } else {
            // Pending settings go out between two samples of the running sweep.
            settings::AggiornaImpAnalyzer();
        }
        // The caller is about to run `Prepara`, which resets the requests, so the rest would be
        // wasted.
        if (ricomincia)
            return std::nullopt;
        graph::CheckColors();
        bool fatto = false;
        CheckLoadAn(fatto);
        if (fatto)
            return Esci(-2);
        CheckSaveAn(fatto);
        if (fatto)
            return Esci(-2);
        AggiornaEtichettaFreq(richieste_, numPunti_);
        return std::nullopt;
    }

    /// One sample: erase ahead, decode and store, requests, display point; then step over it.
    std::optional<int32_t> Campione() {
        const int32_t i = graph::PuntiRicevutiAn;
        const bool senzaVarianteF = core::g::IdentitaRxRec.VarianteF == 0;
        if (i == 0) {
            // The callback lets the erasing fetch bytes in between, so that input is not left
            // waiting while it draws.
            CancellaInizioSweep(disegno_, tracce_, tracciatore_, [this, senzaVarianteF] {
                if (senzaVarianteF && ring_.BufferGiratoRx == 0)
                    Leggi();
            });
        } else {
            CancellaAvanti(disegno_, tracce_, tracciatore_, i, numPunti_);
            // Must run before `MemorizzaCampione` writes index i, while the trace still shows
            // whether that index was empty.
            ControllaPrimoValore(tracce_, i);
        }
        if (shell::HoldDaMenuAn == 1)
            return -1;
        // Low byte first: 0x10 0x27 gives 0x2710 = 10000, and 0xFF 0xFF gives -1.
        int32_t grezzo = IntRing(ring_.bytes, ring_.IndiceLetturaRx);
        ControllaOweRangeAnSw(grezzo);
        MemorizzaCampione(tracce_, i, grezzo);
        if (senzaVarianteF && ring_.BufferGiratoRx == 0)
            Leggi();
        // A display point joins two frequencies, so drawing starts with the second sample.
        if (i >= 1) {
            ServiRichiesteCentroPicco(numPunti_);
            richieste_.FreqCorrente = FreqCampioneAn(i);
            DisegnaPuntoDisplay(disegno_, tracce_, tracciatore_, i, numPunti_,
                                [this](double fPrev, double fCur) {
                                    AggiornaMarkerDopoPunto(richieste_, numPunti_, fPrev, fCur);
                                });
        }
        // Counted before the step over it: a sample already stored is included even if the wait
        // for more bytes ends the sweep.
        graph::PuntiRicevutiAn += 1;
        return OltreIlCampione();
    }

    /// Steps the read index over the sample once it is safely behind the writer.
    std::optional<int32_t> OltreIlCampione() {
        for (;;) {
            // The state drops to 1 first, so the next housekeeping treats the restart as a first
            // pass.
            if (tq_ && StatoReinitTQ == 2) {
                StatoReinitTQ = 1;
                return ReimpostaTQ();
            }
            AggiornaPBGrandiHTAn();
            if (shell::RiavvioAnDaResize == True)
                return Esci(-1);
            const int32_t margine = tq_ ? MargineLetturaTQ : 0;
            // A newer receiver with 20 bytes waiting does not step yet; with 22 it does, leaving
            // 20. With the wrap mark set the margin is ignored, because nothing is read in that
            // state and the wait could not end.
            if (ByteInAttesa(ring_) > margine || ring_.BufferGiratoRx == 1) {
                AvanzaLettura(ring_, 2);
                return std::nullopt;
            }
            const bool arrivati = ring_.BufferGiratoRx == 0 && Leggi();
            if (!arrivati) {
                platform::DoEvents();
                if (core::g::AbortRx == True)
                    return Esci(-1);
                // The base family waits one block at most, so events and the abort flag are looked
                // at regularly.
                AttendiByte(tq_ ? scadenza_ : ClockSeconds() + BloccoMassimoAn.count() / 1000.0);
            }
            // The read position stays on this sample; `Esegui` then finds the deadline passed and
            // returns the count.
            if (tq_ && ClockSeconds() > scadenza_)
                return std::nullopt;
        }
    }

    int32_t FineSweep() {
        QString testoBWIF;
        if (XPCombo* combo = rxlink::mw::CBXBWIF())
            testoBWIF = combo->currentText();
        FineSweepLivelli(tracce_, testoBWIF);
        RidisegnoFineSweep();
        // Any value but the start marker makes the frame reader search again for the next sweep.
        rxlink::SincSweep.ValoreHeader = -1;
        // `ControllaSincTQ` takes a reference, so it gets a copy and the sweep's own count stays
        // fixed.
        int32_t punti = numPunti_;
        ControllaSincTQ(punti);
        return graph::PuntiRicevutiAn;
    }

    const int32_t numPunti_;
    const bool tq_;
    rxlink::RingBufferRxRec& ring_;
    graph::TracceAnalyzerRec& tracce_;
    TracciatoreAn& tracciatore_;
    float timeoutS_ = 0;
    double scadenza_ = 0;
    /// The last bytes came at the line's rate: the next wait lets more of them gather.
    bool inFlusso_ = false;
    // Starts at 0, so housekeeping is due on the first pass.
    double tickPulizia_ = 0;
    DisegnoLiveAn disegno_;
    RichiesteSweepAn richieste_;
};

} // namespace

// The object takes the count by value, which leaves the caller's variable unchanged; deadline,
// drawing state and requests start afresh with each sweep.
int32_t UpDateSweep(int32_t& numPunti) {
    AggiornamentoSweep aggiornamento(numPunti);
    return aggiornamento.Esegui();
}

} // namespace modes
