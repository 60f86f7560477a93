#pragma once

// The Manual frequency's limits on the receivers with a switched conducted/radiated input: a
// frequency beyond the input in use asks for the other input (the LT52 and the newer receivers
// switch without asking), and the switch takes the new input's limits.

#include "link/freq_limits.h"

#include <cstdint>

namespace modes {

/// The band record in use: the extension unit's when one is attached, else the receiver's own.
const rxlink::LimFreqModelloRec& BandaInUsoMa();

/// The input a Manual frequency (MHz) asks for on a switched-input receiver whose input in use
/// is `ingressoAttivo` (0 unknown, 1 conducted, 2 radiated): 2 above 30.1 MHz, 1 below the
/// conducted limit `sogliaCondottoMHz` (compared as a Single), 0 when the input in use serves.
int16_t IngressoPropostoMa(double freqMHz, int16_t ingressoAttivo, float sogliaCondottoMHz);

/// The limits (MHz) for `freqMHz`. A receiver without a switched input gets its band's tuning
/// range. Otherwise a frequency beyond the input in use selects the demodulator off and, once
/// the operator agrees (no question on the LT52, TQ60 and TQ70), switches the input: the
/// receiver is re-initialised at the next reading and the limits are the new input's. Returns
/// false when the operator refused: the box shows the stored frequency again and nothing may
/// be applied.
bool DeterminaLimFreqMa30PLT52(double freqMHz, double& minMHz, double& maxMHz);

} // namespace modes
