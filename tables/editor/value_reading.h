#pragma once

// How the table editor reads a typed number and writes a value back into its edit box.

#include <QString>
#include <optional>

namespace tables {

/// The number at the start of a typed text, its first "," read as "." and the blanks at its
/// ends dropped; empty when it lies beyond the double range (1E400), which nothing may store.
std::optional<double> LeggiValoreCella(const QString& testo);
/// True when the whole text is a signed decimal number with an optional exponent ("E" or "D"),
/// nothing before or after it.
bool TestoSoloNumero(const QString& testo);
/// The value as plain decimals with up to 15 significant digits, "." as separator and never an
/// exponent: the cells show 0.00001 MHz, not 1E-05.
QString TestoValoreCella(double valore);

} // namespace tables
