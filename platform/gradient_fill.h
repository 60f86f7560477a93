#pragma once

// Stand-in for GDI's GradientFill with one triangle per call: Gouraud shading of a triangle of
// whole-pixel vertices, each with 16-bit colour channels (the 8-bit value times 256, as the
// callers give them). A pixel is filled when its centre lies inside the triangle; a centre on
// an edge belongs to the triangle whose inside lies right of or below that edge (the top-left
// rule), so that two triangles sharing an edge fill each pixel once.

#include <QImage>
#include <cstdint>

namespace platform {

struct TriVertex {
    int x = 0;
    int y = 0;
    uint16_t red = 0;
    uint16_t green = 0;
    uint16_t blue = 0;
    uint16_t alpha = 0;
};

/// Fills the triangle into an image of 32 bits a pixel; the parts outside the image are cut.
/// A triangle without area fills nothing.
void GradientFillTriangle(QImage& image, const TriVertex (&vertices)[3]);
/// The same triangle into two images, each pixel's colour worked out once; images of other
/// sizes are filled one after the other.
void GradientFillTriangle(QImage& first, QImage& second, const TriVertex (&vertices)[3]);

} // namespace platform
