#pragma once

// The Options menu's "Pulse Generator TQ70": opens the TQ70 pulse-generator window over the
// current tab.

namespace shell {

/// In the Sweep tab the link is opened and the receiver identified first (a receiver other
/// than a TQ70 is refused, and the link is closed on every way out); in the Sweeps Archive the
/// window shows the measure on screen, modally. Nothing while the window is open.
void MNUPulseGeneratorTQ70Click();

} // namespace shell
