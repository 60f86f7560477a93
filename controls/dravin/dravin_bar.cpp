/*
 * Turns a bar's value into pixels and keeps its peak marker, with no knowledge of the widget:
 * surface, properties, state and time all come from the caller. DrawingPass paints the difference
 * from the previous pass, so the same BarState and surface must be handed in each time; clearing
 * BarraDisegnata makes it start over. Its result tells the caller what to do with the drop timer,
 * and while that runs the caller polls PeakDrop, which moves the marker back to the bar's end.
 */
#include "controls/dravin/dravin_bar.h"

#include "controls/common/ole_color.h"
#include "controls/common/var_rules.h"

#include <cmath>

namespace dravin {

namespace {

using controls::PaintSurface;

void FillMarker(PaintSurface& surface, const MarkerRect& r, int32_t color) {
    surface.Box(r.X1, r.Y1, r.X2, r.Y2, color);
}

/// The shading across the thickness: T lines, four quarters from stop to stop. Each quarter
/// starts one step past its first stop and ends on the next stop exactly.
void DrawGradient(PaintSurface& surface, const DravinProps& props, bool vertical, int thickness,
                  double start, double end) {
    // DrawingPass supplies a multiple of four that is at least 4, so the quarters are equal and
    // the divisor below is not zero.
    const int perQuarter = thickness / 4;
    for (int q = 0; q < 4; ++q) {
        const controls::Channels from = controls::SplitChannels(props.Color[q]);
        const controls::Channels to = controls::SplitChannels(props.Color[q + 1]);
        double red = from.red, green = from.green, blue = from.blue;
        for (int i = q * perQuarter; i < (q + 1) * perQuarter; ++i) {
            // The sums stay real and are rounded just for the colour, so small steps are not lost.
            // From 0 to 128 over 8 lines the channel goes 16, 32 and so on up to 128.
            red += static_cast<double>(to.red - from.red) / perQuarter;
            green += static_cast<double>(to.green - from.green) / perQuarter;
            blue += static_cast<double>(to.blue - from.blue) / perQuarter;
            const int32_t color = controls::RgbColor(
                controls::RoundToInt(red), controls::RoundToInt(green), controls::RoundToInt(blue));
            if (vertical)
                surface.Line(i, start, i, end, color);
            else
                surface.Line(start, i, end, i, color);
        }
    }
}

} // namespace

DropTimer DrawingPass(PaintSurface& surface, DravinProps& props, BarState& state, int32_t stylePB,
                      double nowSeconds) {
    if (stylePB < Low_To_High || stylePB > Right_To_Left)
        return DropTimer::Unchanged;
    const bool vertical = stylePB == Low_To_High || stylePB == High_To_Low;
    const double w = surface.Width();
    const double h = surface.Height();

    // An empty range would divide by zero below; the replacement is written to the caller's
    // properties and stays there.
    if (static_cast<float>(props.ValueMax - props.ValueMin) == 0.0f) {
        props.ValueMax = 100.0f;
        props.ValueMin = -100.0f;
    }
    const double along = vertical ? h : w;
    // Height 220 and value 70 in 0 .. 100 give a length of 154.
    const auto length =
        static_cast<float>(along / std::fabs(static_cast<double>(props.ValueMax) - props.ValueMin) *
                           std::fabs(static_cast<double>(props.Value) - props.ValueMin));
    // Kept for PeakDrop, which lowers the maximum to it.
    state.LivCorrente = length;

    const double across = vertical ? w : h;
    // The next multiple of four above the size, so that four equal quarters cover it: 30 gives 32
    // and 40 gives 44.
    const int thickness = (static_cast<int>(std::floor(across / 4)) + 1) * 4;

    // A reference, so the assignment at the end updates the state; vertical and horizontal bars
    // have their own slot.
    float& previous = state.LivPrec[vertical ? 0 : 1];
    const bool firstPass = !state.BarraDisegnata;
    const bool shrinking = !firstPass && length < previous;
    const double p = previous;
    const double l = length;
    double start = 0, end = 0;
    MarkerRect erase; // the vacated stretch of a shrinking pass
    switch (stylePB) {
    case Low_To_High:
        state.Verso = -1;
        // Pixels count downwards, so the bar grows from h towards 0. With height 220, going from
        // 88 to 154 paints from 132 to 66, the new part alone.
        start = firstPass ? h : h - p;
        end = h - l;
        erase = {0, static_cast<float>(h - p), static_cast<float>(w), static_cast<float>(h - l)};
        break;
    case High_To_Low:
        state.Verso = 1;
        start = firstPass ? 0 : p;
        end = l;
        erase = {0, static_cast<float>(p), static_cast<float>(w), static_cast<float>(l)};
        break;
    case Left_To_Right:
        state.Verso = 1;
        start = firstPass ? 0 : p;
        end = l;
        erase = {static_cast<float>(p), 0, static_cast<float>(l), static_cast<float>(h)};
        break;
    default: // Right_To_Left
        state.Verso = -1;
        start = firstPass ? w : w - p;
        end = w - l;
        erase = {static_cast<float>(w - p), 0, static_cast<float>(w - l), static_cast<float>(h)};
        break;
    }

    // Peak hold is decided before anything is drawn; an unchanged length counts as a new
    // maximum.
    bool newMaximum = false;
    DropTimer timer = DropTimer::Unchanged;
    if (firstPass) {
        state.LivMax = length;
        state.BarraDisegnata = true;
        newMaximum = true;
        state.TempoRilascio = nowSeconds;
    } else if (length >= state.LivMax) {
        state.LivMax = length;
        newMaximum = true;
        // The marker now sits at the bar's end, so a waiting drop has nothing to do.
        timer = DropTimer::Stop;
    } else if (nowSeconds > state.TempoRilascio && props.TimeOutMax > 0) {
        // Milliseconds become seconds here. Shorter passes before this time do not get to this
        // branch, so they do not prolong the hold.
        state.TempoRilascio = nowSeconds + props.TimeOutMax / 1000.0;
        timer = DropTimer::Start;
    }

    surface.SetDrawWidth(1);
    if (shrinking) {
        FillMarker(surface, erase, props.ColoreSfondo);
        start = 0;
    }

    // Where start and end fall on the same pixel, the marker's near edge moves one pixel outwards:
    // with the end at 88 and Verso 1 it covers 89 to 91 instead of 88 to 91.
    const int k = controls::RoundToInt(end) == controls::RoundToInt(start) ? 1 : 0;
    const double verso = state.Verso;
    if (vertical)
        state.RettLivMax = {0, static_cast<float>(end + k * verso), static_cast<float>(thickness),
                            static_cast<float>(end + 3 * verso)};
    else
        state.RettLivMax = {static_cast<float>(end + k * verso), 0,
                            static_cast<float>(end + 3 * verso), static_cast<float>(thickness)};

    // Without a new maximum RettLivMax just records where the marker would go, while
    // RettLivMaxDisegnato still tells where it was last drawn, which PeakDrop needs to erase it.
    if (props.TimeOutMax > 0 && newMaximum) {
        state.RettLivMaxDisegnato = state.RettLivMax;
        FillMarker(surface, state.RettLivMax, props.ColoreLivMax);
    }

    // A shrinking bar has its remaining part on the surface already.
    if (!shrinking)
        DrawGradient(surface, props, vertical, thickness, start, end);

    previous = length;
    return timer;
}

bool PeakDrop(PaintSurface& surface, const DravinProps& props, BarState& state, double nowSeconds) {
    if (!(nowSeconds > state.TempoRilascio && props.TimeOutMax > 0))
        return false;
    state.LivMax = state.LivCorrente;
    surface.SetDrawWidth(1);
    // The old marker is erased before the new one is drawn; the two can overlap, and the other
    // order would cut into the new one.
    FillMarker(surface, state.RettLivMaxDisegnato, props.ColoreSfondo);
    FillMarker(surface, state.RettLivMax, props.ColoreLivMax);
    state.RettLivMaxDisegnato = state.RettLivMax;
    return true;
}

} // namespace dravin
