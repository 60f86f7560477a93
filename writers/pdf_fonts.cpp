// Fonts: Type1 dictionaries that only name a font, TrueType dictionaries with the built-in
// widths and descriptors, and the width of a text in a registered font. No font is embedded.

#include "writers/pdf_creator.h"

#include "platform/win1252.h"
#include "writers/pdf_text.h"

namespace writers {

namespace {

// The text is converted first and only the space byte is removed, so "Times New Roman" becomes
// "TimesNewRoman". Other white space stays in the result.
QByteArray WithoutBlanks(const QString& text) {
    QByteArray bytes = platform::ToAnsi(text);
    bytes.replace(' ', QByteArray());
    return bytes;
}

// The comparison is exact, so the caller passes the family in upper case and without blanks. An
// empty result makes LoadFont refuse the font.
std::optional<FontMetrics> MetricsOf(const QByteArray& family, int32_t style) {
    if (family == "TIMESNEWROMAN")
        return TimesNewRomanMetrics(style);
    if (family == "COURIERNEW")
        return CourierNewMetrics(style);
    if (family == "SYMBOL")
        return SymbolMetrics(style);
    return ArialMetrics(style); // any other family is written as Arial
}

/// A base font name: letters, digits and "-", so that it cannot end the name it is written in.
bool IsBaseFontName(QByteArray name) {
    // The parameter is a copy, so swapping "-" for a letter leaves the caller's name alone. The
    // length does not change, and the limit of 127 bytes still applies.
    return IsResourceName(name.replace('-', 'x'));
}

} // namespace

// Writes one object and adds nothing to FontTable, so a name registered only here has no widths
// and Length gives 0 for it.
bool clsPDFCreator::LoadFontStandard(const QString& name, const QString& baseFont, int32_t style) {
    const QByteArray resource = platform::ToAnsi(name);
    const QByteArray base = WithoutBlanks(baseFont);
    if (!IsResourceName(resource) || !IsBaseFontName(base))
        return false;
    const int32_t object = WriteObjectStart();
    Out << "<< /Type /Font /Subtype /Type1 /Name /" << resource << " /BaseFont /" << base
        << StyleSuffix(style) << " /Encoding /WinAnsiEncoding >>";
    Out.endLine();
    WriteObjectEnd();
    FontResources += '/' + resource + ' ' + QByteArray::number(object) + " 0 R \r";
    return true;
}

bool clsPDFCreator::LoadFont(const QString& name, const QString& fontName, int32_t style) {
    const QByteArray resource = platform::ToAnsi(name);
    if (!IsResourceName(resource))
        return false;
    // The metrics are fetched before any object is started, so a refused font leaves nothing in
    // the file.
    std::optional<FontMetrics> metrics = MetricsOf(WithoutBlanks(fontName).toUpper(), style);
    if (!metrics)
        return false;

    // The dictionary refers to its descriptor as object + 1, so the descriptor must be the very
    // next object started; starting another one in between would break the reference.
    const int32_t object = WriteObjectStart();
    Out << "<< /Type /Font \r/Subtype /TrueType\r/Name /" << resource << "\r/BaseFont /"
        << metrics->BaseFont << "\r/FirstChar " << int32_t(metrics->FirstChar) << "\r/LastChar "
        << int32_t(metrics->LastChar) << "\r/FontDescriptor " << object + 1
        << " 0 R\r/Encoding /WinAnsiEncoding\r/Widths [";
    Out.endLine();
    int inLine = 0;
    for (int code = metrics->FirstChar; code <= metrics->LastChar; ++code) {
        // The width table begins at code 1: the width of code 32 is at index 31.
        Out << metrics->Widths[code - 1] << ' ';
        if (++inLine == 16 || code == metrics->LastChar) {
            Out.endLine();
            inLine = 0;
        }
    }
    Out << "] >>";
    Out.endLine();
    WriteObjectEnd();
    FontResources += '/' + resource + ' ' + QByteArray::number(object) + " 0 R \r";

    WriteObjectStart();
    Out << "<<\r/Type /FontDescriptor\r/FontName /" << metrics->BaseFont << '\r'
        << metrics->Descriptor << "\r>>";
    Out.endLine();
    WriteObjectEnd();
    // The metrics are moved away here, so this must follow their last use in the descriptor.
    FontTable.push_back({name, std::move(*metrics)});
    return true;
}

float clsPDFCreator::Length(const QString& text, const QString& name, float size) const {
    const FontMetrics* metrics = nullptr;
    for (const FontEntry& entry : FontTable) {
        if (entry.Name.compare(name, Qt::CaseInsensitive) == 0) {
            metrics = &entry.Metrics;
            break;
        }
    }
    if (metrics == nullptr)
        return 0;
    const QByteArray codes = platform::ToAnsi(text);
    int64_t sum = 0;
    int64_t spaces = 0;
    for (char c : codes) {
        sum += metrics->Width(uint8_t(c));
        spaces += c == ' ';
    }
    // Widths count in thousandths of the font size. A width sum of 2000 at size 10 is 20 points;
    // with 4 characters, one of them a space, WordSpacing 2 and CharSpacing 1 it becomes 26, and a
    // HorizontalScaling of 50 percent halves that to 13.
    const float points = (float(sum) * size / 1000 + float(spaces) * WordSpacing +
                          float(codes.size()) * CharSpacing) *
                         HorizontalScaling / 100;
    return PointsToUnits(points);
}

} // namespace writers
