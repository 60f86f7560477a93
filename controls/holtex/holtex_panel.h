#pragma once

#include "controls/common/paint_surface.h"
#include "controls/holtex/holtex_props.h"

#include <cstdint>

// The label's panel and frame, drawn on the control's surface; no window involved.
namespace holtex {

/// The colour-cycling phase.
struct Cycle {
    int32_t Fase = 0;      ///< first row or ring of the gradient drawn
    int32_t PassoFase = 0; ///< +1 or -1, added to Fase on each tick
};

/// Horizontal rows from ColorBegin towards ColorEnd, following the rounded outline near the top
/// and bottom edges; with `bordo` the rounded border on top.
void GradLineareOrizzontale(controls::PaintSurface& surface, HoltexProps& props, Cycle& cycle,
                            int32_t rx1, int32_t ry1, bool bordo);

/// Concentric rounded rings from ColorBegin towards ColorEnd.
void GradConcentrica(controls::PaintSurface& surface, HoltexProps& props, Cycle& cycle, int32_t rx,
                     int32_t ry, bool bordo);

/// The flat fill in ColoreEtichetta: overlapping 10-pixel outlines from the edge inwards.
void DisegnaColoreEtichetta(controls::PaintSurface& surface, const HoltexProps& props, int32_t rx,
                            int32_t ry);

/// The square three-dimensional border in four colours (outer light, inner light, inner dark,
/// outer dark for a raised border).
void DisegnaBordoQuadrato(controls::PaintSurface& surface, const HoltexProps& props,
                          int32_t colore1, int32_t colore2, int32_t colore3, int32_t colore4);

/// Panel and frame of the current Style; nothing for a Style outside 0 .. 8.
void DrawPanel(controls::PaintSurface& surface, HoltexProps& props, Cycle& cycle);

} // namespace holtex
