/*
 * Obtains the header of one sweep and makes it the current header state. GetVR41Header sends the
 * request, gathers bytes in the ring, has DecodificaHeaderAGO find and decode the block, and
 * stores the values. ChkDataSweep takes no header but reads that state, so the values must be
 * stored before it runs. Only after it agrees are the header bytes removed and the points counted.
 * While waiting, the state still holds the earlier sweep's values, and these size the ring.
 */
#include "modes/sweep_header.h"

#include "core/command_line.h"
#include "core/globals.h"
#include "core/number_text.h"
#include "graph/analyzer_markers.h"
#include "graph/analyzer_state.h"
#include "graph/analyzer_view.h"
#include "graph/grid.h"
#include "graph/marker_state.h"
#include "graph/scale.h"
#include "link/freq_limits.h"
#include "link/measure_points.h"
#include "link/ring_buffer.h"
#include "link/setting_displays.h"
#include "link/settings_readback.h"
#include "link/traffic_log.h"
#include "link/transport.h"
#include "link/waits.h"
#include "modes/analyzer_timing.h"
#include "modes/stream_input.h"
#include "platform/clock.h"
#include "platform/deadline.h"
#include "platform/do_events.h"
#include "settings/main_window_state.h"
#include "settings/rules/freq_range_rules.h"

#include <array>

namespace modes {

namespace {

using core::False;
using core::True;

// Eight bytes long, so the start frequency follows it directly at offset 8.
const QString MarcaHeaderAGO = QStringLiteral("AGO=OK\r\n");

/// Offsets in the header block.
constexpr int32_t PosStart = 8;
constexpr int32_t PosStop = 12;
constexpr int32_t PosStep = 16;
constexpr int32_t PosAttenuazione = 26;

/// The marker frequencies as the header wait last saw them: a marker moved meanwhile is
/// placed again while the sweep is awaited.
std::array<double, 2> freqMarkerViste{};

float singolaDa(const QByteArray& bytes, int32_t pos) {
    return rxlink::Str2Flt(bytes.mid(pos, 4));
}

/// A marker moved while the header is awaited goes to its new place, at most every 0.1 s.
void aggiornaMarkerInAttesa(platform::Deadline& prossimo) {
    if (!prossimo.expired())
        return;
    auto& mk = core::g::StatoMarkerAn;
    const auto& par = core::g::ParComuniRec;
    // Looks at markers 0 and 1 at most, and at none when UltimoMK is negative.
    for (int k = 0; k <= std::min<int>(mk.UltimoMK, 1); ++k) {
        // A marker that is off keeps its old seen frequency, so a move made meanwhile is noticed
        // once it is on.
        if (par.MarkerAn[static_cast<size_t>(k)] != 1.0f)
            continue;
        if (mk.FreqRichiestaMK[static_cast<size_t>(k)] != freqMarkerViste[static_cast<size_t>(k)])
            graph::MoveMarkerGlob(static_cast<int16_t>(k), graph::PuntiAnCorrenti);
        freqMarkerViste[static_cast<size_t>(k)] = mk.FreqRichiestaMK[static_cast<size_t>(k)];
    }
    // Counted from the end of this pass, not from the time it was due.
    prossimo = platform::Deadline(IntervalloMarker);
}

/// The attenuator's step in 1/100 dB: 2 dB on an LT52 off the conducted input (not the 60P
/// and OEM kinds), else 5 dB.
int32_t passoAttenuatore() {
    const core::IdentitaRxRec& id = core::g::IdentitaRxRec;
    const bool passo2dB = id.ModelloLT52 != False && id.Ingresso != 1 && id.Opzione60P == False &&
                          id.OEM60 == False && id.TipoOEM < 1;
    return passo2dB ? 200 : 500;
}

} // namespace

std::optional<HeaderTrovato> DecodificaHeaderAGO(const QByteArray& bytes, int32_t scritti) {
    // The position is 1-based, with 0 for not found; `inizio` below is the 0-based one.
    const int32_t p = rxlink::TrovaSequenza(bytes, MarcaHeaderAGO);
    // With the marker at the very start (p = 1), 49 bytes must have come, one more than the block.
    // The test on the size keeps the reads below inside the array.
    if (p == 0 || scritti < p + DimHeaderAGO || bytes.size() < p - 1 + DimHeaderAGO)
        return std::nullopt;
    const int32_t inizio = p - 1;
    HeaderTrovato trovato;
    trovato.inizio = inizio;
    trovato.header.FreqStartMHz = singolaDa(bytes, inizio + PosStart) / 1000000.0f;
    trovato.header.FreqStopMHz = singolaDa(bytes, inizio + PosStop) / 1000000.0f;
    // Divided in single precision and only then widened, so the step carries single rounding.
    trovato.header.StepMHz = static_cast<double>(singolaDa(bytes, inizio + PosStep) / 1000000.0f);
    // The casts keep a byte above 127 from turning negative where char is signed.
    trovato.header.AttenuazioneDb =
        rxlink::ConvertiByteInInt(static_cast<uint8_t>(bytes[inizio + PosAttenuazione]),
                                  static_cast<uint8_t>(bytes[inizio + PosAttenuazione + 1]));
    return trovato;
}

int32_t NumeroPuntiHeader(float startMHz, float stopMHz, double stepMHz) {
    // The added two thirds of a step count the end point and absorb a quotient slightly off a
    // whole number: 30 to 31 MHz in steps of 0.25 gives 4.67, rounded to 5 points.
    const long double step = stepMHz;
    const long double punti =
        (static_cast<long double>(stopMHz) - static_cast<long double>(startMHz) + step / 1.5L) /
        step;
    return core::CLngOr(static_cast<double>(punti), -1);
}

void ChkDataSweep(bool& ok) {
    if (core::SwitchPresente(QStringLiteral("/LOADINPUT"))) {
        ok = true;
        return;
    }
    ok = false;
    const int16_t estensione = core::g::EstensioneRxRec.EstensionePresente == 1 ? 1 : 0;
    const rxlink::LimFreqModelloRec& lim = rxlink::LimitiFreqRxTab[static_cast<size_t>(estensione)];
    const float start = graph::FreqStartHdrAn;
    const float stop = graph::FreqStopHdrAn;
    const float step = static_cast<float>(graph::StepHdrAn);
    // Written as a negated "inside" test so that a NaN decoded from the header is refused too: its
    // comparisons are all false.
    if (!(static_cast<float>(lim.FStartMin) <= start && start <= static_cast<float>(lim.FStartMax)))
        return;
    if (!(static_cast<float>(lim.FStopMin) <= stop && stop <= static_cast<float>(lim.FStopMax)))
        return;
    // Stop must lie more than one step above start: 30 to 31 with a step of 1 compares 30 > 30 and
    // is refused.
    if (!(stop - step > start))
        return;
    // A step of 0 raised the division error, which left the check failed.
    if (step == 0.0f ||
        !((stop - start) / step < static_cast<float>(rxlink::DetNumMaxPuntiMeasure() + 1000)))
        return;
    const int32_t att = graph::AttHdrAn;
    // Values are in 1/100 dB: 6 dB is 600, which passes with a step of 200 but leaves 100 with a
    // step of 500.
    ok = att % passoAttenuatore() == 0 && att >= 0 && att <= 5500;
}

void FormattaSSSSweep() {
    // The trip through text drops the single's stray digits: 108.0000076 comes back as 108. The
    // step is left as decoded.
    graph::FreqStartHdrAn = core::CSng(core::Val(core::CStrSng(graph::FreqStartHdrAn)));
    graph::FreqStopHdrAn = core::CSng(core::Val(core::CStrSng(graph::FreqStopHdrAn)));
}

QString DeterminaFormatoFreq(double& stepMHz) {
    // The separator is made a point first, or the search for it would fail under a decimal comma.
    const QString testo = core::NormalizzaSepDec(core::Format(stepMHz, QStringLiteral("0.000000")));
    const qsizetype punto = testo.indexOf(QLatin1Char('.'));
    QString decimali = punto < 0 ? QString() : testo.mid(punto + 1);
    // For 0.05 the decimals "050000" shrink to "05", which gives "0.00".
    while (decimali.endsWith(QLatin1Char('0')))
        decimali.chop(1);
    return QStringLiteral("0.") + QString(decimali.size(), QLatin1Char('0'));
}

int32_t GetVR41Header(bool& inviaRichiesta) {
    const core::IdentitaRxRec& id = core::g::IdentitaRxRec;
    const core::ParComuniRec& par = core::g::ParComuniRec;
    if (id.VarianteF == False)
        rxlink::Delay(0.05f);
    // Tested after the pause, as the mode may have been left during it.
    if (settings::LoopModoAttivo != True)
        return 0;
    if (inviaRichiesta) {
        // Emptied before the request goes out, so that old bytes are not taken for the answer;
        // done afterwards, it could discard the answer's beginning.
        rxlink::SvuotaBufferRx();
        QString richiesta = QStringLiteral("#SAGO*");
        rxlink::ScriviComandoRx(richiesta);
    }
    const float attesaS = TempoAttesaHeaderS();
    // The IF bandwidth's extra time counts only until the first bytes come; later deadlines go
    // without it.
    platform::Deadline scadenza(SecondiInMs(attesaS + TempoExtraRBWS()));
    platform::Deadline prossimoMarker(IntervalloMarker);
    auto& ring = rxlink::RingBufferRx;
    for (;;) {
        // Leaving the mode during the wait gives -1, while 0 is kept for a mode already left
        // before the request.
        if (settings::LoopModoAttivo != True) {
            settings::LoopModoAttivo = False;
            return -1;
        }
        const int32_t n = rxlink::ByteDisponibiliRx();
        if (n == 0) {
            platform::DoEvents();
            aggiornaMarkerInAttesa(prossimoMarker);
            // Wakes for bytes, the deadline or the next marker check, whichever is first.
            AttendiStream(std::min(scadenza.remaining(), prossimoMarker.remaining()));
        } else {
            // The plain receiver sends the sweep in few large pieces: wait for the rest.
            if (id.VarianteF == False)
                rxlink::Delay(par.HoldTimeAn < 100.0f ? 0.1f : attesaS);
            // Renewed whenever bytes arrive, so the time-out measures silence and not the length
            // of the whole answer.
            scadenza = platform::Deadline(SecondiInMs(attesaS));
            platform::DoEvents();
            // A proposed input change skips the read for this pass. The bytes stay on the link and
            // are counted again in the next one.
            if (settings::CambioIngressoProposto != False) {
                settings::CambioIngressoProposto = False;
                continue;
            }
            // Asks for the n bytes counted before the pause; what came during it stays on the
            // link.
            const QByteArray dati = rxlink::LeggiByteRx(n);
            rxlink::ScriviLogSweepRx(dati, true);
            rxlink::AccodaBufferCircolare(dati, rxlink::CalcolaDimBufferSweep(graph::FreqStartHdrAn,
                                                                              graph::FreqStopHdrAn,
                                                                              graph::StepHdrAn));
        }
        // The 49 bytes that DecodificaHeaderAGO needs when the block starts at the first byte.
        // Tested before the deadline, so a block completed at the last moment still counts.
        if (ring.IndiceScritturaRx >= DimHeaderAGO + 1)
            break;
        if (scadenza.expired())
            return -1;
    }

    const std::optional<HeaderTrovato> trovato =
        DecodificaHeaderAGO(ring.bytes, ring.IndiceScritturaRx);
    if (!trovato)
        return -1;
    const HeaderAGORec& h = trovato->header;
    graph::FreqStartHdrAn = h.FreqStartMHz;
    graph::FreqStopHdrAn = h.FreqStopMHz;
    graph::StepHdrAn = h.StepMHz;
    FormattaSSSSweep();
    // From whole dB to 1/100 dB, the unit of the check and of the comparison below: 10 becomes
    // 1000.
    graph::AttHdrAn = int32_t{h.AttenuazioneDb} * 100;
    core::g::ScalaAnRec.OffsetAttAn = OffsetAttenuazione(h.AttenuazioneDb);
    bool ok = false;
    ChkDataSweep(ok);
    if (!ok)
        return -1;
    // The buffer keeps the level bytes that follow the block.
    const int32_t tolti = trovato->inizio + DimHeaderAGO;
    ring.bytes.remove(0, tolti);
    // The write index moves back by as much as was removed: with the block at the start and 300
    // bytes received, 252 level bytes remain.
    ring.IndiceScritturaRx -= tolti;
    // Display, grid and limit lines are renewed only when the attenuation differs from the one
    // last shown.
    if (graph::AttHdrAn != graph::AttMostrataAn) {
        graph::AttMostrataAn = graph::AttHdrAn;
        rxlink::VisAttAuto(core::CIntOr(graph::AttHdrAn / 100.0, 0));
        // The level axis moves with the attenuation offset.
        graph::DrawGrid();
        graph::VisLimAn();
    }
    // Counts with the start and stop already passed through FormattaSSSSweep.
    return NumeroPuntiHeader(graph::FreqStartHdrAn, graph::FreqStopHdrAn, graph::StepHdrAn);
}

} // namespace modes
