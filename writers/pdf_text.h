#pragma once

// The texts the PDF writer puts into a file: numbers, literal strings and resource names.
// Locale-free by construction: a PDF reads "." as the decimal point whatever the machine's locale.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace writers {

/// Longest number text: sign, 309 integer digits of a double, point and decimals.
constexpr int MaxNumberTextSize = 330;

/// The value rounded to the given decimals (0..9), in its shortest form: no trailing zeros, no
/// point for a whole number, "." as separator, no exponent, and "0" where it rounds to zero
/// (never "-0"). A value that is not finite gives "0", which a PDF can read.
QByteArray NumberText(double value, int decimals = 3);
/// The same text written into buffer (at least MaxNumberTextSize bytes); returns its length.
int WriteNumberText(double value, int decimals, char* buffer);

/// The text for a PDF literal string: "\" doubled, "(" and ")" preceded by "\", nothing else.
QString EscapeText(const QString& text);

/// True for a name the writer may put after "/" in a file: 1 to 127 ASCII letters and digits.
/// The writer refuses any other, so that no caller's text can end a name and start an operator.
bool IsResourceName(QByteArrayView name);

} // namespace writers
