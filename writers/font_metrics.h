#pragma once

#include <QByteArray>
#include <array>
#include <cstdint>
#include <optional>

namespace writers {

/// Metrics of one TrueType font in one style, as the PDF writer declares and measures it.
struct FontMetrics {
    QByteArray BaseFont; ///< PDF base font name with its style suffix, e.g. Arial,Bold
    uint8_t FirstChar = 32;
    uint8_t LastChar = 255;
    QByteArray Descriptor; ///< the font descriptor's keys and values, one line
    /// Thousandths of the font size for the codes 1..255 (index code - 1); only FirstChar to
    /// LastChar are filled.
    std::array<int32_t, 255> Widths{};
    int32_t MissingWidth = 0;

    /// The width of a character code: its table entry, or MissingWidth outside FirstChar..LastChar.
    int32_t Width(uint8_t code) const {
        return code >= FirstChar && code <= LastChar ? Widths[code - 1] : MissingWidth;
    }
};

/// Style 0 regular, 1 bold, 2 italic, 3 bold italic; empty for any other style.
std::optional<FontMetrics> ArialMetrics(int32_t style);
std::optional<FontMetrics> TimesNewRomanMetrics(int32_t style);
std::optional<FontMetrics> CourierNewMetrics(int32_t style);
std::optional<FontMetrics> SymbolMetrics(int32_t style);

/// The suffix of a base font name: "" (0 and any other value), ",Bold", ",Italic", ",BoldItalic".
QByteArray StyleSuffix(int32_t style);

} // namespace writers
