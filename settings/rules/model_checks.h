#pragma once

// Which receiver is connected, as the setting routines ask it of `core::g::IdentitaRxRec` and
// `core::g::EstensioneRxRec`.

namespace settings {

/// A TQ60 or TQ70: the newer receivers, with their own parameter block, bandwidth list and
/// detector letters.
bool RicevitoreTQ();

/// The 18 GHz extension VX28 is attached: the preamplifier admits at most 20 dB.
bool ConVX28();

} // namespace settings
