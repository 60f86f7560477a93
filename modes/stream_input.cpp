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

namespace modes {

double ClockSeconds() {
    return std::chrono::duration<double>(platform::clock().now()).count();
}

double ExtraRbwSeconds() {
    const int indice = core::g::ParComuniRec.IndiceBWIF;
    if (indice < 0 || indice >= rxlink::ListaRBWRx.size())
        return 0;
    return rxlink::DetTimeOutExtraRBW(rxlink::ListaRBWRx.at(indice)).count();
}

int32_t FetchIntoRing() {
    // Never more than the ring can take without overwriting bytes not yet read; the rest stays
    // waiting on the link.
    const int32_t libero = rxlink::DimRingRx - 2 - ByteInAttesa(rxlink::RingBufferRx);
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

} // namespace modes
