#pragma once

#include <array>
#include <cstdint>

namespace writers {

// Widths of codes 32..255 (code page 1252), from the metric twins of Arial and Times New Roman.
// Arial's italic styles use the upright tables.
extern const std::array<int16_t, 224> ArialRegularWidths;
extern const std::array<int16_t, 224> ArialBoldWidths;
extern const std::array<int16_t, 224> TimesRegularWidths;
extern const std::array<int16_t, 224> TimesBoldWidths;
extern const std::array<int16_t, 224> TimesItalicWidths;
extern const std::array<int16_t, 224> TimesBoldItalicWidths;

// Widths of codes 30..255 of the Symbol font's own encoding, one table for every style.
extern const std::array<int16_t, 226> SymbolWidths;

} // namespace writers
