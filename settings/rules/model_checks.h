#pragma once

// Which receiver is connected, as the setting routines ask it of `core::g::IdentitaRxRec` and
// `core::g::EstensioneRxRec`.

namespace settings {

/// A TQ60 or TQ70: the newer receivers, with their own parameter block, bandwidth list and
/// detector letters.
bool RicevitoreTQ();

/// The receivers with a switched conducted/radiated input: the /30P class, the OEM variants,
/// the TQ60 and the TQ70.
bool IngressoCommutabile();
/// Above this the conducted input cannot tune, MHz.
inline constexpr double FreqMaxCondottoMHz = 30.1;

/// The 18 GHz extension VX28 is attached: the preamplifier admits at most 20 dB.
bool ConVX28();

} // namespace settings
