/*
 * Makes the number, string and name texts that are safe to place in PDF syntax. Numbers are
 * formatted into a caller's buffer and then shortened in place, strings are escaped, and names are
 * only tested.
 */
#include "writers/pdf_text.h"

#include <charconv>
#include <cmath>

namespace writers {

int WriteNumberText(double value, int decimals, char* buffer) {
    if (!std::isfinite(value)) {
        buffer[0] = '0';
        return 1;
    }
    // Fixed notation rounds the exact binary value, halves to even.
    const auto [end, ec] = std::to_chars(buffer, buffer + MaxNumberTextSize, value,
                                         std::chars_format::fixed, decimals);
    if (ec != std::errc()) {
        buffer[0] = '0';
        return 1;
    }
    int size = int(end - buffer);
    if (decimals > 0) {
        // Only zeros after the point may go, hence the test on decimals: 100 must not become 1.
        // The point ends the loop, so 2.000 shrinks to "2." and then to "2".
        while (buffer[size - 1] == '0')
            --size;
        if (buffer[size - 1] == '.')
            --size;
    }
    // For example, -0.0004 at three decimals is first "-0.000", then "-0".
    if (size == 2 && buffer[0] == '-' && buffer[1] == '0') {
        buffer[0] = '0';
        size = 1;
    }
    return size;
}

QByteArray NumberText(double value, int decimals) {
    char buffer[MaxNumberTextSize];
    return QByteArray(buffer, WriteNumberText(value, decimals, buffer));
}

QString EscapeText(const QString& text) {
    QString escaped = text;
    // Backslashes come first; otherwise those added before the brackets would be doubled too.
    escaped.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    escaped.replace(QLatin1Char('('), QLatin1String("\\("));
    escaped.replace(QLatin1Char(')'), QLatin1String("\\)"));
    return escaped;
}

bool IsResourceName(QByteArrayView name) {
    if (name.isEmpty() || name.size() > 127)
        return false;
    for (char c : name) {
        const bool letterOrDigit =
            (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
        if (!letterOrDigit)
            return false;
    }
    return true;
}

} // namespace writers
