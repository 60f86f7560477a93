/*
 * Blocks the caller in a polling loop that gathers the reply in the shared `RingBufferRx` until a
 * line end or a time-out. Arrivals are appended to what the array already holds, so the returned
 * position counts from its start and not from this call's first byte.
 */
#include "link/attendi_risposta_usb.h"

#include "core/globals.h"
#include "link/ring_buffer.h"
#include "link/traffic_log.h"
#include "link/transport.h"
#include "platform/clock.h"
#include "platform/deadline.h"
#include "platform/dialogs.h"

#include <chrono>
#include <optional>

namespace rxlink {

namespace {
using namespace std::chrono_literals;
constexpr auto AttesaPrimaRisposta = 2000ms;
constexpr auto AttesaDopoBlocco = 200ms;
} // namespace

int16_t AttendiRispostaUSB(bool svuota) {
    if (svuota)
        SvuotaBufferRx();
    std::optional<platform::Deadline> scadenza;
    scadenza.emplace(AttesaPrimaRisposta);
    int16_t risultato = 0;
    for (;;) {
        const int32_t n = ByteDisponibiliRx();
        if (n > 0) {
            const QByteArray blocco = LeggiByteRx(n);
            RingBufferRx.bytes = platform::ConcatenaByte(RingBufferRx.bytes, blocco);
            AccodaLogRispostaRx(RingBufferRx.bytes);
            // Replaces the remaining time instead of adding to it: a block read at 100 ms moves
            // the end of the wait from 2000 to about 300 ms.
            scadenza.emplace(AttesaDopoBlocco);
            // The search covers the whole array, so a CR and an LF that arrive in separate blocks
            // still match.
            const int32_t p = TrovaSequenza(RingBufferRx.bytes, QStringLiteral("\r\n"));
            if (p > 0) {
                // Positions beyond 16 bits cannot be told; the line is there all the same.
                risultato = int16_t(qMin<int32_t>(p, INT16_MAX));
                break;
            }
        } else if (scadenza->expired()) {
            platform::dialogs().MsgBox(QStringLiteral("VR41 does not RESPOND"),
                                       platform::MsgButtons::OK, platform::MsgIcon::Exclamation,
                                       core::g::TitoloProgramma);
            break;
        } else {
            platform::PollPause();
        }
    }
    ScriviLogRispostaRx(false);
    return risultato;
}

} // namespace rxlink
