#pragma once

// The Manual frequency and step: typed, stepped, checked against the receiver's limits (with
// the input switch of the switched-input models), stored and queued.

#include <cstdint>

namespace modes {

/// Applies the text of `TBFreqMa`: the receiver's limits (after an input switch where one is
/// needed and agreed, and the RF link for the frequency), the TQ60/TQ70 rounding, the notice
/// when the typed or captured frequency was outside them; stored, saved and queued, with the
/// factors, the Analyzer button's caption and the preselector options for it.
void VariazioneFrequenza();

/// The step buttons: the frequency of `TBFreqMa` one step of `TBStepMa` up or down, within the
/// limits (and the input switch), stored, saved and queued. No link switch, no rounding, no
/// notice.
void CMBFrequencyPiu();
void CMBFrequencyMeno();

/// `freqMHz` moved by `stepMHz` (up or down) as the step buttons take it: with a step below
/// 1 kHz at full precision, else at the seven significant digits of a Single.
double PassoFrequenza(double freqMHz, double stepMHz, bool su);

/// Applies the text of `TBStepMa`: clamped between the band's resolution and step maximum,
/// shown, stored, saved and queued.
void VariazioneStepFreq();

/// Shows "Frequency range adjusted" for 2.5 s over the main window when `freqMHz` lies
/// outside `minMHz` to `maxMHz`.
void ControllaVisMsgBoxFreqL1L2Ma(double freqMHz, double minMHz, double maxMHz);

/// The frequency step of receiver IF-bandwidth code `codice`, MHz; 0 for a code without one.
double DetStepSpanDaRBW(int16_t codice);

} // namespace modes
