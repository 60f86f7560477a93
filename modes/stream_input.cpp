/*
 * Moves received bytes from the link into the ring and gives the Analyzer's readers their bounded
 * waits. Deadlines are absolute times of ClockSeconds, which finoA turns into a remaining time.
 * AttendiStream and AttendiStreamFino wait on the link, while PausaFlussoFino sleeps whether bytes
 * come or not.
 */
#include "modes/stream_input.h"

#include "core/globals.h"
#include "graph/analyzer_state.h"
#include "link/rbw_lists.h"
#include "link/rbw_names.h"
#include "link/ring_buffer.h"
#include "link/traffic_log.h"
#include "link/transport.h"
#include "modes/tq_frames.h"
#include "platform/clock.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace modes {

double ClockSeconds() {
    return std::chrono::duration<double>(platform::clock().now()).count();
}

double ExtraRbwSeconds() {
    const int indice = core::g::ParComuniRec.IndiceBWIF;
    // An index outside the list, such as -1, allows no extra silence.
    if (indice < 0 || indice >= rxlink::ListaRBWRx.size())
        return 0;
    return rxlink::DetTimeOutExtraRBW(rxlink::ListaRBWRx.at(indice)).count();
}

int32_t FetchIntoRing() {
    // Never more than the ring can take without overwriting bytes not yet read; the rest stays
    // waiting on the link.
    const int32_t libero = rxlink::DimRingRx - 2 - ByteInAttesa(rxlink::RingBufferRx);
    // With a ring of 1000 and 300 bytes unread, at most 698 are taken; a full ring gives zero or
    // less and ends the fetch.
    const int32_t n = std::min(rxlink::ByteDisponibiliRx(), libero);
    if (n <= 0)
        return 0;
    const QByteArray bytes = rxlink::LeggiByteRx(n);
    if (bytes.isEmpty())
        return 0;
    rxlink::ScriviLogSweepRx(bytes, true);
    rxlink::AccodaBufferCircolare(bytes, rxlink::CalcolaDimBufferSweep(graph::FreqStartHdrAn,
                                                                       graph::FreqStopHdrAn,
                                                                       graph::StepHdrAn));
    return static_cast<int32_t>(bytes.size());
}

void AttendiStream(std::chrono::milliseconds upTo) {
    // A negative time, from a deadline already past, becomes no wait.
    rxlink::AttendiByteRx(std::clamp(upTo, std::chrono::milliseconds{0}, BloccoMassimoAn));
}

namespace {

/// Milliseconds until the clock reads `finoAS`, between 0 and `massimo`.
std::chrono::milliseconds finoA(double finoAS, std::chrono::milliseconds massimo) {
    // Rounded up, since 0.4 ms cut to 0 would return before the deadline and make the caller spin;
    // 250 ms left is capped at `massimo`.
    const double ms = std::ceil((finoAS - ClockSeconds()) * 1000.0);
    return std::chrono::milliseconds(
        static_cast<long long>(std::clamp(ms, 0.0, double(massimo.count()))));
}

} // namespace

void AttendiStreamFino(double finoAS) {
    AttendiStream(finoA(finoAS, BloccoMassimoAn));
}

void PausaFlussoFino(double finoAS) {
    platform::SleepFor(finoA(finoAS, PausaFlussoAn));
}

} // namespace modes
