// Text state and text drawing in the open content stream.

#include "writers/pdf_creator.h"

#include "platform/win1252.h"
#include "writers/pdf_text.h"

#include <cmath>

namespace writers {

// The value is written as given, in points, and also kept because Length adds it for each space.
// The character spacing and the scaling below are kept for the same reason.
void clsPDFCreator::SetWordSpacing(float spacing) {
    WordSpacing = spacing;
    Out << Num{spacing} << " Tw";
    Out.endLine();
}

void clsPDFCreator::SetCharSpacing(float spacing) {
    CharSpacing = spacing;
    Out << Num{spacing} << " Tc";
    Out.endLine();
}

void clsPDFCreator::SetTextHorizontalScaling(float scale) {
    HorizontalScaling = scale;
    Out << Num{scale} << " Tz";
    Out.endLine();
}

void clsPDFCreator::SetTextRenderingMode(float mode) {
    if (mode < 0 || mode > 2)
        return;
    Out << Num{mode} << " Tr";
    Out.endLine();
}

void clsPDFCreator::DrawText(float x, float y, const QString& text, const QString& font, float size,
                             int32_t align, float angle) {
    const QByteArray resource = platform::ToAnsi(font);
    if (!IsResourceName(resource))
        return;
    // For a text 40 units wide at x = 100, align 1 starts at 60, so the text ends at x, and align
    // 2 starts at 80, centred on x. A font without registered widths has length 0, and its text
    // starts at x.
    if (align == 1)
        x -= Length(text, font, size);
    else if (align == 2)
        x -= Length(text, font, size) / 2;

    Out << "BT";
    Out.endLine();
    Out << '/' << resource << ' ' << Num{size} << " Tf";
    Out.endLine();
    if (angle == 0) {
        Out << Num{UnitsToPoints(x)} << ' ' << Num{UnitsToPoints(y)} << " Td";
    } else {
        const float k = 3.141592f / 180;
        const float a = k * angle;
        const auto s = float(std::sin(double(a)));
        const auto c = float(std::cos(double(a)));
        // The matrix turns the text around its starting point, which the shift for align has
        // already moved. An angle of 90 gives "0 1 -1 0".
        Out << Num{c} << ' ' << Num{s} << ' ' << Num{-s} << ' ' << Num{c} << ' '
            << Num{UnitsToPoints(x)} << ' ' << Num{UnitsToPoints(y)} << " Tm";
    }
    Out.endLine();
    // Brackets and backslashes are escaped so that the text cannot end the string early.
    Out << '(' << platform::ToAnsi(EscapeText(text)) << ") Tj";
    Out.endLine();
    Out << "ET";
    Out.endLine();
}

} // namespace writers
