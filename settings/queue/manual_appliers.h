#pragma once

// The Manual appliers: one procedure per receiver parameter that turns one queued Manual
// setting into receiver commands. Only the Manual dispatcher calls them (the mast-table move
// and the line appliers also serve the Analyzer one), with the entry's value converted to the
// argument's type. Almost each hands the value to the link's setting procedure of its
// parameter, which sends it and waits for the acknowledgement (or the operator's abort); some
// also give the entry box its window colour back once the value has gone out. The mast and
// turntable move of the mast-table ancillary belongs to the positioners and is reached through
// `upperCalls().ImpLocaliMastTableAnMa`.

#include "settings/controls/controls_helpers.h"

#include <cstdint>

namespace settings {

/// IF bandwidth: "#SRBW" + code unless it is the code last applied, then the bandwidth is read
/// back and shown. After a link abort the error frame is cleared and the main window is asked
/// to close.
void ImpLocaliBWIFMa(int16_t codice);
/// Attenuator: the `ListaAttRx` step at the index, Manual tag "MAT".
void ImpLocaliAttMa(int16_t indice);
/// Minimum attenuation: the `TabMinAttRx` step at the index.
void ImpLocaliMinAttMa(int16_t indice);
/// Dynamics and reference level, dB.
void ImpLocaliRLDynMa(int16_t dinamicaDb, int16_t riferimentoDb);
/// Demodulator volume.
void ImpLocaliVolumeMa(int16_t volume);
/// Max-hold time, ms: nothing to send; `TBMaxHoldMa` gets its window colour back.
void ImpLocaliMaxHoldMa(int32_t tempoMs);
/// Demodulator: 0 off, 1 AM (on), 2 FM.
void ImpLocaliSwitchDemMa(int16_t modo);
/// Preselector, preamplifier and pulse limiter: 0 off, 1 on.
void ImpLocaliPreselMa(int16_t indice);
void ImpLocaliPreAmpMa(int16_t indice);
void ImpLocaliPulseLimMa(int16_t indice);
/// Manual frequency, MHz: shown in `TBFreqMa` (six decimals), sent with tag "MAF", the
/// bandwidth read back. After a link abort as `ImpLocaliBWIFMa`.
void ImpLocaliFrequenzaMa(double freqMHz);
/// Frequency step, MHz: nothing to send; `TBFreqMa` and `TBStepMa` get their colour back.
void ImpLocaliStepFrequenzaMa(float stepMHz);
/// Hold time, ms, Manual tag "MHT"; `TBHoldTimeMa` gets its colour back.
void ImpLocaliHoldTimeMa(float tempoMs);
/// Generator RF output: 0 off, 1 on.
void ImpLocaliRFOutMa(int16_t indice);
/// ZF27 HP 150 kHz filter: 0 off, 1 on.
void ImpLocaliFiltroZF27Ma(int16_t indice);
/// ZF27 input: 0 rod antenna, 1 HiZ; then its tracking, except on a front end of code 2 on a
/// receiver with the F/TQ flag.
void ImpLocaliAntennaZF27Ma(int16_t flag);
/// Generator level, dBµV; `TBLevel` gets its colour back.
void ImpLocaliLivelloMa(double livello);
/// Tracking generator, 0 off, 1 on; off frees the generator frequency entry (an LT52 or TQ60
/// then disables the generator controls again), on locks it.
void ImpLocaliTrackingMa(int16_t indice);
/// Tracking-generator frequency, MHz; `TBTGFreq` gets its colour back.
void ImpLocaliTGFreqenzaMa(double freqMHz);
/// Level unit: makes it current and puts the unit combo back on the stored unit.
void ImpLocaliUnitMa(int16_t unita);
/// Puts the unit combo on the stored unit, the nearest one when it lies outside the names.
void MostraUnitaMa();
/// TQ70 pulse generator: on/off, repetition frequency (Hz, 0 = isolated pulse), band (0 A,
/// 1 B), output attenuation (dB).
void ImpLocaliTQ70GenPulMa(int16_t acceso);
void ImpLocaliTQ70FreqRipMa(int16_t freqHz);
void ImpLocaliTQ70BandMa(int16_t banda);
void ImpLocaliTQ70AttImpGenMa(int16_t attDb);
/// Limit lines: once the mode is set up, loads the ticked limit files into limit slots 1 and 2.
void ImpLocaliLimitMa();
/// Line switching for the chosen ancillary: the SWB9 switch box, the LT52/TQ receiver's own
/// LISN (line 0 switches it off), the LN33, and a LISN on the user port. A line for which the
/// ancillary has no code sends nothing.
void ImpLocaliLineSwitchSWB9Ma(int16_t linea);
void ImpLocaliLineSwitchLT52TQMa(int16_t linea);
void ImpLocaliLineSwitchLN33Ma(int16_t linea);
void ImpLocaliLineSwitchMa(int16_t linea);
/// Antenna polarisation: the receiver has nothing to set.
void ImpLocaliVHSwitchMa(int16_t polarizzazione);

/// A preamplifier or pulse-limiter change moves the receiver's reference: dynamics and
/// reference level are sent again, with the Manual or the Analyzer reference-level offset.
void SetDinRefLevPAPLMa();
void SetDinRefLevPAPLAn();

} // namespace settings
