/*
 * Reads the Analyzer stream of the newer receivers frame by frame from the receive ring and
 * prepares it for the trace update. LeggiAnalyzerTQ waits for a frame start, takes attenuation and
 * battery from its head and leaves the read index on the first level; once the levels have been
 * read, ControllaSincTQ looks for the end marker behind them. Both share FrameTQ with the marker
 * positions, and the ring's indices with their turn flags. ControllaDrawLineTQ works apart from
 * the ring and gathers level pairs into display cells.
 */
#include "modes/tq_frames.h"

#include "core/globals.h"
#include "core/main_window.h"
#include "core/number_text.h"
#include "graph/analyzer_state.h"
#include "graph/analyzer_view.h"
#include "graph/grid.h"
#include "graph/scale.h"
#include "link/setting_displays.h"
#include "modes/hold_time_bars.h"
#include "modes/main_window_controls.h"
#include "modes/stream_input.h"
#include "modes/sweep_header.h"
#include "modes/trace_state.h"
#include "platform/clock.h"
#include "platform/do_events.h"
#include "settings/main_window_state.h"
#include "settings/queue/pending_queue.h"
#include "settings/rules/freq_range_rules.h"
#include "settings/rules/model_checks.h"
#include "shell/command_switches.h"
#include "shell/main_layout.h"

#include <QChar>
#include <QWidget>
#include <cstdlib>

namespace modes {

namespace {

using core::True;
using rxlink::DimRingRx;

constexpr uint8_t kInizio1 = 0xFE;
constexpr uint8_t kFine1 = 0xFD;
constexpr uint8_t kMarcatore2 = 0x3F;
/// The label array `LBDelayCR`: the missing end marker, the attenuation being adjusted.
constexpr int kLBFineMancante = 1;
constexpr int kLBRegolaAtt = 3;

bool ImpostazioneInCoda() {
    return ReinviaSetupTQ == True && settings::CodaImpRx.Voci.front().Slot > 0;
}

void ImpostaEtichetta(int indice, bool visibile, const QString& testo) {
    if (QWidget* label = mw::LBDelayCR(indice)) {
        label->setProperty("Caption", testo);
        label->setVisible(visibile);
    }
}

} // namespace

// The turn flags differ while the writer has passed the ring's end and the reader has not, so one
// ring length is added: with the reader 10 bytes before the end and the writer at 30, 40 bytes
// wait. Equal indices mean empty with equal flags and full with different ones.
int32_t ByteInAttesa(const rxlink::RingBufferRxRec& ring) {
    const int32_t giro = ring.GiroScritturaRx != ring.GiroLetturaRx ? DimRingRx : 0;
    return ring.IndiceScritturaRx + giro - ring.IndiceLetturaRx;
}

uint8_t ByteRing(const QByteArray& ring, int64_t posizione) {
    const int64_t p = ((posizione % DimRingRx) + DimRingRx) % DimRingRx;
    return p < ring.size() ? static_cast<uint8_t>(ring.at(static_cast<qsizetype>(p))) : 0;
}

// Low byte first: 0xF0 0xD8 becomes 0xD8F0, which as a signed value is -10000. Each byte is folded
// on its own, so a value split over the ring's end is read whole.
int16_t IntRing(const QByteArray& ring, int64_t posizione) {
    return static_cast<int16_t>(ByteRing(ring, posizione) | (ByteRing(ring, posizione + 1) << 8));
}

// The index is folded back once, so n must stay within one ring length, and within the bytes
// waiting.
void AvanzaLettura(rxlink::RingBufferRxRec& ring, int32_t n) {
    ring.IndiceLetturaRx += n;
    if (ring.IndiceLetturaRx < DimRingRx)
        return;
    ring.IndiceLetturaRx -= DimRingRx;
    ring.GiroLetturaRx = static_cast<int16_t>(~ring.GiroLetturaRx);
    if (ring.IndiceScritturaRx > ring.IndiceLetturaRx) {
        ring.GiroLetturaRx = 0;
        ring.GiroScritturaRx = 0;
    }
    ring.BufferGiratoRx = 0;
}

int32_t CercaInizioFrameTQ(const rxlink::RingBufferRxRec& ring) {
    const bool pieno = ring.GiroScritturaRx != ring.GiroLetturaRx;
    const int32_t p = rxlink::FindMarker(ring.bytes, ring.IndiceLetturaRx, ring.IndiceScritturaRx,
                                         kInizio1, kMarcatore2, -1, pieno);
    // FindMarker's answer is one past the first marker byte; taking one off gives the position
    // from which LeggiTestaFrame counts its offsets.
    return p < 0 ? -1 : p - 1;
}

int32_t CercaFineFrameTQ(const rxlink::RingBufferRxRec& ring) {
    const bool pieno = ring.GiroScritturaRx != ring.GiroLetturaRx;
    const int32_t p = rxlink::FindMarker(ring.bytes, ring.IndiceLetturaRx, ring.IndiceScritturaRx,
                                         kFine1, kMarcatore2, 1, pieno);
    return p < 0 ? -1 : p - 1;
}

bool FrameCompletoTQ(const rxlink::RingBufferRxRec& ring, int32_t punti) {
    // The level bytes stand on both sides and cancel out: the test holds when more than
    // TestaFrameTQ bytes wait behind the levels already read, whatever punti is. The 64-bit sums
    // keep a large count from overflowing.
    const int64_t scritti = TestaFrameTQ + int64_t{punti} * 2 + ByteInAttesa(ring);
    return scritti > (int64_t{punti} + TestaFrameTQ) * 2;
}

TestaFrameTQRec LeggiTestaFrame(const QByteArray& ring, int32_t posInizio) {
    TestaFrameTQRec testa;
    const int32_t att = std::abs(int32_t{IntRing(ring, int64_t{posInizio} + 2)});
    testa.AttHdr = att * 100;
    // Rounds to the nearest 5 dB, in hundredths: 20 gives 22 / 5 = 4 and so 2000, while 13 gives 3
    // and so 1500, which differs from its AttHdr of 1300.
    testa.OffsetAtt = (att + 2) / 5 * 500;
    testa.Batteria = core::CStrSng(static_cast<float>(IntRing(ring, int64_t{posInizio} + 4)) / 100);
    return testa;
}

bool CompressioneTQ(double stepDisplay) {
    return stepDisplay != -1.0 && shell::NoCompressioneAn != True && settings::RicevitoreTQ();
}

// Returns true when there is a line to draw, with freqDisegno and the two outputs set. With
// compression the first pair only opens a cell, and later ones raise its maximum until freqPunto
// reaches the limit. With a cell from 100 and a step of 5, pairs up to 104 return false; the one
// at 105 returns the line starting at 100 and opens the next cell.
bool ControllaDrawLineTQ(CellaTQ& cella, double& freqDisegno, double freqPunto, int16_t liv1,
                         int16_t liv2, int16_t& uscita1, int16_t& uscita2, double stepDisplay) {
    if (!CompressioneTQ(stepDisplay)) {
        uscita1 = liv1;
        uscita2 = liv2;
        return true;
    }
    const int16_t basso = std::min(liv1, liv2);
    const int16_t alto = std::max(liv1, liv2);
    if (cella.Inizio == -1.0) {
        cella.Limite = freqDisegno + stepDisplay;
        cella.Inizio = freqDisegno;
        cella.Minimo = basso;
        cella.Massimo = alto;
        return false;
    }
    // Done before the limit test, so the pair that closes a cell counts in it as well as in the
    // next, and a peak on the border is kept.
    cella.Massimo = std::max(cella.Massimo, alto);
    if (freqPunto < cella.Limite)
        return false;
    cella.Limite += stepDisplay;
    freqDisegno = cella.Inizio;
    uscita1 = cella.Minimo;
    uscita2 = cella.Massimo;
    cella.Inizio = freqPunto;
    cella.Minimo = basso;
    cella.Massimo = alto;
    return true;
}

void ControllaCondIDBuf(bool& esito) {
    esito = ByteInAttesa(rxlink::RingBufferRx) >= 2;
}

void ControllaSincTQ(int32_t& punti) {
    if (!settings::RicevitoreTQ() || FrameTQ.PosInizio < 0)
        return;
    rxlink::RingBufferRxRec& ring = rxlink::RingBufferRx;
    if (!FrameCompletoTQ(ring, punti))
        return;
    FrameTQ.PosFine = CercaFineFrameTQ(ring);
    if (FrameTQ.PosFine < 0) {
        if (StatoOverRangeAn == 0)
            ImpostaEtichetta(kLBFineMancante, true,
                             QStringLiteral("Data_End 0xFD3F") + QChar(13) +
                                 QStringLiteral("Not Found"));
        return;
    }
    // The marker found is wiped so that a later search cannot take it for the end of another
    // frame.
    for (int k = 0; k < 2; ++k) {
        const int32_t p = (FrameTQ.PosFine + k) % DimRingRx;
        if (p < ring.bytes.size())
            ring.bytes[p] = '\0';
    }
    if (QWidget* label = mw::LBDelayCR(kLBFineMancante))
        label->hide();
}

namespace {

enum class Attesa { Continua, Fine };

/// One cycle's checks of the wait: the mode left, the stop requests, the tab.
Attesa ControlliAttesa(int32_t& esito) {
    AggiornaPBGrandiHTAn();
    if (core::g::AbortRx == True || shell::RiavvioAnDaResize == True)
        return Attesa::Fine;
    // Leaving the tab only raises the abort here; it is the next call that ends the wait for it.
    if (core::mainwin::CurrentTab() != core::mainwin::TabAnalyzer)
        core::g::AbortRx = True;
    if (settings::RiavvioAnTQ == 1)
        return Attesa::Fine;
    if (ImpostazioneInCoda()) {
        esito = -2;
        return Attesa::Fine;
    }
    return Attesa::Continua;
}

/// Shows a changed attenuation; clears the adjusting notice once it holds.
void MostraAttenuazione() {
    if (graph::AttHdrAn != graph::AttMostrataAn) {
        graph::AttMostrataAn = graph::AttHdrAn;
        settings::ConservaTracce = True;
        const int16_t attDb = static_cast<int16_t>(graph::AttHdrAn / 100);
        rxlink::VisAttAuto(attDb);
        graph::DrawGrid();
        graph::VisLimAn();
        if (StatoOverRangeAn == 2) {
            platform::DoEvents();
            ImpostaEtichetta(kLBRegolaAtt, true,
                             QStringLiteral("Adjusting att: ") + core::StrInt(attDb) +
                                 QStringLiteral(" dB"));
        }
    } else if (StatoOverRangeAn == 2) {
        ImpostaEtichetta(kLBRegolaAtt, false, QString());
        StatoOverRangeAn = 0;
    }
}

} // namespace

// Returns the announced point count when a frame is accepted, 0 when the mode is already off, -2
// when a queued setting must go out first, and -1 after silence, a stop request or an unusable
// head.
int32_t LeggiAnalyzerTQ() {
    if (settings::LoopModoAttivo != True)
        return 0;
    // The hold time is in milliseconds: 1000 gives 2 seconds, before the bandwidth extra. The
    // deadline starts again whenever bytes arrive, so it measures silence and not the total wait.
    const double t = core::g::ParComuniRec.HoldTimeAn / 1000.0 + 1.0;
    double scadenza = ClockSeconds() + t + ExtraRbwSeconds();
    int32_t esito = -1;
    rxlink::RingBufferRxRec& ring = rxlink::RingBufferRx;
    platform::clock().waitStarts();

    // A frame start must be buffered.
    for (;;) {
        if (settings::LoopModoAttivo != True) {
            settings::LoopModoAttivo = 0;
            return esito;
        }
        if (ImpostazioneInCoda())
            return -2;
        const bool arrivati = FetchIntoRing() > 0;
        if (arrivati)
            scadenza = ClockSeconds() + t + ExtraRbwSeconds();
        platform::DoEvents();
        if (ControlliAttesa(esito) == Attesa::Fine)
            return esito;
        if (ring.IndiceScritturaRx > TestaFrameTQ || ring.GiroScritturaRx != ring.GiroLetturaRx)
            break;
        if (ClockSeconds() >= scadenza)
            return esito;
        if (!arrivati)
            AttendiStreamFino(scadenza);
    }

    // The newest start wins; older unread frames are skipped.
    int16_t& marcatore = rxlink::SincSweep.ValoreHeader;
    if (marcatore != MarcatoreInizioTQ) {
        FrameTQ.PosInizio = CercaInizioFrameTQ(ring);
        marcatore = FrameTQ.PosInizio < 0 ? int16_t{0} : IntRing(ring.bytes, FrameTQ.PosInizio);
    }
    if (marcatore != MarcatoreInizioTQ)
        return -1;

    // The head must be buffered, with the reader's margin behind it.
    AvanzaLettura(ring, (FrameTQ.PosInizio - ring.IndiceLetturaRx + DimRingRx) % DimRingRx);
    while (ByteInAttesa(ring) <= TestaFrameTQ + MargineLetturaTQ) {
        if (ControlliAttesa(esito) == Attesa::Fine)
            return esito;
        if (FetchIntoRing() > 0) {
            scadenza = ClockSeconds() + t + ExtraRbwSeconds();
        } else {
            if (ClockSeconds() >= scadenza)
                return -1;
            platform::DoEvents();
            AttendiStreamFino(scadenza);
        }
    }
    AvanzaLettura(ring, TestaFrameTQ);
    if (ImpostazioneInCoda())
        return -2;
    if (core::g::AbortRx == True)
        return -1;

    const TestaFrameTQRec testa = LeggiTestaFrame(ring.bytes, FrameTQ.PosInizio);
    graph::AttHdrAn = testa.AttHdr;
    core::g::ScalaAnRec.OffsetAttAn = testa.OffsetAtt;
    settings::BatteriaStreamTQ70 = testa.Batteria;
    bool plausibile = false;
    // ChkDataSweep is passed no values, so the head has to be in the globals before this call. The
    // attenuation display follows only once the check has accepted them.
    ChkDataSweep(plausibile);
    if (!plausibile) {
        platform::DoEvents();
        return -1;
    }
    MostraAttenuazione();
    return settings::PuntiStreamTQ;
}

} // namespace modes
