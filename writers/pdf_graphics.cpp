// Colours, line style and paths in the open content stream. Shapes are computed in user units
// and converted to points by MoveTo, LineTo and Curve.

#include "writers/pdf_creator.h"

#include <cmath>

namespace writers {

namespace {

/// The rounding constant of the Bezier quarter circles (not 0.5523).
constexpr float Kappa = 0.55f;

} // namespace

// Values from -255 to 0 are greys, from white at -255 to black at 0, and positive values are
// packed colours with red in the lowest byte. Smaller values write nothing and return false.
bool clsPDFCreator::SetColor(int32_t colour, const char* greyOperator, const char* rgbOperator) {
    if (colour < -255)
        return false;
    if (colour <= 0) {
        // A colour of 0 gives negative zero here, which the number text writes as "0". A colour of
        // -51 gives 0.2.
        Out << Num{-double(colour) / 255} << ' ' << greyOperator;
    } else {
        // For example, 33023 is 255 + 128 * 256, which gives red 255, green 128 and blue 0. The
        // last remainder drops whatever lies above the third byte.
        const int32_t red = colour % 256;
        const int32_t green = colour / 256 % 256;
        const int32_t blue = colour / 65536 % 256;
        Out << Num{red / 255.0} << ' ' << Num{green / 255.0} << ' ' << Num{blue / 255.0} << ' '
            << rgbOperator;
    }
    Out.endLine();
    return true;
}

bool clsPDFCreator::SetColorStroke(int32_t colour) {
    return SetColor(colour, "G", "RG");
}

bool clsPDFCreator::SetColorFill(int32_t colour) {
    return SetColor(colour, "g", "rg");
}

void clsPDFCreator::SetDash(float dash, float gap) {
    // A dash array of only zeros is not valid in a PDF, so this pair selects the solid line
    // through an empty array.
    if (dash == 0 && gap == 0)
        Out << "[ ] 0 d";
    else
        Out << '[' << Num{UnitsToPoints(dash)} << ' ' << Num{UnitsToPoints(gap)} << "] 0 d";
    Out.endLine();
}

void clsPDFCreator::SetLineWidth(float width) {
    Out << Num{UnitsToPoints(width)} << " w";
    Out.endLine();
}

void clsPDFCreator::SetLineCap(int16_t cap) {
    if (cap < 0 || cap > 2)
        return;
    Out << int32_t(cap) << " J";
    Out.endLine();
}

void clsPDFCreator::SetLineJoin(int16_t join) {
    if (join < 0 || join > 2)
        return;
    Out << int32_t(join) << " j";
    Out.endLine();
}

void clsPDFCreator::SetMiterLimit(float limit) {
    // The negated comparison also refuses a limit that is not a number, which "limit < 1" would
    // let through.
    if (!(limit >= 1))
        return;
    Out << Num{limit} << " M";
    Out.endLine();
}

// The combinations are tested from the fullest to the simplest, so the order matters: testing fill
// first would lose the stroke of a filled and stroked path. Fill with close needs no case of its
// own, because "f" closes open subpaths itself.
void clsPDFCreator::PaintPath(uint8_t paint) {
    const bool stroke = paint & Paint::Stroke;
    const bool close = paint & Paint::Close;
    const bool fill = paint & Paint::Fill;
    if (stroke && close && fill) {
        Out << 'b';
    } else if (stroke && fill) {
        Out << 'B';
    } else if (fill) {
        Out << 'f';
    } else if (close && stroke) {
        Out << 'h';
        Out.endLine();
        Out << 'S';
    } else if (close) {
        // This closes the subpath without painting it, so the path stays current and a later call
        // can still paint it.
        Out << 'h';
    } else if (stroke) {
        Out << 'S';
    } else {
        return; // the path stays open for the next segment
    }
    Out.endLine();
}

void clsPDFCreator::MoveTo(float x, float y) {
    Out << Num{UnitsToPoints(x)} << ' ' << Num{UnitsToPoints(y)} << " m";
    Out.endLine();
}

void clsPDFCreator::LineTo(float x, float y, uint8_t paint) {
    Out << Num{UnitsToPoints(x)} << ' ' << Num{UnitsToPoints(y)} << " l";
    Out.endLine();
    PaintPath(paint);
}

void clsPDFCreator::Curve(float x1, float y1, float x2, float y2, float x3, float y3,
                          uint8_t paint) {
    Out << Num{UnitsToPoints(x1)} << ' ' << Num{UnitsToPoints(y1)} << ' ' << Num{UnitsToPoints(x2)}
        << ' ' << Num{UnitsToPoints(y2)} << ' ' << Num{UnitsToPoints(x3)} << ' '
        << Num{UnitsToPoints(y3)} << " c";
    Out.endLine();
    PaintPath(paint);
}

void clsPDFCreator::Rectangle(float x, float y, float width, float height, uint8_t paint,
                              float radius) {
    // "n" drops a path that an earlier call left open; otherwise its segments would be painted
    // together with this shape.
    Out << 'n';
    Out.endLine();
    if (radius > 0) {
        float r = radius;
        // The radius is cut to half the shorter side so that the corners cannot overlap. A 100 x
        // 20 rectangle with radius 15 gets r = 10, and its short sides shrink to lines of no
        // length.
        if (width / 2 < r)
            r = width / 2;
        if (height / 2 < r)
            r = height / 2;
        // The control points lie this far from the ends of each quarter circle, along the tangent:
        // 5.5 for r = 10.
        const float k = Kappa * r;
        const float right = x + width;
        const float top = y + height;
        MoveTo(x + r, y);
        LineTo(right - r, y);
        Curve(right - r + k, y, right, y + r - k, right, y + r);
        LineTo(right, top - r);
        Curve(right, top - r + k, right - r + k, top, right - r, top);
        LineTo(x + r, top);
        Curve(x + r - k, top, x, top - r + k, x, top - r);
        LineTo(x, y + r);
        // The last curve ends at the point given to MoveTo, so the outline meets itself even when
        // paint does not ask for closing.
        Curve(x, y + r - k, x + r - k, y, x + r, y);
    } else {
        Out << Num{UnitsToPoints(x)} << ' ' << Num{UnitsToPoints(y)} << ' '
            << Num{UnitsToPoints(width)} << ' ' << Num{UnitsToPoints(height)} << " re";
        Out.endLine();
    }
    PaintPath(paint);
}

// Four quarter curves run from the point at cy - r through cx + r, cy + r and cx - r back to the
// start. They stay one path until PaintPath.
void clsPDFCreator::DrawCircle(float cx, float cy, float r, uint8_t paint) {
    const float k = Kappa * r;
    MoveTo(cx, cy - r);
    Curve(cx + k, cy - r, cx + r, cy - k, cx + r, cy);
    Curve(cx + r, cy + k, cx + k, cy + r, cx, cy + r);
    Curve(cx - k, cy + r, cx - r, cy + k, cx - r, cy);
    Curve(cx - r, cy - k, cx - k, cy - r, cx, cy - r);
    PaintPath(paint);
}

// The arc is a chain of straight lines with a point every step degrees, and a negative step runs
// downwards from start to end. The last point is the last full step that does not pass end: 0 to
// 90 by 25 stops at 75.
void clsPDFCreator::Arc(float cx, float cy, float r, float start, float end, float ratio, bool pie,
                        float rotation, int16_t step, uint8_t paint) {
    if (step == 0)
        return;
    Out << 'n';
    Out.endLine();
    MoveTo(cx, cy);
    // A filled arc is drawn as a sector, with its outline running from the centre and back to it.
    if (paint & Paint::Fill)
        pie = true;
    const float k = 3.141592f / 180;
    // The signs of the angle and of the formulas below combine to turn the points by +rotation: at
    // 90 degrees the point (r, 0) becomes (0, r). The turn follows the scaling by ratio, so the
    // axes of an ellipse turn with it.
    const auto sr = float(std::sin(double(-k * rotation)));
    const auto cr = float(std::cos(double(-k * rotation)));
    for (float t = start; step > 0 ? t <= end : t >= end;) {
        const float a = k * t;
        const float px = r * float(std::cos(double(a)));
        const float py = ratio * r * float(std::sin(double(a)));
        const float X = cr * px + sr * py;
        const float Y = cr * py - sr * px;
        // An open arc moves to its first point, so no line is drawn from the centre; a pie keeps
        // that line as its first side.
        if (!pie && t == start)
            MoveTo(cx + X, cy + Y);
        LineTo(cx + X, cy + Y);
        const float next = t + float(step);
        // Past 2^24 a single can no longer grow by the step: stop instead of looping forever.
        if (next == t)
            break;
        t = next;
    }
    if (pie)
        LineTo(cx, cy);
    PaintPath(paint);
}

} // namespace writers
