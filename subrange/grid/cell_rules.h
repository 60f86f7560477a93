#pragma once

// The rules of the four columns of the sub-range grid: which typed texts a cell takes, the
// value it keeps, the clamp and the text written back.

#include <QString>
#include <optional>

namespace subrange {

/// Column numbers (`ColonnaCorrente`).
inline constexpr int ColonnaFStart = 0;
inline constexpr int ColonnaFStop = 1;
inline constexpr int ColonnaNPicchi = 2;
inline constexpr int ColonnaMargin = 3;
inline constexpr int NumColonneSR = 4;

/// The text a cell shows for a typed one: after `NormalizzaSepDec`, a text that converts as a
/// whole (the column's type; blanks at both ends allowed) gives its leading number taken as
/// the column keeps it (frequencies: absolute value; peaks: rounded half to even; margin: a
/// single with its sign), clamped and written back in the column's form. Empty for a text the
/// column refuses.
std::optional<QString> TestoConfermato(int colonna, const QString& digitato);

/// The value a cell's text stands for when it is read back (its leading number, "," or ".").
double ValoreCella(const QString& testo);

/// The column's written-back form of a value ("." as separator): frequencies in the general
/// form of a double with its digits written out (no exponent), peaks as an integer, the margin
/// with two decimals.
QString TestoColonna(int colonna, double valore);

/// True when a stored value is one the column's cells can hold (inside its clamp, a number).
bool ValoreAccettabile(int colonna, double valore);

} // namespace subrange
