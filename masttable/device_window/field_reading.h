#pragma once

// How the boxes of the positioner window read their text as a number, as values in and out:
// the lenient reading of the measuring boxes (the first "," a point, the leading number, no
// number 0) and the strict whole-number reading of the octet and port boxes.

#include <QString>
#include <cstdint>
#include <optional>

namespace masttable {

/// The integer a measuring box holds: the absolute value of its leading number, rounded half
/// to even; empty when it does not fit 16 bits. The text is read with its first "," as ".".
std::optional<int16_t> LetturaInteraTB(const QString& testo);
/// The decimal a measuring box holds, sign kept; empty beyond the float range.
std::optional<float> LetturaSingleTB(const QString& testo);
/// The octet and port reading: the whole trimmed text must be a number ("." the point, an
/// optional exponent); its absolute value rounded half to even. Empty for an empty text, a
/// text that is not a number and a number beyond 32 bits.
std::optional<int32_t> LetturaNumeroIntero(const QString& testo);

/// The text a box shows for a value: plain decimal, "." the point.
QString TestoValore(int32_t valore);
QString TestoValore(float valore);

} // namespace masttable
