#pragma once

#include "controls/common/paint_surface.h"
#include "controls/dravin/dravin_props.h"

#include <cstdint>

// The bar's drawing pass and peak drop, on the control's surface; no window involved.
namespace dravin {

/// A marker rectangle, corners included.
struct MarkerRect {
    float X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
};

/// Drawing state of one bar (not persisted).
struct BarState {
    float LivCorrente = 0;          ///< bar length in pixels of the last pass
    float LivMax = 0;               ///< length at which the peak marker stands
    float LivPrec[2] = {0, 0};      ///< length drawn last: [0] vertical, [1] horizontal
    double TempoRilascio = 0;       ///< clock time in seconds after which the marker may drop
    int16_t Verso = 0;              ///< +1 or -1: how the bar end moves as the bar grows
    MarkerRect RettLivMax;          ///< marker rectangle at the current bar end
    MarkerRect RettLivMaxDisegnato; ///< marker rectangle as last drawn
    bool BarraDisegnata = false;    ///< a pass has run since the last full-redraw request
};

/// What a pass asks of the drop timer.
enum class DropTimer { Unchanged, Start, Stop };

/// One drawing pass for `stylePB` (0 .. 3); other values draw nothing. A zero range is
/// replaced by -100 .. 100 in `props`.
DropTimer DrawingPass(controls::PaintSurface& surface, DravinProps& props, BarState& state,
                      int32_t stylePB, double nowSeconds);

/// A tick of the drop timer: true when the marker dropped and the timer is to stop.
bool PeakDrop(controls::PaintSurface& surface, const DravinProps& props, BarState& state,
              double nowSeconds);

} // namespace dravin
