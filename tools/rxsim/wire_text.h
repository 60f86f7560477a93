#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <optional>

namespace rxsim {

/// One line of log or control text for arbitrary bytes: printable ASCII as it is, "\\" for a
/// backslash, "\r" and "\n" for CR and LF, "\xHH" for every other byte.
QByteArray escapeBytes(QByteArrayView bytes);

/// The reverse of escapeBytes; nothing for a malformed escape.
std::optional<QByteArray> unescapeBytes(QByteArrayView text);

/// Decimal text of an integer, the same in every locale.
QByteArray decimalText(long long value);

/// The value of a whole decimal text (optional leading minus), nothing for anything else.
std::optional<long long> decimalValue(QByteArrayView text);

/// The value of a number text with "." as the only decimal point and an optional exponent
/// ("0.15", "-20", "1E-05"), the same in every locale; nothing for anything else.
std::optional<double> numberValue(QByteArrayView text);

/// Fixed-point text of a number with at most `maxDecimals` decimals, trailing zeros dropped
/// ("150000", "0.0001", "-35.5"), the same in every locale.
QByteArray numberText(double value, int maxDecimals);

} // namespace rxsim
