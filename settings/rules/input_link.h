#pragma once

// Receivers with two calibrated RF links must be on the link that covers the frequencies in
// use. These checks run before an Analyzer range, a Manual frequency or a sweep range is
// used, and switch the link when needed. They act only on the OEM types 2 and above and on
// receivers with the link firmware.

#include <cstdint>

namespace settings {

/// The receiver switches RF links: an OEM type 2 or above, or the link firmware.
bool ComandiLink();

/// Switches the link for an Analyzer pair (MHz) by `SceltaLinkAn`; true when it switched.
/// After a switch the input configuration and `LimitiFreqRxTab` have been read again.
bool ControllaSetLinkAn(double start, double stop);

/// Switches the link for the Manual frequency (MHz) by `SceltaLinkMa`, with the Manual reading
/// timer stopped meanwhile, and sends the demodulator and volume again.
void ControllaSetLinkMa(double freq);

/// Prepares the link for a sweep range (MHz) with the range's own choice (0 or less
/// automatic, 1 or 2 that link).
void ControllaSetLinkSw(double start, double stop, int16_t sceltaLink);

/// Sends the selected demodulator (if one is on) and the volume again.
void ReipostaDemLink12();

} // namespace settings
