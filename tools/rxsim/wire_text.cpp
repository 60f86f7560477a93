/*
 * Converts raw bytes to printable text and back, and numbers to decimal text and back. What the
 * escaping writes, the unescaping restores byte for byte. The readers return an empty optional for
 * malformed input instead of a partial result, and the number conversions do not depend on the
 * locale.
 */
#include "tools/rxsim/wire_text.h"

#include <charconv>

namespace rxsim {

namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";

int hexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

} // namespace

QByteArray escapeBytes(QByteArrayView bytes) {
    QByteArray text;
    text.reserve(bytes.size());
    for (const char c : bytes) {
        // char may be signed: 0xFE would be negative and its shifted value no index into the
        // digits. As unsigned it gives F and E.
        const auto byte = static_cast<unsigned char>(c);
        // Has to come before the printable range, which includes the backslash; a single one would
        // read back as the start of an escape.
        if (c == '\\') {
            text += "\\\\";
        } else if (c == '\r') {
            text += "\\r";
        } else if (c == '\n') {
            text += "\\n";
        } else if (byte >= 0x20 && byte < 0x7F) {
            text += c;
        } else {
            text += "\\x";
            text += kHexDigits[byte >> 4];
            text += kHexDigits[byte & 0x0F];
        }
    }
    return text;
}

std::optional<QByteArray> unescapeBytes(QByteArrayView text) {
    QByteArray bytes;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            bytes += text[i];
            continue;
        }
        if (++i >= text.size())
            return std::nullopt;
        switch (text[i]) {
        case '\\':
            bytes += '\\';
            break;
        case 'r':
            bytes += '\r';
            break;
        case 'n':
            bytes += '\n';
            break;
        case 'x': {
            // i stands on the 'x', so both digits must still be inside the text; "\x4" at the end
            // is refused.
            if (i + 2 >= text.size())
                return std::nullopt;
            const int high = hexValue(text[i + 1]);
            const int low = hexValue(text[i + 2]);
            if (high < 0 || low < 0)
                return std::nullopt;
            bytes += static_cast<char>(high * 16 + low);
            i += 2;
            break;
        }
        default:
            return std::nullopt;
        }
    }
    return bytes;
}

QByteArray decimalText(long long value) {
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return QByteArray(buffer, result.ptr - buffer);
}

std::optional<long long> decimalValue(QByteArrayView text) {
    long long value = 0;
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value);
    // The whole text must be consumed: "12 " and "+12" fail, as does a value beyond long long.
    if (text.isEmpty() || result.ec != std::errc() || result.ptr != end)
        return std::nullopt;
    return value;
}

std::optional<double> numberValue(QByteArrayView text) {
    // from_chars would also take "inf", "nan" and hexadecimal forms: only digits, sign, point
    // and exponent are numbers here.
    for (const char c : text) {
        const bool allowed =
            (c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E';
        if (!allowed)
            return std::nullopt;
    }
    double value = 0;
    const char* end = text.data() + text.size();
    // The plus sign passes the filter for exponents such as "1e+5", but from_chars still refuses a
    // leading one.
    const auto result = std::from_chars(text.data(), end, value);
    if (text.isEmpty() || result.ec != std::errc() || result.ptr != end)
        return std::nullopt;
    return value;
}

QByteArray numberText(double value, int maxDecimals) {
    char buffer[64];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, maxDecimals);
    QByteArray text(buffer, result.ptr - buffer);
    // Zeros go only after a point, so 100 with no decimals stays "100", while 2.5 with three
    // becomes "2.500" and then "2.5".
    if (text.contains('.')) {
        while (text.endsWith('0'))
            text.chop(1);
        if (text.endsWith('.'))
            text.chop(1);
    }
    // A small negative value can round to zero: -0.001 with two decimals gives "-0.00", trimmed to
    // "-0".
    return text == "-0" ? QByteArray("0") : text;
}

} // namespace rxsim
