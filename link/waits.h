#pragma once

// The waits of the receiver link. They keep the windows alive (events run between polls) and
// sleep about a millisecond per poll. Neither looks at `core::g::AbortRx`: the loops around them
// do.

namespace rxlink {

/// Waits the seconds, except while a TQ60 or TQ70 is connected (they need no pause). With
/// "/LOGCOMRISP" and "/LOGDELAY" it first logs "Delay: " + seconds in LOGCR.TXT.
void Delay(float secondi);
/// Its twin: waits (and logs) only while a TQ60 or TQ70 is connected.
void DelayTQ(float secondi);

} // namespace rxlink
