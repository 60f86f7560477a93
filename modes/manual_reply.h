#pragma once

// The Manual detector reply: a key, "=", then one field per detector (Peak, QPeak, Rms, Avg,
// Rms-Avg, C-Avg), each followed by ";"; "OVER" anywhere marks over-range. A field is a level
// in dB ("," or "." as decimal separator) or a text holding "--" (no value). Only the "=" and
// the ";" are relied on. Pure functions of the reply text.

#include <QString>
#include <cstdint>

namespace modes {

/// The level a field without a value enters the max hold and the bar with.
inline constexpr float LivelloSenzaValore = -1000;
/// Readings at or below this level (dB) are no measurement.
inline constexpr float LivelloMinimoMisura = -70;

/// Field n (1..6): for n = 1 the text between the first "=" and the first ";", for n > 1 the
/// text between the (n-1)-th and the n-th ";". "Error" when the field cannot be cut out (a
/// missing ";" included).
QString DeterminaPQPAR(int16_t n, const QString& risposta);

/// The text of field n as the log keeps it: decimal comma made a point, blanks trimmed.
QString TestoCampoDet(int16_t n, const QString& risposta);

/// The level of a field text: `LivelloSenzaValore` when it holds "--", else its number.
float LivelloCampoDet(const QString& testo);

/// False when the reply holds "DET=" and one of the values listed after it (at most six, the
/// text after the last ";" ignored) is below -70 dB: the receiver has not settled yet.
bool ControllaDetUguali(const QString& risposta);

/// A field's level for the mast-table run, (level + factor) x 100 - 10700 in 1/100 dB; no value
/// (`LivelloMTVuoto`) for a text that is not a number or a level beyond 16 bits.
int16_t LivelloMisuraMT(const QString& testo, float fattoreDb);

} // namespace modes
