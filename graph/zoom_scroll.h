#pragma once

// The zoom scroll bar `SBZoomSweep`, which shifts a zoomed window along the drawn span, its
// scroll size, and the mode-A wheel zoom by powers of two around the pointer frequency.

#include <cstdint>

namespace graph {

struct StatoScrollZoomRec {
    /// MHz moved by one unit of the bar.
    double PassoScrollZoom = 0;
    int32_t NPosScrollZoom = 0;
    /// The bar's value after the last shift; 0 counts as none yet.
    float UltimoValScrollZoom = 0;
    /// The next Change event only clears this flag.
    int16_t IgnoraCambioScrollZoom = 0;
    int16_t TTTMKVisibileScroll = 0;
    /// A wheel zoom-in is being worked out.
    int16_t ZoomRotellaAttivo = 0;
};

/// Shows, maps and places the bar while the view is zoomed; hides it otherwise.
void PosizionaSBZoomSweep();
void SBZoomSweep_Change();
void SBZoomSweep_Scroll();
void SettaSmallLargeChangeSBZoom(int16_t indice);
/// The Scroll Size menu's choice: ticks it, sets the bar's steps and saves the settings.
void SelectZoomScale(int16_t indice);
/// Ticks the Scroll Size item of the stored setting.
void CheckZoomScale();
/// 40 zooms in, 38 out; -1 (or, while the graph is enabled, any other code) re-applies the
/// current factor.
void InterceptMousewheelZoom(int16_t keyCode);
/// A wheel turn of the main window at a screen position (pixels): over a picture box it
/// zooms (zoom cursor, mode A) or steps the archive's result sets (arrow cursor).
void MouseWheel(int32_t keyState, int32_t rotation, int32_t x, int32_t y);
/// Connects the bar's events; once, after the window's controls exist.
void CollegaSBZoomSweep();

} // namespace graph

namespace core::g {
inline graph::StatoScrollZoomRec StatoScrollZoom{};
} // namespace core::g
