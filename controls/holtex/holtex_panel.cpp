/*
 * Draws the label's panel and frame onto a PaintSurface according to Style. DrawPanel runs a flat
 * fill or one of two gradients and then the frame, which has to come last because the fills reach
 * the edges. A gradient takes one GradientColor step per row or ring and starts at cycle.Fase, so
 * moving Fase between drawings makes the colours travel. Drawing also writes to its arguments: it
 * can raise DimBordo to 1 and reverse PassoFase.
 */
#include "controls/holtex/holtex_panel.h"

#include "controls/common/ole_color.h"
#include "controls/common/var_rules.h"

#include <cmath>
#include <cstdlib>

namespace holtex {

namespace {

using controls::MaxVar;
using controls::MinVar;
using controls::PaintSurface;
using controls::RoundToInt;

/// Styles whose gradient sits inside a square border.
bool SquareFramed(int32_t style) {
    return style == Rect_Raised_Shaded || style == Rect_Embedded_Shaded ||
           style == Rect_Raised_Concentric || style == Rect_Embedded_Concentric;
}

/// The gradient's colour, advanced one row or ring at a time; the step is always the colour
/// span over the surface height.
class GradientColor {
public:
    // The height is a divisor and must be above zero; both gradients return before this point on a
    // surface too small to draw. From 0xC0C0C0 to 0xFFFFFF over 30 pixels each channel steps by 63
    // / 30 = 2.1.
    GradientColor(const HoltexProps& props, double height) {
        const controls::Channels b = controls::SplitChannels(props.ColorBegin);
        const controls::Channels e = controls::SplitChannels(props.ColorEnd);
        red_ = b.red;
        green_ = b.green;
        blue_ = b.blue;
        stepRed_ = (e.red - b.red) / height;
        stepGreen_ = (e.green - b.green) / height;
        stepBlue_ = (e.blue - b.blue) / height;
    }
    // Steps first, so the first colour is already one step past ColorBegin: 192 + 2.1 gives 194.
    // The sums stay in double, so rounding does not build up.
    int32_t Advance() {
        red_ += stepRed_;
        green_ += stepGreen_;
        blue_ += stepBlue_;
        return controls::RgbColor(RoundToInt(red_), RoundToInt(green_), RoundToInt(blue_));
    }

private:
    double red_, green_, blue_;
    double stepRed_, stepGreen_, stepBlue_;
};

void RoundedBorder(PaintSurface& surface, HoltexProps& props, int32_t rx, int32_t ry) {
    surface.SetForeColor(props.ColoreBordo);
    // The minimum is stored in the caller's property set, not just used for this pen, which is why
    // props is not const.
    props.DimBordo = MaxVar<int16_t>(props.DimBordo, 1);
    surface.SetDrawWidth(props.DimBordo);
    surface.RoundRect(0, 0, surface.Width(), surface.Height(), rx, ry);
}

void RaisedBorder(PaintSurface& surface, const HoltexProps& props) {
    DisegnaBordoQuadrato(surface, props, controls::QBColor(15), controls::QBColor(7),
                         controls::QBColor(8), controls::QBColor(0));
}

void EmbeddedBorder(PaintSurface& surface, const HoltexProps& props) {
    DisegnaBordoQuadrato(surface, props, controls::QBColor(7), controls::QBColor(0),
                         controls::QBColor(15), controls::QBColor(7));
}

} // namespace

void GradLineareOrizzontale(PaintSurface& surface, HoltexProps& props, Cycle& cycle, int32_t rx1,
                            int32_t ry1, bool bordo) {
    const double w = surface.Width();
    const double h = surface.Height();
    const int r = RoundToInt(rx1 / 2.0);
    surface.SetDrawWidth(2);
    const int lastRow = RoundToInt(h - 2);
    // At either end of its travel the phase turns round; that tick draws nothing.
    if (std::abs(cycle.Fase) >= lastRow || cycle.Fase < 0) {
        // The step is reversed by the drawing itself, once per call, so the caller has to move
        // Fase before it draws again. At a height of 30 lastRow is 28 and phases 0 to 27 are
        // drawn.
        cycle.PassoFase = -cycle.PassoFase;
        return;
    }
    const int inset = SquareFramed(props.Style) ? 0 : 2;
    GradientColor color(props, h);
    for (int y = cycle.Fase; y <= lastRow; ++y) {
        const int32_t rowColor = color.Advance();
        const int ay = std::abs(y);
        // Margin at both ends of the row. Near the top and bottom it follows a circle of radius r:
        // with r = 5 and inset 2, row 0 starts at 7 and row 5 at 2, while rows between the arcs
        // start at 1.
        double offset = 1;
        if (ay <= r)
            offset = r - std::sqrt(MaxVar(0.0, double(r) * r - double(r - ay) * (r - ay))) + inset;
        else if (ay > h - r)
            offset =
                r - std::sqrt(MaxVar(0.0, double(r) * r - ((h - r) - ay) * ((h - r) - ay))) + inset;
        const auto o = static_cast<float>(offset);
        surface.Line(o, y, w - o, y, rowColor);
    }
    if (bordo)
        RoundedBorder(surface, props, rx1, ry1);
}

void GradConcentrica(PaintSurface& surface, HoltexProps& props, Cycle& cycle, int32_t rx,
                     int32_t ry, bool bordo) {
    const double w = surface.Width();
    const double h = surface.Height();
    const int rings = RoundToInt(MinVar(w, h) / 2);
    // Unlike the rows, the rings accept a negative phase: on 80 x 30 rings is 15 and phases -13 to
    // 13 are drawn. That takes at most 29 colour steps, so ColorEnd is not passed.
    if (std::abs(cycle.Fase) + 1 >= rings) {
        cycle.PassoFase = -cycle.PassoFase;
        return;
    }
    const bool square = SquareFramed(props.Style);
    GradientColor color(props, h);
    for (int i = cycle.Fase; i <= rings; ++i) {
        surface.SetForeColor(color.Advance());
        surface.SetDrawWidth(2);
        // A negative index still uses up a colour step. Square-framed styles put that ring outside
        // the surface; the others mirror it inside, where the positive index later paints over it,
        // and skip index 0.
        if (square) {
            surface.RoundRect(i, i, w - i, h - i, rx, ry);
        } else if (std::abs(i) >= 1) {
            const int a = std::abs(i);
            surface.RoundRect(a, a, w - a, h - a, rx, ry);
        }
    }
    if (bordo)
        RoundedBorder(surface, props, rx, ry);
}

void DisegnaColoreEtichetta(PaintSurface& surface, const HoltexProps& props, int32_t rx,
                            int32_t ry) {
    surface.SetDrawWidth(10);
    surface.SetForeColor(props.ColoreEtichetta);
    const double w = surface.Width();
    const double h = surface.Height();
    const int pen = surface.DrawWidth();
    // On a surface 30 high the outlines lie at 4, 9 and 14, half a pen apart so that they overlap.
    // A height below 8 gets none.
    for (double j = pen / 2 - 1; j <= h / 2; j += pen / 2)
        surface.RoundRect(j, j, w - j, h - j, rx, ry);
}

void DisegnaBordoQuadrato(PaintSurface& surface, const HoltexProps& props, int32_t colore1,
                          int32_t colore2, int32_t colore3, int32_t colore4) {
    const int kept = surface.DrawWidth();
    const double d = props.DimBordo;
    const double w = surface.Width();
    const double h = surface.Height();
    surface.SetDrawWidth(props.DimBordo);
    // With DimBordo 1 on 80 x 30 the outer lines lie at x = 0 and 79, the inner ones at 1 and 78.
    // The right and bottom lines are drawn later and win where they cross the others.
    surface.Line(0, 0, 0, h, colore1);
    surface.Line(d, 1, d, h - 1, colore2);
    surface.Line(0, 0, w, 0, colore1);
    surface.Line(d + 1, d, w - 1, d, colore2);
    surface.Line(w - 1, d / 2, w - 1, h, colore4);
    surface.Line(w - 1 - d, 1.5 * d, w - 1 - d, h - 1, colore3);
    surface.Line(0, h - 1, w, h - 1, colore4);
    surface.Line(d, h - 1 - d, w - d - 1, h - 1 - d, colore3);
    surface.SetDrawWidth(kept);
}

void DrawPanel(PaintSurface& surface, HoltexProps& props, Cycle& cycle) {
    const int32_t rx = props.RaggioEtichetta;
    const int32_t ry = props.RaggioEtichetta;
    switch (props.Style) {
    case Round_Flat:
        props.DimBordo = MaxVar<int16_t>(props.DimBordo, 1);
        DisegnaColoreEtichetta(surface, props, rx, ry);
        surface.SetForeColor(props.ColoreBordo);
        surface.SetDrawWidth(props.DimBordo);
        surface.RoundRect(0, 0, surface.Width(), surface.Height(), rx, ry);
        surface.SetDrawWidth(1);
        break;
    case Round_Shaded:
        GradLineareOrizzontale(surface, props, cycle, rx, ry, true);
        break;
    case Rect_Raised_Shaded:
        // The rounded border is switched off because the square one replaces it. The square one is
        // drawn even when the gradient only turns round.
        GradLineareOrizzontale(surface, props, cycle, rx, ry, false);
        RaisedBorder(surface, props);
        break;
    case Rect_Embedded_Shaded:
        GradLineareOrizzontale(surface, props, cycle, rx, ry, false);
        EmbeddedBorder(surface, props);
        break;
    case Round_Concentric:
        GradConcentrica(surface, props, cycle, rx, ry, true);
        break;
    case Rect_Raised_Concentric:
        GradConcentrica(surface, props, cycle, rx, ry, false);
        RaisedBorder(surface, props);
        break;
    case Rect_Embedded_Concentric:
        GradConcentrica(surface, props, cycle, rx, ry, false);
        EmbeddedBorder(surface, props);
        break;
    case Rect_Raised:
        props.DimBordo = MaxVar<int16_t>(props.DimBordo, 1);
        // Zero radii, whatever RaggioEtichetta holds, fill right into the corners of the square
        // frame.
        DisegnaColoreEtichetta(surface, props, 0, 0);
        RaisedBorder(surface, props);
        break;
    case Rect_Embedded:
        props.DimBordo = MaxVar<int16_t>(props.DimBordo, 1);
        DisegnaColoreEtichetta(surface, props, 0, 0);
        EmbeddedBorder(surface, props);
        break;
    default:
        break;
    }
}

} // namespace holtex
