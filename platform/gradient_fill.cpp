#include "platform/gradient_fill.h"

#include <algorithm>

namespace platform {

namespace {

/// Twice the signed area of (a, b, p) in half pixels: positive when p lies right of a -> b in
/// the image's downward y.
int64_t edge(int64_t ax, int64_t ay, int64_t bx, int64_t by, int64_t px, int64_t py) {
    return (bx - ax) * (py - ay) - (by - ay) * (px - ax);
}

/// Whether a pixel centre exactly on the edge a -> b belongs to the triangle: a top edge
/// (horizontal, the inside below it) or a left edge (the inside right of it).
bool ownsEdge(int ax, int ay, int bx, int by) {
    return (ay == by && bx > ax) || by < ay;
}

} // namespace

void GradientFillTriangle(QImage& image, const TriVertex (&vertices)[3]) {
    TriVertex v[3] = {vertices[0], vertices[1], vertices[2]};
    // Wound clockwise on screen, so that the inside gives positive edge values.
    const int64_t area = edge(v[0].x, v[0].y, v[1].x, v[1].y, v[2].x, v[2].y);
    if (area == 0 || image.depth() != 32)
        return;
    if (area < 0)
        std::swap(v[1], v[2]);
    const int64_t doubleArea = std::abs(area) * 4; // in half-pixel units, squared

    const int left = std::max(0, std::min({v[0].x, v[1].x, v[2].x}));
    const int right = std::min(image.width() - 1, std::max({v[0].x, v[1].x, v[2].x}));
    const int top = std::max(0, std::min({v[0].y, v[1].y, v[2].y}));
    const int bottom = std::min(image.height() - 1, std::max({v[0].y, v[1].y, v[2].y}));
    if (left > right || top > bottom)
        return;

    // Vertices and pixel centres in half pixels, so that everything stays in integers.
    int64_t hx[3];
    int64_t hy[3];
    bool owns[3];
    for (int i = 0; i < 3; ++i) {
        hx[i] = int64_t(v[i].x) * 2;
        hy[i] = int64_t(v[i].y) * 2;
    }
    for (int i = 0; i < 3; ++i) {
        const int j = (i + 1) % 3;
        owns[i] = ownsEdge(v[i].x, v[i].y, v[j].x, v[j].y);
    }
    const auto channel = [doubleArea](const int64_t w[3], uint16_t c0, uint16_t c1,
                                      uint16_t c2) -> uint32_t {
        // The weight of vertex i is the edge opposite it.
        const int64_t sum = w[1] * c0 + w[2] * c1 + w[0] * c2;
        return uint32_t(std::clamp<int64_t>(sum / doubleArea, 0, 65535) >> 8);
    };

    for (int y = top; y <= bottom; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        const int64_t py = int64_t(y) * 2 + 1;
        for (int x = left; x <= right; ++x) {
            const int64_t px = int64_t(x) * 2 + 1;
            int64_t w[3];
            bool inside = true;
            for (int i = 0; i < 3 && inside; ++i) {
                const int j = (i + 1) % 3;
                w[i] = edge(hx[i], hy[i], hx[j], hy[j], px, py);
                inside = w[i] > 0 || (w[i] == 0 && owns[i]);
            }
            if (!inside)
                continue;
            line[x] = qRgb(int(channel(w, v[0].red, v[1].red, v[2].red)),
                           int(channel(w, v[0].green, v[1].green, v[2].green)),
                           int(channel(w, v[0].blue, v[1].blue, v[2].blue)));
        }
    }
}

} // namespace platform
