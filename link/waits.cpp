/*
 * Provides two complementary pauses: Delay waits only when neither TQ model is identified, DelayTQ
 * only when one is. Code can call both in a row with different times, and one of them takes
 * effect.
 */
#include "link/waits.h"

#include "core/command_line.h"
#include "core/globals.h"
#include "core/number_text.h"
#include "link/traffic_log.h"
#include "platform/deadline.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace rxlink {

namespace {

bool TQConnesso() {
    return core::g::IdentitaRxRec.ModelloTQ60 != 0 || core::g::IdentitaRxRec.ModelloTQ70 != 0;
}

void Attendi(float secondi) {
    if (core::SwitchPresente(QStringLiteral("/LOGCOMRISP")) &&
        core::SwitchPresente(QStringLiteral("/LOGDELAY")))
        AccodaRigaLogCR(QStringLiteral("Delay: ") + core::StrSng(secondi));
    // Negative, zero and non-finite times become 0 ms; 0.4 becomes 400. The 24-hour cap below is
    // applied before the cast, keeping the value within range.
    const double ms = std::isfinite(secondi) && secondi > 0 ? std::round(secondi * 1000.0) : 0.0;
    // WaitMs runs the events at least once, sleeping about a millisecond between polls.
    platform::WaitMs(std::chrono::milliseconds(static_cast<long long>(std::min(ms, 86400000.0))));
}

} // namespace

void Delay(float secondi) {
    if (!TQConnesso())
        Attendi(secondi);
}

void DelayTQ(float secondi) {
    if (TQConnesso())
        Attendi(secondi);
}

} // namespace rxlink
