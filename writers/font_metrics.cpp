/*
 * Builds the metrics of four font families from constant tables. Each metrics function rejects a
 * style outside 0 to 3, picks the descriptor row and the widths for that style, and passes them to
 * MakeMetrics, which assembles the name, the descriptor text and the width array. The style number
 * serves directly as array index, so the order regular, bold, italic, bold italic must hold in the
 * tables.
 */
#include "writers/font_metrics.h"

#include "writers/font_width_tables.h"

#include <span>

namespace writers {

namespace {

// One row of a descriptor table. Lengths are in thousandths of the font size; ItalicAngle is in
// degrees, negative for a slant to the right. The italic rows carry the Flags of their upright
// partner plus 64, the italic bit of PDF: Arial goes from 32 to 96.
struct DescriptorValues {
    int32_t Flags;
    std::array<int32_t, 4> FontBBox;
    int32_t MissingWidth;
    int32_t Stem; ///< StemV and StemH
    int32_t ItalicAngle;
    int32_t CapHeight;
    int32_t XHeight;
    int32_t Ascent;
    int32_t Descent;
    int32_t Leading;
    int32_t MaxWidth;
    int32_t AvgWidth;
};

// Per family, regular, bold, italic, bold italic.
constexpr std::array<DescriptorValues, 4> ArialDescriptors = {{
    {32, {-250, -221, 1190, 1000}, 272, 80, 0, 905, 453, 905, -212, 150, 992, 441},
    {16416, {-250, -212, 1120, 1000}, 311, 153, 0, 905, 453, 905, -212, 150, 933, 479},
    {96, {-250, -212, 1134, 1000}, 259, 80, -11, 905, 453, 905, -212, 150, 945, 441},
    {16480, {-250, -212, 1120, 1000}, 311, 153, -11, 905, 453, 905, -212, 150, 933, 479},
}};
constexpr std::array<DescriptorValues, 4> TimesDescriptors = {{
    {34, {-250, -216, 1200, 1000}, 333, 73, 0, 891, 446, 891, -216, 149, 1000, 401},
    {16418, {-250, -216, 1201, 1000}, 333, 136, 0, 891, 446, 891, -216, 149, 1001, 401},
    {98, {-250, -216, 1200, 1000}, 333, 73, -11, 891, 446, 891, -216, 149, 1000, 402},
    {16482, {-250, -216, 1200, 1000}, 333, 131, -11, 891, 446, 891, -216, 149, 1000, 412},
}};
// Fixed pitch: the missing, maximum and average widths are all 600, the value CourierNewMetrics
// gives to codes 32 to 255.
constexpr std::array<DescriptorValues, 4> CourierDescriptors = {{
    {34, {-250, -300, 720, 1000}, 600, 109, 0, 833, 417, 833, -300, 133, 600, 600},
    {16418, {-250, -300, 720, 1000}, 600, 191, 0, 833, 417, 833, -300, 133, 600, 600},
    {98, {-250, -300, 720, 1000}, 600, 109, -11, 833, 417, 833, -300, 133, 600, 600},
    {16482, {-250, -300, 720, 1000}, 600, 191, -11, 833, 417, 833, -300, 133, 600, 600},
}};
constexpr std::array<DescriptorValues, 4> SymbolDescriptors = {{
    {6, {-250, -220, 1246, 1005}, 332, 109, 0, 1005, 503, 1005, -220, 225, 1038, 601},
    {16390, {-250, -220, 1246, 1005}, 332, 191, 0, 1005, 503, 1005, -220, 225, 1038, 600},
    {70, {-250, -220, 1246, 1005}, 332, 109, -11, 1005, 503, 1005, -220, 225, 1038, 600},
    {16454, {-250, -220, 1246, 1005}, 332, 191, -11, 1005, 503, 1005, -220, 225, 1038, 600},
}};

// Stem is written twice, as /StemV and /StemH. The text carries no dictionary brackets of its own.
QByteArray DescriptorText(const DescriptorValues& d) {
    const auto n = [](int32_t value) { return QByteArray::number(value); };
    return "/Flags " + n(d.Flags) + " /FontBBox [" + n(d.FontBBox[0]) + ' ' + n(d.FontBBox[1]) +
           ' ' + n(d.FontBBox[2]) + ' ' + n(d.FontBBox[3]) + "] /MissingWidth " +
           n(d.MissingWidth) + " /StemV " + n(d.Stem) + " /StemH " + n(d.Stem) + " /ItalicAngle " +
           n(d.ItalicAngle) + " /CapHeight " + n(d.CapHeight) + " /XHeight " + n(d.XHeight) +
           " /Ascent " + n(d.Ascent) + " /Descent " + n(d.Descent) + " /Leading " + n(d.Leading) +
           " /MaxWidth " + n(d.MaxWidth) + " /AvgWidth " + n(d.AvgWidth);
}

bool IsStyle(int32_t style) {
    return style >= 0 && style <= 3;
}

// Widths is indexed by code - 1, so 224 widths from code 32 fill slots 31 to 254, and Symbol's 226
// from code 30 fill slots 29 to 254. firstChar plus the number of widths must not exceed 256, or
// the loop would write past the array. Slots below firstChar stay 0.
FontMetrics MakeMetrics(const char* family, int32_t style, uint8_t firstChar,
                        const DescriptorValues& descriptor, std::span<const int16_t> widths) {
    FontMetrics metrics;
    metrics.BaseFont = family + StyleSuffix(style);
    metrics.FirstChar = firstChar;
    metrics.LastChar = 255;
    metrics.Descriptor = DescriptorText(descriptor);
    metrics.MissingWidth = descriptor.MissingWidth;
    for (std::size_t i = 0; i < widths.size(); ++i)
        metrics.Widths[firstChar - 1 + i] = widths[i];
    return metrics;
}

} // namespace

QByteArray StyleSuffix(int32_t style) {
    switch (style) {
    case 1:
        return ",Bold";
    case 2:
        return ",Italic";
    case 3:
        return ",BoldItalic";
    default:
        return {};
    }
}

std::optional<FontMetrics> ArialMetrics(int32_t style) {
    if (!IsStyle(style))
        return std::nullopt;
    // The italic styles advance as the upright ones.
    const auto& widths = style % 2 == 1 ? ArialBoldWidths : ArialRegularWidths;
    // The odd styles, 1 and 3, are the bold ones and share the bold widths; the descriptor row is
    // still the style's own.
    return MakeMetrics("Arial", style, 32, ArialDescriptors[style], widths);
}

std::optional<FontMetrics> TimesNewRomanMetrics(int32_t style) {
    if (!IsStyle(style))
        return std::nullopt;
    static const std::array<const std::array<int16_t, 224>*, 4> tables = {
        &TimesRegularWidths, &TimesBoldWidths, &TimesItalicWidths, &TimesBoldItalicWidths};
    return MakeMetrics("TimesNewRoman", style, 32, TimesDescriptors[style], *tables[style]);
}

std::optional<FontMetrics> CourierNewMetrics(int32_t style) {
    if (!IsStyle(style))
        return std::nullopt;
    std::array<int16_t, 224> widths;
    widths.fill(600);
    return MakeMetrics("CourierNew", style, 32, CourierDescriptors[style], widths);
}

std::optional<FontMetrics> SymbolMetrics(int32_t style) {
    if (!IsStyle(style))
        return std::nullopt;
    // The Symbol table starts at code 30, not 32; the first code passed here must match it, or
    // every width would shift.
    return MakeMetrics("Symbol", style, 30, SymbolDescriptors[style], SymbolWidths);
}

} // namespace writers
